// Importing and exporting the edited object as an object file.
#include "facetor/object_io.h"

#include "common/file_io.h"
#include "common/messages.h"
#include "common/object_file.h"
#include "common/text_scanner.h"
#include "facetor/object_model.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace facetor {

ImportSettings import_settings;

namespace {

// How many polygons an import left in colour 0 because the palette was full, and its size.
constexpr char PALETTE_FULL_ONE[] =
    "Palette pleine : 1 polygone a perdu sa couleur (couleur 0 \340 "
    "la place), la palette contient au plus %d couleurs.\n";
constexpr char PALETTE_FULL_MANY[] =
    "Palette pleine : %d polygones ont perdu leur couleur (couleur 0 "
    "\340 la place), la palette contient au plus %d couleurs.\n";

// Texture names live in fields as long as the file's words.
static_assert(TEXTURE_NAME_MAX == OBJECT_WORD_MAX);

enum BlockRecord : unsigned {
    SEEN_COLOUR_OR_TEXTURE = 1u << 0,
    SEEN_SIZE = 1u << 1,
    SEEN_BOTH = SEEN_COLOUR_OR_TEXTURE | SEEN_SIZE,
};

// The format, its keywords and its word limit are common/object_file.h's; the words are read
// in the same order as read_object_blocks reads them. The rules differ on purpose where the
// editor builds an editable model rather than drawing:
// - the header word matters: a block not headed "POLY:" is a colour-only polygon, which takes
//   no points even when it has a "Points:" section;
// - the word buffer, the point count, the colour components and the point coordinates are
//   scanned into variables that a failed read leaves as they were, and the count is not reset
//   between blocks: a block cut short by the end of the file still gets its full count, the
//   missing points repeating the last one read (up to import_settings.import_repeat_limit),
//   where the loader, which only draws, stops at the first point it cannot read;
// - a texture name longer than the word limit is refused, as it names a file that is not the
//   one meant, where the loader opens what it kept.
class ObjectImport {
public:
    explicit ObjectImport(std::string text) : in_(std::move(text)) {}

    void run()
    {
        while (!in_.at_end()) read_block();
    }

    // Polygons whose colour did not fit the palette and became colour 0.
    int colours_lost() const { return colours_lost_; }

private:
    // "%s" into the word buffer; a word longer than the buffer keeps its start only.
    bool scan_word() { return in_.read_word(word_, OBJECT_WORD_MAX, &word_truncated_); }

    // A conversion followed by a white-space directive, which runs only when it converted.
    bool scan_int_line(int& value)
    {
        if (!in_.read_int(value)) return false;
        in_.skip_space();
        return true;
    }

    void read_block()
    {
        scan_word();  // "%s:\n"
        const bool colour_only = word_ != KEYWORD_POLY;
        int colour = 0;
        int texture = -1;
        unsigned record = 0;
        colour_lost_ = false;

        while (!in_.at_end() && record != SEEN_BOTH) {
            scan_word();  // "%s: "
            if (word_ == KEYWORD_COLOR) {
                colour = read_colour();
                record |= SEEN_COLOUR_OR_TEXTURE;
            } else if (word_ == KEYWORD_TEXTURE) {
                texture = read_texture();
                record |= SEEN_COLOUR_OR_TEXTURE;
            } else if (word_ == KEYWORD_SIZE) {
                scan_int_line(count_);
                record |= SEEN_SIZE;
            }
        }

        add_polygon(colour, texture, colour_only);
        if (colour_lost_) ++colours_lost_;

        scan_word();  // "%s:\n"
        if (word_ == KEYWORD_POINTS && !colour_only) read_points();
        in_.skip_space();  // "\n"
    }

    int read_colour()
    {
        // "%f" "%f" "%f" "%f\n": each a call of its own, so one failure does not stop the rest.
        in_.read_float(r_);
        in_.read_float(g_);
        in_.read_float(b_);
        if (in_.read_float(a_)) in_.skip_space();
        const int index = find_or_add_colour(r_, g_, b_, a_);
        // The block's last colour line is the polygon's colour.
        colour_lost_ = index < 0;
        return index < 0 ? 0 : index;
    }

