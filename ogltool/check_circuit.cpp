// Circuit file checks. The file is walked with the same scanner calls as CircuitReader, so
// that a finding says what the readers do with the line it names.
#include "ogltool/check_circuit.h"

#include "common/circuit_file.h"
#include "common/file_io.h"
#include "common/text_scanner.h"
#include "ogltool/check_object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace ogltool {

namespace {

// Checks the text of one circuit file and returns what it finds, ordered by line. One scanner
// walks the text through the headers, the sections and the objects, each stage starting where the
// one before stopped, so their order cannot change. The sections collected on the way are then
// checked as a track, without the scanner. A line that does not match is reported and the walk
// goes on with the values held so far. Findings about the object files placed are kept apart and
// appended last.
constexpr std::string_view HEADER_1 = "DONNEES D'UN CIRCUIT";
constexpr std::string_view HEADER_2 = "Le Circuit";
constexpr std::string_view SECTION_LEFT = "Point gauche :";
constexpr std::string_view SECTION_RIGHT = "Point droite :";
constexpr std::string_view OBJECTS_HEADER = "Les objets de la scene.";
constexpr std::string_view OBJECT_LINE = "Objet n\260";
// Tested separately because its byte C2 stands where OBJECT_LINE has B0, so neither form is a
// prefix of the other.
constexpr std::string_view OBJECT_LINE_UTF8 = "Objet n\302\260";

// A section with the line its record starts on, which is where findings about the track are
// reported.
struct SectionAt {
    CircuitSection section;
    int line = 0;
};

// Cuts the end of the line only: the leading tab must survive, since check_headers looks for it in
// front of "x =". The result is a view into the caller's text and is valid only as long as that
// text.
std::string_view trimmed(std::string_view line)
{
    while (!line.empty() && is_scan_space(static_cast<unsigned char>(line.back())))
        line.remove_suffix(1);
    return line;
}

std::string distance_text(double d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", d);
    return text;
}

// Keeps references to the text, the file name and the context, so all three must outlive it. run()
// moves the findings out, so a checker serves for one run.
class CircuitChecker {
public:
    CircuitChecker(const std::string& text, const std::string& file, CheckContext& context)
        : text_(text), scanner_(text), lines_(text), file_(file), context_(context)
    {
    }

    Findings run();

private:
    void add(int line, FindingKind kind, std::string message)
    {
        findings_.push_back({file_, line, kind, std::move(message)});
    }
    int line_here() { return lines_.line_at(scanner_.position()); }
    // The rest of the line the scanner stands on, for a message.
    std::string rest_of_line()
    {
        // Only looks ahead and leaves the scanner where it is. Callers take this text before
        // matching, because a failed match may already have consumed part of the line.
        const std::size_t from = scanner_.position();
        const std::size_t end = text_.find('\n', from);
        return std::string(trimmed(std::string_view(text_).substr(
            from, end == std::string::npos ? std::string::npos : end - from)));
    }
    // A value line matched as the readers match it; a line that does not match is a
    // finding, and the value keeps what it had.
    bool expect_int(std::string_view before, int& value, std::string_view after,
                    std::string_view what);
    bool read_line(std::string& line, int& number)
    {
        // Taken before the read, which moves the scanner past the line. It is set even when the
        // read fails, so a missing header still has a line to be reported on.
        number = line_here();
        return scanner_.read_line(line);
    }

    void check_headers();
    void read_sections();
    void read_objects();
    void check_placed_object(const CircuitObject& object, int line);
    void check_track();

