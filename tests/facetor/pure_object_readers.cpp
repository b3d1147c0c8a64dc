// The two readers of object files fed the same files: the object loader's reading procedure
// (what it would draw) and the editor's import (what it would edit). They agree on every file
// a writer makes and on the format's white-space and skipping rules; they differ exactly where
// the editor's own rules say so.
#include "common/object_file.h"
#include "facetor/object_io.h"
#include "facetor/object_model.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Rgba = std::array<float, 4>;
using Point = std::array<int, 3>;

const Rgba RED{1, 0, 0, 1};
const Rgba GREEN{0, 1, 0, 1};
const Rgba BLUE{0, 0, 1, 0.5f};
const Rgba BLACK{0, 0, 0, 1};  // the editor's colour 0

// One polygon as a reader makes it: its colour (none: the loader sets no material before
// it), its texture name, whether the editor holds it as colour-only, its points.
struct Face {
    std::optional<Rgba> colour;
    std::string texture;
    bool colour_only = false;
    std::vector<Point> points;
    bool operator==(const Face&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Face& f)
{
    os << "{colour ";
    if (f.colour)
        os << (*f.colour)[0] << ' ' << (*f.colour)[1] << ' ' << (*f.colour)[2] << ' '
           << (*f.colour)[3];
    else os << "none";
    os << ", texture '" << f.texture << "'" << (f.colour_only ? ", colour-only" : "") << ", "
       << f.points.size() << " points:";
    for (const Point& p : f.points) os << ' ' << p[0] << ',' << p[1] << ',' << p[2];
    return os << '}';
}

// The polygons the object loader draws: one per "Points:" section, in the material current
// then (the last colour line read, in any block before), textured by its own block's line.
class DrawnFaces : public ObjectBlockVisitor {
public:
    std::vector<Face> faces;

    void block_begin(const std::string&) override { texture_.clear(); }
    void colour(const std::array<float, 4>& rgba) override { material_ = rgba; }
    void texture(const std::string& file_name) override { texture_ = file_name; }
    void points_begin(int) override { faces.push_back(Face{material_, texture_, false, {}}); }
    void point(int p, int q, int r) override { faces.back().points.push_back({p, q, r}); }

private:
    std::optional<Rgba> material_;
    std::string texture_;
};

std::vector<Face> loader_read(const std::string& text)
{
    TextScanner scanner(text);
    DrawnFaces drawn;
    read_object_blocks(scanner, drawn);
    return drawn.faces;
}

const std::string NAME_AT_LIMIT(OBJECT_WORD_MAX, 'n');
const std::string LONG_NAME(OBJECT_WORD_MAX + 9, 't');

// Names the editor finds in its texture table without reading an image; the cut long name is
// there too, so that only the editor's refusal keeps it from being used.
const std::string KNOWN_TEXTURES[] = {"bois.rgb", "herbe.rgb", NAME_AT_LIMIT,
                                      LONG_NAME.substr(0, OBJECT_WORD_MAX)};

std::vector<Face> editor_read(const std::string& text)
{
    using namespace facetor;
    object_model = ObjectModel{};
    for (const std::string& name : KNOWN_TEXTURES)
        object_model.texture_table[static_cast<std::size_t>(object_model.texture_count++)].name =
            name;
    testing::internal::CaptureStderr();
    import_object_text(text);
    testing::internal::GetCapturedStderr();
    std::vector<Face> faces;
    for (const Polygon* p = first_polygon(); p; p = next_polygon(p)) {
        const ColourEntry& c = object_model.colour_table[static_cast<std::size_t>(p->colour)];
        Face face{Rgba{c.r, c.g, c.b, c.a}, "", p->colour_only, {}};
        if (p->texture >= 0)
            face.texture = object_model.texture_table[static_cast<std::size_t>(p->texture)].name;
        for (const PolygonPoint& pt : p->points) face.points.push_back({pt.x, pt.y, pt.z});
        faces.push_back(face);
    }
    object_model = ObjectModel{};
    return faces;
}

std::string editor_file()
{
    ObjectPolygon quad{RED, "bois.rgb", false, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}};
    ObjectPolygon triangle{BLUE, "", false, {{-5, 3, 0}, {5, 3, 0}, {0, 3, 8}}};
    return format_object_file({quad, triangle});
}

struct ReadersCase {
    const char* name;
    std::string text;
    std::vector<Face> loader;
    // None: the editor reads the file exactly as the loader does.
    std::optional<std::vector<Face>> editor;
};