    int read_texture()
    {
        scan_word();
        if (word_truncated_) {
            // The rest of the name is gone: loading what is left would open another file.
            std::fprintf(stderr, "Nom de fichier trop long : %s...\n", word_.c_str());
            std::fflush(stderr);
            return -1;
        }
        return find_or_add_texture(word_);
    }

    void read_points()
    {
        for (int i = 0; i < count_; ++i) {
            // " %d\t\t%d\t\t%d\n": a failed conversion ends the line's scan and consumes
            // nothing, so every later line of the block fails the same way.
            if (!(in_.read_int(x_) && in_.read_int(y_) && in_.read_int(z_))) {
                repeat_point(static_cast<std::size_t>(count_ - i));
                return;
            }
            in_.skip_space();
            add_point(x_, y_, z_);
        }
    }

    // The block still receives its full point count, the coordinates as they now stand.
    void repeat_point(std::size_t times)
    {
        const std::size_t granted = std::min(times, repeats_left_);
        repeats_left_ -= granted;
        for (std::size_t i = 0; i < granted; ++i) add_point(x_, y_, z_);
    }

    std::size_t repeats_left_ = import_settings.import_repeat_limit;  // for the whole import
    TextScanner in_;
    std::string word_;
    bool word_truncated_ = false;
    int count_ = 0;             // not reset between blocks
    bool colour_lost_ = false;  // for the current block
    int colours_lost_ = 0;
    int x_ = 0, y_ = 0, z_ = 0;
    float r_ = 0, g_ = 0, b_ = 0, a_ = 0;
};

}  // namespace

int import_object_text(std::string text)
{
    clear_object();
    ObjectImport import(std::move(text));
    import.run();
    return import.colours_lost();
}

bool import_object_file(const std::string& path)
{
    // A folder, a fifo or a device is refused by the read itself: none of them passes for an
    // empty object file and replaces the object, and none holds the program.
    auto text = read_whole_file(path);
    if (!text) {
        const int error = errno;
        print_message(OBJECT_OPEN_FAILED, path);
        print_read_refusal(path, error);
        return false;
    }

    // Such polygons take colour 0, as the editor's import always gave them; unsaid, an
    // open-and-save would blacken them unseen, so the user is told how many and why.
    if (const int lost = import_object_text(std::move(*text)); lost > 0) {
        if (lost == 1) std::printf(PALETTE_FULL_ONE, MAX_COLOURS);
        else std::printf(PALETTE_FULL_MANY, lost, MAX_COLOURS);
        std::fflush(stdout);
    }
    print_message(OBJECT_READ_DONE, path);
    return true;
}

namespace {

std::vector<ObjectPolygon> edited_polygons()
{
    std::vector<ObjectPolygon> polygons;
    polygons.reserve(object_model.polygon_list.size());
    for (const Polygon& polygon : object_model.polygon_list) {
        ObjectPolygon out;
        // Indices set by hand out of range must not read outside the tables.
        const bool colour_valid = polygon.colour >= 0 && polygon.colour < object_model.colour_count;
        const ColourEntry& c =
            object_model.colour_table[colour_valid ? static_cast<std::size_t>(polygon.colour) : 0];
        out.colour = {c.r, c.g, c.b, c.a};
        if (polygon.texture >= 0 && polygon.texture < object_model.texture_count)
            out.texture =
                object_model.texture_table[static_cast<std::size_t>(polygon.texture)].name;
        out.colour_only = polygon.colour_only;
        out.points.reserve(polygon.points.size());
        for (const PolygonPoint& p : polygon.points) out.points.push_back({p.x, p.y, p.z});
        polygons.push_back(std::move(out));
    }
    return polygons;
}

}  // namespace

std::string format_edited_object() { return format_object_file(edited_polygons()); }

bool export_object_file(const std::string& path)
{
    return save_object_file(path, edited_polygons());
}

}  // namespace facetor