    const std::string& text_;
    TextScanner scanner_;
    LineCounter lines_;
    const std::string& file_;
    CheckContext& context_;
    Findings findings_;
    Findings object_findings_;  // of the object files placed, after the circuit's own
    std::vector<SectionAt> sections_;
    bool record_faulty_ = false;  // a line of the current record did not match
};

// Succeeds when the leading pattern and the integer match; the closing pattern is tried but its
// absence is not an error. A failure marks the record as faulty.
bool CircuitChecker::expect_int(std::string_view before, int& value, std::string_view after,
                                std::string_view what)
{
    // Steps over blank lines first, so that the line number and the quoted text belong to the line
    // holding the value.
    scanner_.skip_space();
    const int line = line_here();
    const std::string seen = rest_of_line();
    if (scanner_.match(before) && scanner_.read_int(value)) {
        scanner_.match(after);
        return true;
    }
    // The lines after a mismatch are read out of step with their patterns: the first one
    // of a record says it all.
    if (!scanner_.at_end() && !record_faulty_) {
        add(line, FindingKind::ERROR,
            "ligne illisible, " + quoted_bytes(trimmed(what)) + " attendu, lu " +
                quoted_bytes(seen) + " : la valeur n'est pas lue");
    }
    record_faulty_ = true;
    return false;
}

void CircuitChecker::check_headers()
{
    const std::string_view expected[2] = {HEADER_1, HEADER_2};
    for (const std::string_view header : expected) {
        std::string line;
        int number = 0;
        if (!read_line(line, number)) {
            add(number, FindingKind::ERROR,
                "ligne d'en-t\352te " + quoted_bytes(header) + " manquante : fichier trop court");
            return;
        }
        const std::string_view seen = trimmed(line);
        if (seen == header) continue;
        // A line that belongs to the body shows that a header is absent, not just worded
        // differently. In a file starting "Le Circuit", "Point gauche :", the first line gives a
        // warning and the second this error, because two lines are consumed as headers whatever
        // they hold.
        if (seen == SECTION_LEFT || seen == OBJECTS_HEADER || seen.starts_with("\tx =")) {
            add(number, FindingKind::ERROR,
                "ligne d'en-t\352te " + quoted_bytes(header) +
                    " manquante : les lecteurs "
                    "sautent " +
                    quoted_bytes(seen) + " sans la lire");
        } else {
            add(number, FindingKind::WARNING,
                "en-t\352te " + quoted_bytes(seen) + " au lieu de " + quoted_bytes(header));
        }
    }
}

// Reads one section per turn until the objects header, which is the normal way out. Running out of
// text leaves the loop instead and leads to the missing-header error at the end.
void CircuitChecker::read_sections()
{
    std::string line;
    CircuitSection section;  // as the reader: values of a line that does not match stay
    int number = 0;
    while (read_line(line, number)) {
        const std::string_view seen = trimmed(line);
        // Compares the raw line, line end included. A header with a trailing space is equal once
        // trimmed but fails here, and is then reported as modified and read as a section.
        if (line == "Les objets de la scene.\n" || line == "Les objets de la scene.\r\n") return;
        // Without its line end it is read as a section cut short: nothing is lost, since no
        // object follows it.
        if (seen == OBJECTS_HEADER && scanner_.at_end()) return;
        if (seen.starts_with("Les objets")) {
            add(number, FindingKind::ERROR,
                "en-t\352te des objets modifi\351 " + quoted_bytes(seen) + " au lieu de " +
                    quoted_bytes(OBJECTS_HEADER) +
                    " : il est lu comme une section, et les objets avec");
        } else if (seen != SECTION_LEFT) {
            add(number, FindingKind::WARNING,
                quoted_bytes(seen) + " au lieu de " + quoted_bytes(SECTION_LEFT));
        }
        const int first_line = number;
        record_faulty_ = false;
        expect_int("\tx = ", section.left.x, "\n", "x = ");
        expect_int("\ty = ", section.left.y, "\n", "y = ");
        expect_int("\tz = ", section.left.z, "\n", "z = ");
        int right_line = 0;
        read_line(line, right_line);
        // Kept quiet after a mismatch in the left point, since the lines are then out of step and
        // this one would be reported for the same cause.
        if (trimmed(line) != SECTION_RIGHT && !scanner_.at_end() && !record_faulty_) {
            add(right_line, FindingKind::WARNING,
                quoted_bytes(trimmed(line)) + " au lieu de " + quoted_bytes(SECTION_RIGHT));
        }
        expect_int("\tx = ", section.right.x, "\n", "x = ");
        expect_int("\ty = ", section.right.y, "\n", "y = ");
        expect_int("\tz = ", section.right.z, "\n", "z = ");
        // A direction that does not match in the middle of the file keeps its earlier value and
        // the section still counts; only at the end of the text is the section dropped.
        if (!expect_int("Direction : ", section.direction, "\n\n", "Direction : ")) {
            if (scanner_.at_end()) {
                add(first_line, FindingKind::ERROR,
                    "section coup\351e par la fin du fichier : elle est ignor\351e");
                break;
            }
        }
        // Stored even if some of its lines did not match, so that the track is checked with the
        // values the reader would hold.
        sections_.push_back({section, first_line});
        if (scanner_.at_end()) break;
    }
    add(line_here(), FindingKind::ERROR,
        "ligne " + quoted_bytes(OBJECTS_HEADER) + " manquante : aucun objet n'est plac\351");
}

void CircuitChecker::check_placed_object(const CircuitObject& object, int line)
{
    // The finiteness test is needed for NaN, which compares false with 0 and would pass the first
    // test.
    if (object.scale <= 0.0f || !std::isfinite(object.scale)) {
        add(line, FindingKind::WARNING,
            "\351chelle nulle, n\351gative ou invalide : l'objet " +
                quoted_bytes(object.file_name) + " n'a pas de taille");
    }
    const auto path = find_named_file(object.file_name, file_);
    if (!path) {
        add(line, FindingKind::ERROR,
            "fichier objet introuvable : " + quoted_bytes(object.file_name) +
                " (ni depuis le dossier courant, ni depuis le dossier du monde " +
                quoted_bytes(world_folder_of(file_)) + ")");
        return;
    }
    // The set belongs to the context, so a file is examined once for all checks sharing it. An
    // object placed ten times with a bad scale gives ten scale warnings, but its file's findings
    // once. A file that is not found never gets here and is reported at each placing.
    if (!context_.objects.insert(*path).second) return;  // its findings are given once
    const auto bytes = read_whole_file(*path);
    if (!bytes) {
        add(line, FindingKind::ERROR, "fichier objet illisible : " + quoted_bytes(*path));
        return;
    }
    // Kept apart from the circuit's findings because these line numbers refer to another file.
    const Findings own = check_object_text(*bytes, *path, context_);
    object_findings_.insert(object_findings_.end(), own.begin(), own.end());
}

void CircuitChecker::read_objects()
{
    // Declared outside the loop: a value whose line does not match keeps what the previous object
    // had.
    CircuitObject object;
    std::string line;
    int number = 0;
    while (!scanner_.at_end() && read_line(line, number)) {
        record_faulty_ = false;
        const std::string_view seen = trimmed(line);
        if (seen.starts_with(OBJECT_LINE_UTF8)) {
            add(number, FindingKind::ERROR,
                quoted_bytes("Objet n\260") + " \351crit en UTF-8 (octets C2 B0) : le signe "
                                              "degr\351 doit \352tre l'octet B0 de Windows-1252");
        } else if (!seen.starts_with(OBJECT_LINE)) {
            add(number, FindingKind::ERROR,
                quoted_bytes(seen) + " au lieu de " + quoted_bytes("Objet n\260...") +
                    " (avec l'octet B0 de Windows-1252)");
        }
        scanner_.skip_space();
        const int name_line = line_here();
        const std::string name_seen = rest_of_line();
        bool truncated = false;
        std::string name;
        // The name goes into a local first, so a failed read leaves the object's earlier name
        // alone.
        const bool named = scanner_.match("\tNom du fichier : ") &&
                           scanner_.read_word(name, CIRCUIT_NAME_MAX, &truncated);
        if (named) object.file_name = name;
        if (!named && !scanner_.at_end()) {
            add(name_line, FindingKind::ERROR,
                "ligne illisible, " + quoted_bytes("Nom du fichier : ") + " attendu, lu " +
                    quoted_bytes(name_seen) + " : l'objet est ignor\351");
        }
        if (truncated) {
            add(name_line, FindingKind::ERROR,
                "nom de fichier de plus de 99 caract\350res : l'objet est ignor\351");
        }
        scanner_.match("\n");
        scanner_.skip_space();
        const int position_line = line_here();
        const std::string position_seen = rest_of_line();
        // The chain stops at the first part that fails. With "x=5, y=abc" x is already 5, while z
        // still holds the previous object's value.
        if (scanner_.match("\tPosition de depart : x=") && scanner_.read_int(object.position.x) &&
            scanner_.match(", y=") && scanner_.read_int(object.position.y) &&
            scanner_.match(", z=") && scanner_.read_int(object.position.z)) {
            scanner_.match("\n");
        } else if (!scanner_.at_end()) {
            add(position_line, FindingKind::ERROR,
                "ligne illisible, " + quoted_bytes("Position de depart : x=..., y=..., z=...") +
                    " attendu, lu " + quoted_bytes(position_seen));
        }
        scanner_.skip_space();
        const int scale_line = line_here();
        const std::string scale_seen = rest_of_line();
        if (scanner_.match("\tEchelle : ") && scanner_.read_float(object.scale)) {
            scanner_.match("\n");
        } else if (!scanner_.at_end()) {
            add(scale_line, FindingKind::ERROR,
                "ligne illisible, " + quoted_bytes("Echelle : ") + " attendu, lu " +
                    quoted_bytes(scale_seen));
        }
        // The name, position and scale lines do not mark the record as faulty, so each of them,
        // and this one too, can give its own finding, unlike the lines of a section.
        const bool complete =
            expect_int("\tDirection : ", object.direction, "\n\n", "Direction : ");
        if (!complete && scanner_.at_end()) {
            add(number, FindingKind::ERROR,
                "objet coup\351 par la fin du fichier : il est ignor\351");
            break;
        }
        if (named && !truncated) check_placed_object(object, name_line);
    }
}

// Tells whether two sections cross when seen from above; heights are ignored. Each must have its
// ends strictly on opposite sides of the other's line.
bool segments_cross(const CircuitSection& a, const CircuitSection& b)
{
    using P = std::array<std::int64_t, 2>;
    const P p1{a.left.x, a.left.z}, p2{a.right.x, a.right.z};
    const P q1{b.left.x, b.left.z}, q2{b.right.x, b.right.z};
    // 64-bit products of differences of 32-bit values can overflow only past 2^62: in
    // double, whose sign is all that matters here.
    const auto side = [](const P& o, const P& u, const P& v) {
        const double c = static_cast<double>(u[0] - o[0]) * static_cast<double>(v[1] - o[1]) -
                         static_cast<double>(u[1] - o[1]) * static_cast<double>(v[0] - o[0]);
        // Gives 1 or -1 for the two sides of the line from o to u, and 0 for a point on it.
        return (c > 0) - (c < 0);
    };
    const int d1 = side(q1, q2, p1), d2 = side(q1, q2, p2);
    const int d3 = side(p1, p2, q1), d4 = side(p1, p2, q2);
    // From (0,0)-(10,10) and (0,10)-(10,0) come d1 = -1, d2 = 1, d3 = 1, d4 = -1: both products
    // are negative, so they cross. Sections lying along one line give zeros and do not count.
    return d1 * d2 < 0 && d3 * d4 < 0;  // a proper crossing, not a shared end
}

double gap(const CircuitPoint& a, const CircuitPoint& b)
{
    // Converted before subtracting, so that coordinates far apart cannot overflow an int.
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.z) - b.z);
}