const ReadersCase CASES[] = {
    // Agreement: the format's own rules.
    {"written_by_the_writer",
     editor_file(),
     {{RED, "bois.rgb", false, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}},
      {BLUE, "", false, {{-5, 3, 0}, {5, 3, 0}, {0, 3, 8}}}},
     std::nullopt},
    {"any_white_space_separates_crlf_and_no_last_line_end",
     "POLY:\r\nColor:\t1 0\r\n0 1 Size:\n\n3\r\nPoints:   1 2 3\t4 5 6\r\n7\n8 9",
     {{RED, "", false, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}},
     std::nullopt},
    {"unknown_words_and_run_together_keywords_are_skipped",
     "POLY: Normal: 0 0 1 Color:1 Color: 0 1 0 1 Size: 3 Points: 1 1 1 2 2 2 3 3 3",
     {{GREEN, "", false, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}}},
     std::nullopt},
    {"the_last_colour_line_before_the_size_counts",
     "POLY: Color: 0 1 0 1 Color: 1 0 0 1 Size: 3 Points: 0 0 0 1 0 0 0 1 0",
     {{RED, "", false, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}},
     std::nullopt},
    {"size_zero_then_the_next_block",
     "POLY: Color: 0 1 0 1 Size: 0 Points:\nPOLY: Color: 1 0 0 1 Size: 3 Points: 1 2 3 4 5 6 7 8 9",
     {{GREEN, "", false, {}}, {RED, "", false, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}},
     std::nullopt},
    {"a_texture_name_at_the_word_limit_is_whole",
     "POLY: Color: 1 0 0 1 Texture: " + NAME_AT_LIMIT + " Size: 3 Points: 1 2 3 4 5 6 7 8 9",
     {{RED, NAME_AT_LIMIT, false, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}},
     std::nullopt},

    // Differences: the editor's rules.
    {"a_texture_line_alone_sets_the_mark_and_the_editor_colours_it_0",
     "POLY: Texture: herbe.rgb Size: 3 Points: 1 2 3 4 5 6 7 8 9",
     {{std::nullopt, "herbe.rgb", false, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}},
     std::vector<Face>{{BLACK, "herbe.rgb", false, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}}},
    {"empty_file_is_one_colour_only_polygon_in_the_editor",
     "",
     {},
     std::vector<Face>{{BLACK, "", true, {}}}},
    {"a_block_without_colour_keeps_the_material_but_gets_editor_colour_0",
     "POLY: Color: 1 0 0 1 Size: 3 Points: 1 1 1 2 2 2 3 3 3\n"
     "POLY: Texture: bois.rgb Size: 3 Points: 4 4 4 5 5 5 6 6 6",
     {{RED, "", false, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}},
      {RED, "bois.rgb", false, {{4, 4, 4}, {5, 5, 5}, {6, 6, 6}}}},
     std::vector<Face>{{RED, "", false, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}},
                       {BLACK, "bois.rgb", false, {{4, 4, 4}, {5, 5, 5}, {6, 6, 6}}}}},
    // The editor's colour-only block takes no points: they become the next words, the
    // first of them the next block's header word.
    {"a_block_not_headed_poly_is_drawn_but_colour_only_in_the_editor",
     "SHAPE: Color: 1 0 0 1 Size: 3 Points: 1 2 3 4 5 6 7 8 9",
     {{RED, "", false, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}},
     std::vector<Face>{{RED, "", true, {}}, {BLACK, "", true, {}}}},
    {"a_cut_short_block_stops_in_the_loader_and_repeats_in_the_editor",
     "POLY: Color: 0 0 1 0.5 Size: 4 Points: 1 2 3 4 5 6",
     {{BLUE, "", false, {{1, 2, 3}, {4, 5, 6}}}},
     std::vector<Face>{{BLUE, "", false, {{1, 2, 3}, {4, 5, 6}, {4, 5, 6}, {4, 5, 6}}}}},
    {"an_overlong_texture_name_is_cut_by_the_loader_and_refused_by_the_editor",
     "POLY: Color: 1 0 0 1 Texture: " + LONG_NAME + " Size: 3 Points: 1 2 3 4 5 6 7 8 9",
     {{RED, LONG_NAME.substr(0, OBJECT_WORD_MAX), false, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}},
     std::vector<Face>{{RED, "", false, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}}},
};

class ObjectReaders : public testing::TestWithParam<ReadersCase> {};

TEST_P(ObjectReaders, AgreeOrDifferAsTheirRulesSay)
{
    const ReadersCase& c = GetParam();
    const std::vector<Face> loader = loader_read(c.text);
    const std::vector<Face> editor = editor_read(c.text);
    EXPECT_EQ(loader, c.loader);
    EXPECT_EQ(editor, c.editor.value_or(c.loader));
}

INSTANTIATE_TEST_SUITE_P(Cases, ObjectReaders, testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
