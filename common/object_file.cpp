#include "common/object_file.h"

#include "common/file_io.h"
#include "common/text_format.h"

#include <cstdio>

namespace {

const std::string KEY_COLOR = "Color:";
const std::string KEY_TEXTURE = "Texture:";
const std::string KEY_SIZE = "Size:";
const std::string KEY_POINTS = "Points:";

}  // namespace

void read_object_blocks(TextScanner& scanner, ObjectBlockVisitor& visitor)
{
    std::string word;
    while (!scanner.at_end()) {
        word.clear();
        scanner.read_word(word);
        visitor.block_begin(word);

        bool colour_seen = false;  // a "Color:" or "Texture:" line
        bool size_seen = false;
        int count = 0;
        while (!scanner.at_end() && !(colour_seen && size_seen)) {
            if (!scanner.read_word(word)) break;
            if (word == KEY_COLOR) {
                std::array<float, 4> rgba{0, 0, 0, 0};
                for (float& component : rgba) scanner.read_float(component);
                visitor.colour(rgba);
                colour_seen = true;
            } else if (word == KEY_TEXTURE) {
                std::string name;
                scanner.read_word(name);
                visitor.texture(name);
                colour_seen = true;
            } else if (word == KEY_SIZE) {
                scanner.read_int(count);
                visitor.size(count);
                size_seen = true;
            }
        }

        word.clear();
        scanner.read_word(word);
        if (word == KEY_POINTS) {
            visitor.points_begin(count);
            for (int i = 0; i < count; ++i) {
                int p = 0, q = 0, r = 0;
                // A point that cannot be read ends the block: a cut-short file with a huge
                // size must not spin through the rest of its count.
                if (!scanner.read_int(p) || !scanner.read_int(q) || !scanner.read_int(r)) break;
                visitor.point(p, q, r);
            }
            visitor.points_end();
        }
        scanner.skip_space();
    }
}

void append_object_polygon(std::string& out, const ObjectPolygon& polygon)
{
    if (!polygon.colour_only) out += "POLY:\n";
    // Colours outside 0..1 pass through unchanged, so a component may print with 39 digits.
    append_format(out, "Color: %f %f %f %f\n", static_cast<double>(polygon.colour[0]),
                  static_cast<double>(polygon.colour[1]), static_cast<double>(polygon.colour[2]),
                  static_cast<double>(polygon.colour[3]));
    if (!polygon.texture.empty()) out += "Texture: " + polygon.texture + "\n";
    if (polygon.colour_only) return;
    append_format(out, "Size: %d\n", static_cast<int>(polygon.points.size()));
    out += "Points:\n";
    for (const auto& pt : polygon.points)
        append_format(out, " %d\t\t%d\t\t%d\n", pt[0], pt[1], pt[2]);
    out += "\n";
}

std::string format_object_file(const std::vector<ObjectPolygon>& polygons)
{
    std::string out;
    for (const auto& polygon : polygons) append_object_polygon(out, polygon);
    return out;
}

bool save_object_file(const std::string& path, const std::vector<ObjectPolygon>& polygons)
{
    if (!write_file_atomically(path, format_object_file(polygons))) {
        std::printf("Impossible de cr\xE9" "er le fichier %s !\n", path.c_str());
        std::fflush(stdout);
        return false;
    }
    std::printf("Fichier de donn\xE9" "es '%s' sauvegard\xE9.\n\n", path.c_str());
    std::fflush(stdout);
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