void CircuitChecker::check_track()
{
    for (const SectionAt& s : sections_) {
        if (s.section.left.x == s.section.right.x && s.section.left.z == s.section.right.z) {
            add(s.line, FindingKind::WARNING,
                "section de largeur nulle : ses deux points sont confondus");
        }
    }
    const std::size_t n = sections_.size();
    // With fewer than three sections, neither the closing of the circuit nor crossings are
    // checked; the width check above has still been done.
    if (n < 3) return;
    const CircuitSection& first = sections_.front().section;
    const CircuitSection& last = sections_.back().section;
    const double apart = std::max(gap(first.left, last.left), gap(first.right, last.right));
    // Half the first section's width, but at least 1 unit. For a width of 200 the tolerance is
    // 100, so ends 40 apart on the left and 120 on the right count as open.
    const double tolerance = std::max(1.0, gap(first.left, first.right) / 2);
    if (apart > tolerance) {
        add(sections_.back().line, FindingKind::WARNING,
            "circuit non ferm\351 : la derni\350re section est \340 " + distance_text(apart) +
                " unit\351s de la premi\350re (ligne " + std::to_string(sections_.front().line) +
                ")");
    }
    // Sweep along x: only sections whose x ranges overlap can cross.
    std::vector<std::size_t> order(n);
    // Indices are sorted, not the sections, because file order is still needed to tell the earlier
    // of two sections from the later.
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    const auto min_x = [&](std::size_t i) {
        return std::min(sections_[i].section.left.x, sections_[i].section.right.x);
    };
    const auto max_x = [&](std::size_t i) {
        return std::max(sections_[i].section.left.x, sections_[i].section.right.x);
    };
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return min_x(a) < min_x(b); });
    std::vector<std::pair<std::size_t, std::size_t>> crossings;
    for (std::size_t a = 0; a < n; ++a) {
        // Once a section starts beyond the right end of this one, so do the ones after it in this
        // order. With x ranges 0 to 10, 5 to 8 and 12 to 20, the first is tested against the
        // second and the scan stops at 12.
        for (std::size_t b = a + 1; b < n && min_x(order[b]) <= max_x(order[a]); ++b) {
            // Back to file order: the finding goes on the later section and names the earlier one.
            const std::size_t i = std::min(order[a], order[b]);
            const std::size_t j = std::max(order[a], order[b]);
            if (segments_cross(sections_[i].section, sections_[j].section))
                crossings.emplace_back(i, j);
        }
    }
    // A section that crosses several others then lists them in file order, which the stable sort
    // in run() preserves.
    std::sort(crossings.begin(), crossings.end());
    for (const auto& [i, j] : crossings) {
        add(sections_[j].line, FindingKind::WARNING,
            "cette section croise celle de la ligne " + std::to_string(sections_[i].line) +
                " : la route se replie sur elle-m\352me");
    }
}

Findings CircuitChecker::run()
{
    // Returning here gives one finding for an empty file, where the stages below would report each
    // missing part.
    if (text_.empty()) {
        add(1, FindingKind::ERROR, "fichier vide : ni en-t\352te, ni section, ni objet");
        return std::move(findings_);
    }
    check_headers();
    read_sections();
    read_objects();
    check_track();
    // Needed because check_track runs last but reports on lines passed long before. Being stable,
    // it keeps findings on the same line in the order they were made.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    // Appended after the sort, so that line numbers of different files are not mixed.
    findings_.insert(findings_.end(), object_findings_.begin(), object_findings_.end());
    return std::move(findings_);
}

}  // namespace

Findings check_circuit_text(const std::string& text, const std::string& file, CheckContext& context)
{
    CircuitChecker checker(text, file, context);
    return checker.run();
}

}  // namespace ogltool
