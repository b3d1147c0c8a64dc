// Object file checks. The checker is a visitor of read_object_blocks, the loader's own
// reading, so every finding describes what the loader does; the reading tells it where each
// word stands and what it met.
#include "ogltool/check_object.h"

#include "common/object_file.h"
#include "common/sgi_image.h"
#include "common/text_scanner.h"
#include "ogltool/check_polygon.h"
#include "ogltool/check_sgi.h"
#include "ogltool/obj_import.h"

#include "common/file_io.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdio>
#include <set>
#include <string_view>

namespace ogltool {

namespace {

// The keywords and the word limit are the format's, from common/object_file.h.
constexpr std::array<std::string_view, 5> KEYWORDS = {KEYWORD_COLOR, KEYWORD_TEXTURE, KEYWORD_SIZE,
                                                      KEYWORD_POINTS, KEYWORD_POLY};
// Longest word compared with the keywords for a misspelling.
constexpr std::size_t SPELLING_MAX = 12;

// The readers saturate integers beyond 32 bits; no file means these values.
bool saturated(int value) { return value == INT_MAX || value == INT_MIN; }

std::string quoted(std::string_view s) { return quoted_bytes(s); }

// The "%g" form keeps six significant digits and drops trailing zeros, so 1.50 is said as "1.5".
// No "%g" result comes near 64 characters.
std::string number_text(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A loose test, not a parse: the word may hold digits, dots, signs and exponent letters in any
// order, with at least one digit. "-1.5e3" passes and so does "1-2", while "-" and "e" fail for
// want of a digit. It separates stray numbers from words worth naming in a finding.
bool is_number_word(std::string_view w)
{
    if (w.empty()) return false;
    std::size_t i = (w[0] == '+' || w[0] == '-') ? 1 : 0;
    bool digit = false;
    for (; i < w.size(); ++i) {
        const char c = w[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') {
            return false;
        }
    }
    return digit;
}

// Both sides of a spelling comparison go through here, so "size" and "SIZE:" compare equal to the
// keyword. The cast to unsigned char is needed because tolower is undefined for negative values,
// which accented Windows-1252 letters have where char is signed.
std::string lower_without_colon(std::string_view w)
{
    std::string out;
    for (const char c : w) {
        if (c != ':') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Levenshtein distance of two words of at most SPELLING_MAX characters.
std::size_t edit_distance(std::string_view a, std::string_view b)
{
    // One row stands for the whole table: after pass i, row[j] is the distance between the first i
    // characters of `a` and the first j of `b`. The row is indexed by `b`, so `b` must not exceed
    // SPELLING_MAX; the caller passes the keyword there, which binds any keyword added later.
    std::array<std::size_t, SPELLING_MAX + 1> row{};
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // The previous pass's row[j - 1] is overwritten before row[j] is computed, so its old
        // value is carried in `diagonal`.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            row[j] = std::min(std::min(row[j], row[j - 1]) + 1, diagonal + (a[i - 1] != b[j - 1]));
            diagonal = up;
        }
    }
    return row[b.size()];
}

// A word that is not a keyword but was meant as one: the keyword run together with its
// value, or misspelt. Nothing for any other word.
std::optional<std::string> keyword_fault(std::string_view word)
{
    // An exact keyword has no spelling fault even where it is out of place; the callers deal with
    // misplaced ones themselves.
    if (std::find(KEYWORDS.begin(), KEYWORDS.end(), word) != KEYWORDS.end()) return std::nullopt;
    // Comes before the length limit, so that a keyword stuck to a long value is still recognised.
    // "Size:4" starts with "Size:" and is longer, so it is reported here and not as a misspelling.
    for (const std::string_view key : KEYWORDS) {
        if (word.size() > key.size() && word.starts_with(key)) {
            return quoted(word) + " : le mot-cl\351 " + quoted(key) +
                   " est coll\351 \340 ce qui le suit, il n'est pas reconnu (il faut un blanc "
                   "apr\350s lui)";
        }
    }
    if (word.size() > SPELLING_MAX) return std::nullopt;
    const std::string plain = lower_without_colon(word);
    // Too few letters are left to tell which keyword was meant; a lone ":" even leaves an empty
    // string.
    if (plain.size() < 3) return std::nullopt;
    // The keywords as they are compared, made once.
    static const std::array<std::string, KEYWORDS.size()> plain_keys = [] {
        std::array<std::string, KEYWORDS.size()> keys;
        for (std::size_t i = 0; i < KEYWORDS.size(); ++i)
            keys[i] = lower_without_colon(KEYWORDS[i]);
        return keys;
    }();
    for (std::size_t i = 0; i < KEYWORDS.size(); ++i) {
        const std::string_view key = KEYWORDS[i];
        const std::string& key_plain = plain_keys[i];
        // Short keywords tolerate one edit, longer ones two. "siz" is one edit from "size" and is
        // reported, but "siez" needs two and passes as an ordinary unknown word.
        const std::size_t allowed = key_plain.size() <= 4 ? 1 : 2;
        // The distance is at least the difference of the lengths.
        const std::size_t apart = plain.size() > key_plain.size() ? plain.size() - key_plain.size()
                                                                  : key_plain.size() - plain.size();
        if (apart > allowed) continue;
        if (plain == key_plain || edit_distance(plain, key_plain) <= allowed) {
            return quoted(word) + " : mot-cl\351 mal \351crit, " + quoted(key) +
                   " attendu (les mots-cl\351s sont lus exactement, deux-points compris)";
        }
    }
    return std::nullopt;
}

// Where a word starts in the file, as an offset.
using Where = std::size_t;
// The largest offset stands for "not met", because 0 is a real place: the first byte of the text.
constexpr Where NOWHERE = static_cast<Where>(-1);

// Gathers what one block said across the visitor calls, and makes most findings only when a group
// of words is complete. It relies on word_at coming before the call that carries the value, since
// the other calls take their places from what word_at stored.
class ObjectChecker : public ObjectBlockVisitor {
public:
    // `file` and `context` are kept as references and must outlive the checker. `points_read` may
    // be null.
    ObjectChecker(const std::string& text, const std::string& file, CheckContext& context,
                  std::vector<int>* points_read)
        : scanner_(text), lines_(text), file_(file), context_(context), points_read_(points_read)
    {
    }

    Findings run();

private:
    // A repeated attribute overwrites the earlier one, so count, size_at and the texture fields
    // describe the last one read. Without a readable name or size line, the count stays 0 and the
    // places stay NOWHERE.
    struct Block {
        Where header = 0;
        bool colour_seen = false, size_seen = false;
        int count = 0;
        Where size_at = NOWHERE;
        std::string texture;
        Where texture_at = NOWHERE;
    };
    // What the attributes of the block met, said once they are all read.
    struct Attributes {
        struct Pending {
            Where at;
            FindingKind kind;
            std::string message;
        };
        std::vector<Pending> unknown;  // kept only when the block does not run into the next one
        Where ran_past = NOWHERE;      // the "Points:" this block's loop read through
        Where next_header = NOWHERE;   // the next block's "POLY:", read as an attribute
        bool size_missing = false;
        Where size_first = NOWHERE;  // a "Size:" line met before any colour or texture line
    };

    // Findings keep offsets until they are made: lines are counted only for what is said.
    int line_of(Where at) { return lines_.line_at(at); }
    std::string line_text(Where at) { return std::to_string(line_of(at)); }
    void add(Where at, FindingKind kind, std::string message)
    {
        findings_.push_back({file_, line_of(at), kind, std::move(message)});
    }

    // The reading, as read_object_blocks reports it.
    void word_at(ObjectPlace place, std::size_t at, bool value_read) override;
    void word_cut(std::size_t at, const std::string& kept) override;
    void block_begin(const std::string& header) override;
    void colour(const std::array<float, 4>& rgba) override;
    void texture(const std::string& name) override;
    void size(int count) override;
    void word_skipped(const std::string& word, std::size_t at) override;
    void attributes_end() override;
    void points_missing(const std::string& word, std::size_t at) override;
    void points_begin(int count) override;
    void point(int p, int q, int r) override;
    void point_saturated(std::size_t at) override;
    void points_cut(bool file_ended, std::size_t next_at) override;
    void points_end() override;

    void check_header(const std::string& header, Where at);
    void check_texture(const Block& block, int point_count);

    TextScanner scanner_;
    LineCounter lines_;
    const std::string& file_;
    CheckContext& context_;
    std::vector<int>* points_read_;
    Findings findings_;
    // Counts the blocks from which at least one point was read, degenerate polygons included.
    int polygons_ = 0;
    // Holds names as the object file writes them, not resolved paths, so two spellings of one path
    // are each reported.
    std::set<std::string> reported_textures_;
    std::set<std::array<float, 4>> colours_;  // the distinct colours met, as facetor adds them
    Where last_points_at_ = NOWHERE;          // the "Points:" of the block just read, if it had one
    // The count the last block announced, which can differ from the number of points read.
    int last_count_ = 0;

    bool ended_ = false;  // only white space was left where a block would begin
    Block block_;
    Attributes attributes_;
    bool kept_to_itself_ = true;  // the block's attributes did not run past its points
    Where attribute_at_ = 0;      // the attribute word just read, and whether its value was
    bool value_read_ = true;
    Where points_at_ = 0;
    std::vector<FilePoint> points_;
    Where saturated_point_ = NOWHERE;  // the first point with a coordinate out of range
    bool points_cut_ = false, file_ended_ = false;
    Where next_at_ = 0;
};

void ObjectChecker::word_at(ObjectPlace place, std::size_t at, bool value_read)
{
    switch (place) {
    // The block is replaced first and its place set afterwards; the other way round would wipe the
    // place. The reset happens here because block_begin already needs block_.header.
    case ObjectPlace::HEADER: block_ = Block{}, block_.header = at; break;
    case ObjectPlace::TEXTURE:
        // Said at once, as there is no name to wait for. Unreadable colours and sizes are left to
        // colour() and size(), which use value_read_.
        if (!value_read)
            add(at, FindingKind::ERROR, "nom de texture manquant \340 la fin du fichier");
        break;
    case ObjectPlace::TEXTURE_NAME: block_.texture_at = at; break;
    case ObjectPlace::POINTS: points_at_ = at; break;
    case ObjectPlace::COLOUR:
    case ObjectPlace::SIZE: attribute_at_ = at, value_read_ = value_read; break;
    }
}

void ObjectChecker::word_cut(std::size_t at, const std::string& kept)
{
    add(at, FindingKind::ERROR,
        "mot de plus de 51 caract\350res, coup\351 par les lecteurs : " + quoted(kept));
}

void ObjectChecker::block_begin(const std::string& header)
{
    // An empty header means the text is used up. With ended_ set, attributes_end and
    // points_missing stay silent; otherwise the normal end of a file would be reported as a block
    // cut short.
    if (header.empty()) {
        ended_ = true;
        return;
    }
    // Must run before last_points_at_ is cleared: it still needs the previous block's place to
    // recognise surplus numbers.
    check_header(header, block_.header);
    last_points_at_ = NOWHERE;
    attributes_ = Attributes{};
    kept_to_itself_ = true;
}

void ObjectChecker::check_header(const std::string& header, Where at)
{
    if (header == KEYWORD_POLY) return;
    // With "Size: 3" and four points listed, the first number of the fourth point arrives here as
    // a header. Tested before the spelling, and only when the previous block had its points read,
    // so that the finding can name that block's line.
    if (last_points_at_ != NOWHERE && is_number_word(header)) {
        add(at, FindingKind::ERROR,
            "nombres en trop apr\350s les " + std::to_string(last_count_) +
                " points qu'annonce le bloc de la ligne " + line_text(last_points_at_) +
                " : ils sont lus comme le bloc suivant");
        return;
    }
    if (const auto fault = keyword_fault(header)) {
        add(at, FindingKind::ERROR, *fault);
        return;
    }
    add(at, FindingKind::WARNING,
        "bloc commen\347ant par " + quoted(header) + " au lieu de " + quoted(KEYWORD_POLY) +
            " : l'\351diteur d'objets n'en lit pas les points");
}

void ObjectChecker::colour(const std::array<float, 4>& rgba)
{
    // Set even when the numbers are unreadable: the line was met, so the block must not also be
    // reported as lacking a colour.
    block_.colour_seen = true;
    const Where at = attribute_at_;
    const bool unreadable = !value_read_;

    if (unreadable) {
        add(at, FindingKind::ERROR,
            "couleur illisible : " + quoted(KEYWORD_COLOR) + " attend quatre nombres r g b a");
    }
    // facetor's palette starts with black and white, and has room for 48 more: the first new
    // colour past those is the one it paints black, with every later new one.
    const std::array<float, 4> black{0, 0, 0, 1}, white{1, 1, 1, 1};
    // The order of the tests matters: insert runs only for readable colours that are neither black
    // nor white, and the size is looked at only after a new one went in. The set passes through
    // PALETTE_FREE_COLOURS + 1 once, so the warning comes at most once per object file.
    if (!unreadable && rgba != black && rgba != white && colours_.insert(rgba).second &&
        colours_.size() == static_cast<std::size_t>(PALETTE_FREE_COLOURS) + 1) {
        add(at, FindingKind::WARNING,
            "plus de " + std::to_string(PALETTE_FREE_COLOURS) +
                " couleurs : facetor, dont la palette en tient 50 avec le noir et le blanc, "
                "peindra en noir cette couleur et chaque nouvelle couleur qui suit");
    }
    // Written as a test for being inside the range, so that a NaN, which fails both comparisons,
    // is reported too. One finding per colour line is enough: for 0 2 -1 1 only the 2 is named.
    for (const float c : rgba) {
        if (c >= 0.0f && c <= 1.0f) continue;
        add(at, FindingKind::WARNING,
            "composante de couleur " + number_text(c) +
                " hors de 0..1 : les lecteurs la passent telle quelle");
        break;
    }
}

void ObjectChecker::texture(const std::string& name)
{
    block_.texture = name;
    // A texture line counts as the colour line: a block needs one or the other, besides its size.
    block_.colour_seen = true;
}

void ObjectChecker::size(int count)
{
    const Where at = attribute_at_;
    // Kept even when it is unreadable or out of range, because points_end judges the points by the
    // count the reader used.
    block_.count = count;
    // Not yet a fault: attributes_end warns about the order only if the block turns out complete.
    if (!block_.colour_seen) attributes_.size_first = at;
    if (!value_read_) {
        add(at, FindingKind::ERROR,
            "taille illisible apr\350s " + quoted(KEYWORD_SIZE) + " : le bloc a " +
                std::to_string(count) + " point(s)");
    } else if (saturated(count)) {
        add(at, FindingKind::ERROR,
            "taille hors des entiers de 32 bits, lue " + std::to_string(count));
    }
    block_.size_seen = true;
    block_.size_at = at;
}

void ObjectChecker::word_skipped(const std::string& word, std::size_t at)
{
    Attributes& a = attributes_;
    // Meeting "Points:" among the attributes means the block still lacks its size or its colour,
    // and the loop is reading on through its points.
    if (word == KEYWORD_POINTS) {
        if (a.ran_past == NOWHERE) {
            a.ran_past = at;
            // Noted at the first "Points:", because the loop goes on into the next block, whose
            // "Size:" would then set size_seen and hide what was missing here.
            a.size_missing = !block_.size_seen;
        }
    } else if (word == KEYWORD_POLY) {
        // Before any "Points:" it is only a word skipped (after extra numbers, say).
        if (a.ran_past != NOWHERE && a.next_header == NOWHERE) a.next_header = at;
    } else if (const auto fault = keyword_fault(word)) {
        // Held back, not added: whether these words belong to this block is known only in
        // attributes_end. The kind matters there too, since a block that ran on keeps its errors
        // and drops its warnings.
        a.unknown.push_back({at, FindingKind::ERROR, *fault});
    } else if (!is_number_word(word)) {
        // Number words are passed over in silence; a block that runs through its points would
        // otherwise give a finding for each coordinate.
        a.unknown.push_back(
            {at, FindingKind::WARNING, "mot inconnu " + quoted(word) + " ignor\351"});
    }
}

void ObjectChecker::attributes_end()
{
    if (ended_) return;
    const Block& block = block_;
    Attributes& a = attributes_;
    const bool complete = block.colour_seen && block.size_seen;
    // One finding on the header replaces the many that the words read past the points would give.
    // If the size had been seen at the first "Points:", the missing part must be the colour or
    // texture.
    if (a.ran_past != NOWHERE) {
        const std::string missing =
            a.size_missing ? "sans " + quoted(KEYWORD_SIZE)
                           : "sans " + quoted(KEYWORD_COLOR) + " ni " + quoted(KEYWORD_TEXTURE);
        std::string where;
        if (a.next_header != NOWHERE) {
            where = "continue dans le bloc de la ligne " + line_text(a.next_header);
        } else if (complete) {
            where = "continue au-del\340 de la ligne " + line_text(a.ran_past);
        } else {
            where = "continue jusqu'\340 la fin du fichier";
        }
        add(block.header, FindingKind::ERROR,
            "bloc " + missing + " : sa lecture ne s'arr\352te pas \340 ses points et " + where);
        // What stood before its points is this block's own, often the cause ("Size:4").
        for (Attributes::Pending& f : a.unknown) {
            if (f.at < a.ran_past && f.kind == FindingKind::ERROR) add(f.at, f.kind, f.message);
        }
        // Keeps points_missing quiet: after such a run, whatever stands where "Points:" was
        // expected is a result of the fault just reported.
        kept_to_itself_ = false;
        return;
    }
    for (Attributes::Pending& f : a.unknown) add(f.at, f.kind, std::move(f.message));
    if (complete && a.size_first != NOWHERE) {
        add(a.size_first, FindingKind::WARNING,
            quoted(KEYWORD_SIZE) + " avant " + quoted(KEYWORD_COLOR) + " et " +
                quoted(KEYWORD_TEXTURE) + " : ce bloc se lit, mais " + quoted(KEYWORD_SIZE) +
                " doit venir en dernier (une ligne apr\350s la premi\350re couleur ou texture "
                "n'est plus lue comme attribut)");
    }
    // No "Points:" was passed and something is still missing, so the words ran out inside the
    // block.
    if (!complete) {
        add(block.header, FindingKind::ERROR,
            "bloc coup\351 par la fin du fichier : " +
                std::string(block.size_seen
                                ? "ni " + quoted(KEYWORD_COLOR) + " ni " + quoted(KEYWORD_TEXTURE)
                                : "pas de " + quoted(KEYWORD_SIZE)));
    }
}

void ObjectChecker::points_missing(const std::string& word, std::size_t at)
{
    // Each of these cases is the end of the file or already has its finding from attributes_end.
    if (ended_ || !kept_to_itself_ || !block_.colour_seen || !block_.size_seen) return;
    if (word.empty()) {
        add(block_.header, FindingKind::ERROR,
            quoted(KEYWORD_POINTS) + " manquant : le fichier se termine avant les points");
    } else if (const auto fault = keyword_fault(word)) {
        add(at, FindingKind::ERROR, *fault);
    } else {
        add(at, FindingKind::ERROR,
            quoted(KEYWORD_POINTS) + " attendu apr\350s " + quoted(KEYWORD_SIZE) + ", lu " +
                quoted(word) +
                " : aucun point n'est lu et la suite est prise pour le bloc suivant" +
                (word == KEYWORD_TEXTURE || word == KEYWORD_COLOR
                     ? std::string(" (") + quoted(KEYWORD_SIZE) + " doit venir en dernier)"
                     : std::string()));
    }
}

void ObjectChecker::points_begin(int count)
{
    points_.clear();
    // The count comes straight from the file, so the reservation is capped at 65536 points; a size
    // of 2000000000 must not claim gigabytes before a point is read. A negative count is kept out
    // because the cast would make it huge. More points than the cap still fit, as the vector
    // grows.
    if (count > 0) points_.reserve(static_cast<std::size_t>(std::min(count, 1 << 16)));
    saturated_point_ = NOWHERE;
    // file_ended_ and next_at_ need no reset: they are read only when points_cut_ is true, and
    // points_cut sets all three together.
    points_cut_ = false;
}

void ObjectChecker::point(int p, int q, int r) { points_.push_back({p, q, r}); }

void ObjectChecker::point_saturated(std::size_t at)
{
    if (saturated_point_ == NOWHERE) saturated_point_ = at;
}

void ObjectChecker::points_cut(bool file_ended, std::size_t next_at)
{
    points_cut_ = true;
    file_ended_ = file_ended;
    next_at_ = next_at;
}

void ObjectChecker::check_texture(const Block& block, int point_count)
{
    const Where at = block.texture_at;
    // Depends on the polygon and not on the image, so it is said for each such polygon, ahead of
    // the once-per-name test below.
    if (!has_tex_coords(point_count)) {
        add(at, FindingKind::WARNING,
            "texture sur un polygone de " + std::to_string(point_count) +
                " points : il ne re\347oit aucune coordonn\351e de texture (il en faut 3 \340 "
                "8)");
    }
    // Each texture is reported once per object file, where it is first named; its image is
    // read once per run.
    if (!reported_textures_.insert(block.texture).second) return;
    const auto path = find_named_file(block.texture, file_);
    if (!path) {
        add(at, FindingKind::ERROR,
            "texture introuvable : " + quoted(block.texture) +
                " (ni depuis le dossier courant, ni depuis le dossier du monde " +
                quoted(world_folder_of(file_)) + ")");
        return;
    }
    // The context outlives this checker, so an image already met in another object file is not
    // read again. A failed read is remembered as well: the entry stays with `found` false and
    // later files report from it.
    auto [it, fresh] = context_.textures.try_emplace(*path);
    TextureStatus& image = it->second;
    if (fresh) {
        image.path = *path;
        const auto bytes = read_whole_file(*path);
        image.found = bytes.has_value();
        if (bytes) {
            const SgiCheck sgi = check_sgi_bytes(*bytes, *path);
            image.readable = sgi.readable;
            image.width = sgi.width;
            image.height = sgi.height;
            for (const Finding& f : sgi.findings) {
                // The first error alone becomes the reason; the image's other findings are not
                // repeated under the object file.
                if (f.kind == FindingKind::ERROR && image.reason.empty()) image.reason = f.message;
            }
        }
    }
    if (!image.found) {
        add(at, FindingKind::ERROR, "texture illisible : " + quoted(*path));
        return;
    }
    if (!image.readable) {
        add(at, FindingKind::ERROR, "texture illisible : " + quoted(*path) + " : " + image.reason);
    } else if (image.width != TEXTURE_SIZE || image.height != TEXTURE_SIZE) {
        add(at, FindingKind::WARNING,
            "texture " + quoted(*path) + " de " + std::to_string(image.width) + " x " +
                std::to_string(image.height) + " : elle sera redimensionn\351e en 256 x 256");
    }
}

void ObjectChecker::points_end()
{
    const Block& block = block_;
    const std::vector<FilePoint>& points = points_;
    const Where points_at = points_at_;
    const int count = block.count;
    if (saturated_point_ != NOWHERE) {
        add(saturated_point_, FindingKind::ERROR,
            "coordonn\351e hors des entiers de 32 bits : les lecteurs la ram\350nent \340 "
            "la plus grande valeur");
    }
    const int read = static_cast<int>(points.size());
    // Recorded before any return, so that a block whose points were begun but gave none still adds
    // its 0.
    if (points_read_) points_read_->push_back(read);
    const Where size_at = block.size_at != NOWHERE ? block.size_at : points_at;
    // A zero or negative count explains the lack of points by itself, so the cut is considered
    // only for positive counts: a size of 5 with 3 points read gives one finding, on the size
    // line.
    if (count == 0) {
        add(size_at, FindingKind::ERROR, "taille 0 : le polygone n'a aucun point");
    } else if (count < 0) {
        add(size_at, FindingKind::ERROR,
            "taille n\351gative (" + std::to_string(count) + ") : aucun point n'est lu");
    } else if (points_cut_) {
        const std::string said =
            quoted(KEYWORD_SIZE) + " annonce " + std::to_string(count) + " points";
        if (file_ended_) {
            add(size_at, FindingKind::ERROR,
                said + ", le fichier se termine apr\350s " + std::to_string(read));
        } else {
            add(size_at, FindingKind::ERROR,
                said + ", seuls " + std::to_string(read) + " sont lus avant la ligne " +
                    line_text(next_at_));
        }
    }
    // Set before the early return on purpose: after a size of 0, the first coordinate becomes the
    // next header, and check_header needs this place and count to call it surplus.
    last_points_at_ = points_at;
    last_count_ = count;
    if (read == 0) return;
    ++polygons_;
    // Judges the points actually read, so a block cut short can also be reported as degenerate. In
    // that case the flat and convex flags were not worked out, hence the separate branch.
    const PolygonShape shape = polygon_shape(points);
    if (shape.degenerate) {
        add(points_at, FindingKind::WARNING,
            "polygone d\351g\351n\351r\351 : points r\351p\351t\351s ou align\351s, rien n'est "
            "dessin\351");
    } else {
        if (!shape.planar) {
            add(points_at, FindingKind::WARNING,
                "polygone non plan : un point s'\351carte de " + number_text(shape.off_plane) +
                    " unit\351s de son plan");
        }
        if (!shape.convex) {
            add(points_at, FindingKind::WARNING,
                "polygone non convexe : GL_POLYGON le dessine mal, d\351coupez-le en "
                "polygones convexes");
        }
    }
    // Takes the number of points read, not the number announced.
    if (!block.texture.empty()) check_texture(block, read);
}

Findings ObjectChecker::run()
{
    read_object_blocks(scanner_, *this);
    // An empty object is a finding of its own; after other faults they say why.
    if (polygons_ == 0 && findings_.empty())
        add(0, FindingKind::WARNING, "aucun polygone : l'objet est vide");
    // Findings are made out of line order: a block's header is reported after its attributes are
    // read, and its size after its points. The stable sort puts the lines in order and keeps
    // findings on one line in the order they were made.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    // A member is not moved by a plain return, hence the explicit move. It gives the findings
    // away, so a checker is run once.
    return std::move(findings_);
}

}  // namespace

// Each call has its own checker, so palette and texture-name tracking start afresh for each object
// file, while `context` carries the image results over. Counts are appended to `points_read`,
// which is not cleared first.
Findings check_object_text(const std::string& text, const std::string& file, CheckContext& context,
                           std::vector<int>* points_read)
{
    ObjectChecker checker(text, file, context, points_read);
    return checker.run();
}

}  // namespace ogltool
