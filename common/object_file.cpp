// The object loader's reading procedure, the object file writer and the texture coordinates.
#include "common/object_file.h"

#include "common/file_io.h"
#include "common/messages.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// One word of the procedure, with where it starts; a word cut to OBJECT_WORD_MAX is reported.
bool read_object_word(TextScanner& scanner, ObjectBlockVisitor& visitor, std::string& word,
                      std::size_t& at)
{
    scanner.skip_space();
    at = scanner.position();
    bool cut = false;
    word.clear();
    const bool read = scanner.read_word(word, OBJECT_WORD_MAX, &cut);
    if (cut) visitor.word_cut(at, word);
    return read;
}

bool at_int_limit(int value) { return value == INT_MAX || value == INT_MIN; }

}  // namespace

void read_object_blocks(TextScanner& scanner, ObjectBlockVisitor& visitor)
{
    std::string word;
    std::size_t at = 0;
    while (!scanner.at_end()) {
        read_object_word(scanner, visitor, word, at);
        visitor.word_at(ObjectPlace::HEADER, at, true);
        visitor.block_begin(word);

        bool colour_seen = false;  // a "Color:" or "Texture:" line
        bool size_seen = false;
        int count = 0;
        while (!scanner.at_end() && !(colour_seen && size_seen)) {
            if (!read_object_word(scanner, visitor, word, at)) break;
            if (word == KEYWORD_COLOR) {
                std::array<float, 4> rgba{0, 0, 0, 0};
                bool read = true;
                for (float& component : rgba) read &= scanner.read_float(component);
                visitor.word_at(ObjectPlace::COLOUR, at, read);
                visitor.colour(rgba);
                colour_seen = true;
            } else if (word == KEYWORD_TEXTURE) {
                std::string name;
                std::size_t name_at = 0;
                const bool named = read_object_word(scanner, visitor, name, name_at);
                visitor.word_at(ObjectPlace::TEXTURE, at, named);
                visitor.word_at(ObjectPlace::TEXTURE_NAME, name_at, named);
                visitor.texture(name);
                colour_seen = true;
            } else if (word == KEYWORD_SIZE) {
                const bool read = scanner.read_int(count);
                visitor.word_at(ObjectPlace::SIZE, at, read);
                visitor.size(count);
                size_seen = true;
            } else {
                visitor.word_skipped(word, at);
            }
        }
        visitor.attributes_end();

        read_object_word(scanner, visitor, word, at);
        if (word == KEYWORD_POINTS) {
            visitor.word_at(ObjectPlace::POINTS, at, true);
            visitor.points_begin(count);
            int read = 0;
            for (; read < count; ++read) {
                int p = 0, q = 0, r = 0;
                // A point that cannot be read ends the block: a cut-short file with a huge
                // size must not spin through the rest of its count.
                if (!scanner.read_int(p) || !scanner.read_int(q) || !scanner.read_int(r)) break;
                visitor.point(p, q, r);
                if (at_int_limit(p) || at_int_limit(q) || at_int_limit(r))
                    visitor.point_saturated(scanner.position());
            }
            scanner.skip_space();
            if (read < count) visitor.points_cut(scanner.at_end(), scanner.position());
            visitor.points_end();
        } else {
            visitor.points_missing(word, at);
        }
        scanner.skip_space();
    }
}

namespace {

// "%f": std::to_chars in fixed notation with six decimals prints exactly what printf prints,
// several times faster, which matters for objects of a million polygons. Infinities and NaNs,
// whose spelling the two may not share, go through printf.
void append_fixed(std::string& out, float value)
{
    char text[64];
    if (!std::isfinite(value)) {
        const int n = std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
        out.append(text, static_cast<std::size_t>(n));
        return;
    }
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    out.append(text, result.ptr);
}

// The "Color:" line of `colour`, kept for the next polygon: the polygons of a model mostly
// come in runs of one colour, and formatting four floats costs more than the rest.
struct ColourLine {
    std::array<float, 4> colour{};
    std::string text;
    bool valid = false;

    const std::string& of(const std::array<float, 4>& c)
    {
        // Compared as bytes, so that -0 and NaN are formatted afresh.
        if (valid && std::memcmp(c.data(), colour.data(), sizeof colour) == 0) return text;
        colour = c;
        valid = true;
        text = KEYWORD_COLOR;
        text += ' ';
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (i > 0) text += ' ';
            append_fixed(text, c[i]);
        }
        text += '\n';
        return text;
    }
};

// Writes through a pointer into room made beforehand: appending piece by piece to a string
// costs more than the formatting.
char* put(char* at, std::string_view text)
{
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

char* put_int(char* at, int value) { return std::to_chars(at, at + 11, value).ptr; }

// The most bytes a polygon's lines take: each number at most 11 characters.
std::size_t polygon_bytes_max(const ObjectPolygon& polygon, std::size_t colour_line)
{
    return 6 + colour_line + 10 + polygon.texture.size() + 26 + 39 * polygon.points.size() + 1;
}

void append_polygon(std::string& out, const ObjectPolygon& polygon, ColourLine& colour_line)
{
    const std::string& colour = colour_line.of(polygon.colour);
    const std::size_t used = out.size();
    const std::size_t room = polygon_bytes_max(polygon, colour.size());
    if (out.capacity() < used + room) out.reserve(std::max(used + room, 2 * out.capacity()));
    out.resize(used + room);
    char* const start = out.data() + used;
    char* at = start;
    if (!polygon.colour_only) {
        at = put(at, KEYWORD_POLY);
        *at++ = '\n';
    }
    at = put(at, colour);
    if (!polygon.texture.empty()) {
        at = put(at, KEYWORD_TEXTURE);
        *at++ = ' ';
        at = put(at, polygon.texture);
        *at++ = '\n';
    }
    if (!polygon.colour_only) {
        at = put(at, KEYWORD_SIZE);
        *at++ = ' ';
        at = put_int(at, static_cast<int>(polygon.points.size()));
        *at++ = '\n';
        at = put(at, KEYWORD_POINTS);
        *at++ = '\n';
        for (const auto& pt : polygon.points) {
            *at++ = ' ';
            at = put_int(at, pt[0]);
            at = put(at, "\t\t");
            at = put_int(at, pt[1]);
            at = put(at, "\t\t");
            at = put_int(at, pt[2]);
            *at++ = '\n';
        }
        *at++ = '\n';
    }
    out.resize(used + static_cast<std::size_t>(at - start));
}

}  // namespace

std::string format_object_file(const std::vector<ObjectPolygon>& polygons)
{
    // Room for everything at once: growing a string of a hundred megabytes step by step
    // costs as much as formatting it.
    std::size_t bytes = 0;
    for (const auto& polygon : polygons)
        bytes += 64 + polygon.texture.size() + 36 * polygon.points.size();
    std::string out;
    out.reserve(bytes);
    ColourLine colour_line;
    for (const auto& polygon : polygons) append_polygon(out, polygon, colour_line);
    return out;
}

bool save_object_file(const std::string& path, const std::vector<ObjectPolygon>& polygons)
{
    if (!write_file_atomically(path, format_object_file(polygons))) {
        print_message(OBJECT_CREATE_FAILED, path);
        return false;
    }
    print_message(OBJECT_SAVED, path);
    return true;
}

TexCoord polygon_tex_coord(int count, int index)
{
    // Counter-clockwise round the texture square from (0, 0); edge midpoints join the corners
    // as the count grows.
    static constexpr TexCoord table[6][8] = {
        {{0, 0}, {1, 0}, {0.5, 1}},
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
        {{0, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0, 1}},
        {{0, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}},
        {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}},
        {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}, {0, 0.5}},
    };
    if (!has_tex_coords(count) || index < 0 || index >= count) return {0, 0};
    return table[count - TEXTURED_MIN_POINTS][index];
}
