// Importing object files into the edited object: the editor's own scanning of blocks, the
// palette and texture matching, and what cut-short or odd files turn into.
#include "facetor/object_io.h"
#include "facetor/object_model.h"

#include "tests/facetor/pure_io_support.h"

#include <array>
#include <string>
#include <vector>

namespace {

using namespace facetor;
using namespace facetor_test;

using Rgba = std::array<float, 4>;
// BLACK and WHITE are the colours a fresh palette starts with, as entries 0 and 1. A case that
// uses no other colour therefore expects a colour_count of 2, and its first new colour makes it 3.
const Rgba BLACK{0, 0, 0, 1};
const Rgba WHITE{1, 1, 1, 1};
const Rgba RED{1, 0, 0, 1};
const Rgba GREEN{0, 1, 0, 1};
const Rgba BLUE{0, 0, 1, 1};

// What one imported polygon must look like. The colour is held as a value, not as a palette index,
// so a case does not depend on the entry it landed in; the texture is a table index, with -1 for
// none.
struct Expected {
    Rgba colour;
    int texture;
    bool colour_only;
    Points points;
};

// One input text with the full state it must lead to. Both counts are table totals after the
// import, so colour_count includes the two start colours.
struct ImportCase {
    const char* name;
    std::string text;  // "$D" stands for the folder holding red.rgb and blue.rgb
    std::vector<Expected> polygons;
    int colour_count;
    int texture_count;
};

// Replaces each occurrence of `from`, scanning left to right. `from` must not be empty: an empty
// string is found at every position, so the loop would insert `to` without end.
std::string replace_all(std::string text, const std::string& from, const std::string& to)
{
    // Stepping over the inserted text keeps it from being searched again. Turning "\n" into "\r\n"
    // needs this: the new text contains "\n" itself, and the search would otherwise find the same
    // line end for ever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to), at += to.size();
    return text;
}

// Imports `text` from a real file, with the stdout messages kept out of the test log.
bool import_text(const ScratchDir& dir, const std::string& text, std::string* out = nullptr)
{
    // The importer takes a path, not a text, so the text goes through a file. Each call writes the
    // same name, which is enough because the import is over before the next call.
    const std::string path = dir.write("object.ogl", text);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool ok = import_object_file(path);
    // Both captures end before the result is returned. A caller's failing ASSERT can then leave no
    // capture open, which matters because googletest allows one capture per stream at a time.
    const std::string printed = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    if (out) *out = printed;
    return ok;
}

// Gives a test a fresh model and a folder holding one red and one blue image, so that texture
// lines in the imported text can name real files.
class ImportFixture : public FreshModel {
protected:
    void SetUp() override
    {
        // An override hides the base version and googletest calls just the most derived SetUp, so
        // the base has to be called by hand.
        FreshModel::SetUp();
        // The images are copied under short names because a texture name longer than
        // TEXTURE_NAME_MAX is refused: the folder's path and the file name have to fit in it
        // together.
        dir.write("red.rgb", read_bytes(fixture("red_256.rgb")));
        dir.write("blue.rgb", read_bytes(fixture("blue_2x2.rgb")));
    }

    ScratchDir dir;
};

// Adds the case parameter to the fixture. Tests that need the folder but no parameter use
// ImportFixture directly with TEST_F.
class Import : public ImportFixture, public testing::WithParamInterface<ImportCase> {};

TEST_P(Import, BuildsThePolygonsInFileOrder)
{
    const ImportCase& c = GetParam();
    // "$D" is filled in here and not in the table of cases, because the folder belongs to the
    // fixture object and does not exist yet when the table is built.
    ASSERT_TRUE(import_text(dir, replace_all(c.text, "$D", dir.path())));

    // This has to be an ASSERT: the loop indexes c.polygons by position and would run past its end
    // if the import gave more polygons than expected.
    ASSERT_EQ(object_model.polygon_list.size(), c.polygons.size());
    std::size_t i = 0;
    for (const Polygon& polygon : object_model.polygon_list) {
        const Expected& want = c.polygons[i++];
        SCOPED_TRACE("polygon " + std::to_string(i));
        // The index is checked before it is used to reach into colour_table. A colour that found
        // no room must show up as 0 here, not as the -1 that find_or_add_colour answers.
        ASSERT_GE(polygon.colour, 0);
        ASSERT_LT(polygon.colour, object_model.colour_count);
        const ColourEntry& got =
            object_model.colour_table[static_cast<std::size_t>(polygon.colour)];
        // The components are compared exactly, without a tolerance. The extra parentheses keep the
        // preprocessor from taking the commas inside the braces as separators between macro
        // arguments.
        EXPECT_EQ((Rgba{got.r, got.g, got.b, got.a}), want.colour);
        EXPECT_EQ(polygon.texture, want.texture);
        EXPECT_EQ(polygon.colour_only, want.colour_only);
        EXPECT_EQ(polygon.points, want.points);
    }
    EXPECT_EQ(object_model.colour_count, c.colour_count);
    EXPECT_EQ(object_model.texture_count, c.texture_count);
    EXPECT_EQ(object_model.selected_polygon, nullptr);
    EXPECT_EQ(object_model.selected_point, -1);
}

// The text ends with the last point's line end and one blank line. The case without a final line
// end cuts off exactly these two characters, so its file stops right after the last coordinate.
const std::string SQUARE = "POLY:\nColor: 1.000000 0.000000 0.000000 1.000000\nSize: 4\nPoints:\n"
                           " -10\t\t-10\t\t0\n -10\t\t10\t\t0\n 10\t\t10\t\t0\n 10\t\t-10\t\t0\n\n";
const Points SQUARE_POINTS{{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}, {10, -10, 0}};

// Some results follow from values that outlive their line or block. In cut_short_inside_a_line the
// file ends after 4 and 5, so the second point keeps the 3 of the first as its z, and the third
// repeats (4, 5, 3). In point_count_carried_over the second block has no size, so it takes the
// earlier 2, and having no points of its own it gets (4, 5, 6) twice. In colours_shared 1e0 reads
// as 1, so the last block finds the red entry again and the count stays at 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Import,
    testing::Values(
        ImportCase{"editor_square", SQUARE, {{RED, -1, false, SQUARE_POINTS}}, 3, 0},
        ImportCase{"no_final_line_end",
                   SQUARE.substr(0, SQUARE.size() - 2),
                   {{RED, -1, false, SQUARE_POINTS}},
                   3,
                   0},
        ImportCase{"crlf_line_ends",
                   replace_all(SQUARE, "\n", "\r\n"),
                   {{RED, -1, false, SQUARE_POINTS}},
                   3,
                   0},
        // Three colours, two of them the start colours: one new palette entry.
        ImportCase{"colours_shared",
                   "POLY: Color: 1 0 0 1 Size: 1 Points: 1 2 3\n"
                   "POLY: Color: 0 0 0 1 Size: 1 Points: 4 5 6\n"
                   "POLY: Color: 1.0 1.0 1.0 1.0 Size: 0 Points:\n"
                   "POLY: Color: 1e0 0 0 1 Size: 0 Points:\n",
                   {{RED, -1, false, {{1, 2, 3}}},
                    {BLACK, -1, false, {{4, 5, 6}}},
                    {WHITE, -1, false, {}},
                    {RED, -1, false, {}}},
                   3,
                   0},
        ImportCase{"several_colours_before_size",
                   "POLY: Color: 0 0 1 1 Color: 0 1 0 1 Size: 1 Points: 1 2 3",
                   {{GREEN, -1, false, {{1, 2, 3}}}},
                   4,
                   0},
        ImportCase{"colours_unclamped",
                   "POLY: Color: -0.5 2 1e1 .25 Size: 0 Points:",
                   {{{-0.5f, 2, 10, 0.25f}, -1, false, {}}},
                   3,
                   0},
        ImportCase{"no_colour_is_black",
                   "POLY: Texture: $D/red.rgb Size: 1 Points: 1 2 3",
                   {{BLACK, 0, false, {{1, 2, 3}}}},
                   2,
                   1},
        ImportCase{"unreadable_texture_keeps_colour",
                   "POLY: Color: 0 1 0 1 Texture: $D/missing.rgb Size: 1 Points: 1 2 3",
                   {{GREEN, -1, false, {{1, 2, 3}}}},
                   3,
                   0},
        ImportCase{"texture_read_once_by_name",
                   "POLY: Color: 1 1 1 1 Texture: $D/red.rgb Size: 0 Points:\n"
                   "POLY: Color: 1 1 1 1 Texture: $D/blue.rgb Size: 0 Points:\n"
                   "POLY: Color: 0 0 0 1 Texture: $D/red.rgb Size: 0 Points:\n",
                   {{WHITE, 0, false, {}}, {WHITE, 1, false, {}}, {BLACK, 0, false, {}}},
                   2,
                   2},
        ImportCase{"colour_only_block",
                   "SHAPE:\nColor: 0 0 1 1\nTexture: $D/red.rgb\nSize: 0\nPoints:\n\n" + SQUARE,
                   {{BLUE, 0, true, {}}, {RED, -1, false, SQUARE_POINTS}},
                   4,
                   1},
        // A colour-only block takes no points: its point lines are read as the next words.
        ImportCase{"colour_only_points_become_words",
                   "shape: Color: 0 0 1 1 Size: 1 Points: 5 6 7\n"
                   "POLY: Color: 1 1 1 1 Size: 1 Points: 1 2 3",
                   {{BLUE, -1, true, {}}, {WHITE, -1, true, {}}, {BLACK, -1, true, {}}},
                   3,
                   0},
        // With "Size:" first the loop stops at the colour; the texture line is the next word.
        ImportCase{"size_before_colour",
                   "POLY: Size: 1 Color: 1 0 0 1 Texture: $D/red.rgb Points: 1 2 3",
                   {{RED, -1, false, {}}, {BLACK, -1, true, {}}},
                   3,
                   0},
        ImportCase{"cut_short_repeats_last_point",
                   "POLY: Color: 1 1 1 1 Size: 4 Points: 1 2 3 4 5 6",
                   {{WHITE, -1, false, {{1, 2, 3}, {4, 5, 6}, {4, 5, 6}, {4, 5, 6}}}},
                   2,
                   0},
        ImportCase{"cut_short_before_any_point",
                   "POLY: Color: 1 1 1 1 Size: 2 Points:",
                   {{WHITE, -1, false, {{0, 0, 0}, {0, 0, 0}}}},
                   2,
                   0},
        ImportCase{"cut_short_inside_a_line",
                   "POLY: Color: 1 1 1 1 Size: 3 Points: 1 2 3 4 5",
                   {{WHITE, -1, false, {{1, 2, 3}, {4, 5, 3}, {4, 5, 3}}}},
                   2,
                   0},
        ImportCase{"short_block_before_the_next",
                   "POLY: Color: 1 1 1 1 Size: 3 Points: 1 2 3\n\n"
                   "POLY: Color: 0 0 0 1 Size: 1 Points: 7 8 9\n",
                   {{WHITE, -1, false, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}},
                    {BLACK, -1, false, {{7, 8, 9}}}},
                   2,
                   0},
        // A small damaged file: its one block still gets all of its 50 points.
        ImportCase{"small_file_cut_short_gets_its_full_count",
                   "POLY:\nColor: 1.000000 1.000000 1.000000 1.000000\nSize: 50\nPoints:\n"
                   " 1\t\t2\t\t3\n",
                   {{WHITE, -1, false, Points(50, PolygonPoint{1, 2, 3})}},
                   2,
                   0},
        // The point count is not reset between blocks.
        ImportCase{"point_count_carried_over",
                   "POLY: Color: 1 1 1 1 Size: 2 Points: 1 2 3 4 5 6\n"
                   "POLY: Color: 0 0 0 1 Points:",
                   {{WHITE, -1, false, {{1, 2, 3}, {4, 5, 6}}},
                    {BLACK, -1, false, {{4, 5, 6}, {4, 5, 6}}}},
                   2,
                   0},
        ImportCase{"empty_file", "", {{BLACK, -1, true, {}}}, 2, 0},
        ImportCase{"white_space_only", " \r\n\t\n", {{BLACK, -1, true, {}}}, 2, 0},
        // An overlong word is one word: its tail must not be taken for a keyword.
        ImportCase{"overlong_word_stays_one_word",
                   "POLY: Color: 1 1 1 1 " + std::string(60, 'x') + "Size: 9 Size: 1 Points: 1 2 3",
                   {{WHITE, -1, false, {{1, 2, 3}}}},
                   2,
                   0}),
    [](const auto& info) { return info.param.name; });

// The end message is compared byte by byte. \351 is the Latin-1 code of the accented e, so the
// same letter typed into a UTF-8 source would give two bytes and not match.
TEST_F(ImportFixture, PrintsTheEndMessageAndReturnsTrue)
{
    std::string printed;
    const std::string path = dir.write("obj.ogl", SQUARE);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(import_object_file(path));
    printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Fin de lecture du fichier de donn\351es '" + path + "'.\n\n");
}

TEST_F(ImportFixture, ImportReplacesTheObjectAndResetsTheSelection)
{
    // The selection points into a polygon that the import is about to drop, so it must be reset
    // with the list; kept as it was, it would refer to an object that is gone.
    make_polygon({{9, 9, 9}});
    object_model.selected_polygon = make_polygon({{8, 8, 8}});
    object_model.selected_point = 0;
    ASSERT_TRUE(import_text(dir, SQUARE));
    ASSERT_EQ(object_model.polygon_list.size(), 1u);
    EXPECT_EQ(object_model.polygon_list.front().points, SQUARE_POINTS);
    EXPECT_EQ(object_model.selected_polygon, nullptr);
    EXPECT_EQ(object_model.selected_point, -1);
}

TEST_F(ImportFixture, UnopenableFileKeepsTheObjectAndSelection)
{
    // A folder is a case of its own: on Linux, opening one for reading can succeed and just the
    // reads fail, so a successful open does not prove that there is a file to import.
    std::filesystem::create_directory(dir.file("folder.ogl"));
    for (const std::string& path : {dir.file("missing.ogl"), dir.file("folder.ogl")}) {
        SCOPED_TRACE(path);
        // Starts each path from the same two polygons. Without this the second round would add to
        // those of the first and the size check below would fail.
        object_model = ObjectModel{};
        make_polygon({{1, 2, 3}}, 1);
        // The selected polygon is the last one and the selected point is not 0, so the checks
        // below can tell a kept selection from one that was reset or moved to the start.
        object_model.selected_polygon = make_polygon({{4, 5, 6}, {7, 8, 9}});
        object_model.selected_point = 1;

        testing::internal::CaptureStdout();
        EXPECT_FALSE(import_object_file(path));
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Impossible d'ouvrir le fichier " + path + " !\n");

        ASSERT_EQ(object_model.polygon_list.size(), 2u);
        EXPECT_EQ(object_model.polygon_list.front().points, (Points{{1, 2, 3}}));
        EXPECT_EQ(object_model.selected_polygon, last_polygon());
        EXPECT_EQ(object_model.selected_point, 1);
    }
}

// The first import adds one colour as entry 2, finds white at 1 and loads two textures. The second
// must find all of them, so the totals stay at 3 and 2 while the polygons are replaced, not added.
TEST_F(ImportFixture, PaletteAndTexturesGrowOnlyOnce)
{
    const std::string text = "POLY: Color: 0.25 0.5 0.75 1 Texture: $D/red.rgb Size: 0 Points:\n"
                             "POLY: Color: 1 1 1 1 Texture: $D/blue.rgb Size: 0 Points:\n";
    const std::string file = replace_all(text, "$D", dir.path());
    ASSERT_TRUE(import_text(dir, file));
    ASSERT_EQ(object_model.colour_count, 3);
    ASSERT_EQ(object_model.texture_count, 2);
    ASSERT_TRUE(import_text(dir, file));
    EXPECT_EQ(object_model.colour_count, 3);
    EXPECT_EQ(object_model.texture_count, 2);
    EXPECT_EQ(object_model.polygon_list.size(), 2u);
    EXPECT_EQ(object_model.polygon_list.front().colour, 2);
    EXPECT_EQ(object_model.polygon_list.back().texture, 1);
}

TEST_F(ImportFixture, ColourThatNoLongerFitsBecomesColourZero)
{
    // Fills the 48 places left beside the start colours; the last round, i = 47, takes entry 49.
    // Reading "0.47" gives the same float as 47 / 100.0f, since both round to the nearest one, so
    // the exact comparison finds that entry even in a full palette.
    for (int i = 0; i < MAX_COLOURS - 2; ++i) find_or_add_colour(0.5f, 0.5f, i / 100.0f, 1);
    ASSERT_TRUE(import_text(dir, "POLY: Color: 0.5 0.5 0.47 1 Size: 0 Points:\n"
                                 "POLY: Color: 0.1 0.2 0.3 1 Size: 0 Points:\n"));
    EXPECT_EQ(object_model.polygon_list.front().colour, 49);
    EXPECT_EQ(object_model.polygon_list.back().colour, 0);
    EXPECT_EQ(object_model.colour_count, MAX_COLOURS);
}

// 50 greys of one polygon each, then white, a grey again, and a block whose first colour
// does not fit but whose last one does: 48 greys fit beside the start colours, 2 do not.
TEST_F(ImportFixture, PaletteOverflowKeepsColourZeroAndSaysHowManyPolygonsLostTheirs)
{
    // The counts below need the fresh palette of the fixture: just then does polygon i, for i from
    // 0 to 47, get entry i + 2.
    const std::string path = fixture("palette_overflow.ogl");
    const std::string end = "Fin de lecture du fichier de donn\351es '" + path + "'.\n\n";
    const std::string two_lost = "Palette pleine : 2 polygones ont perdu leur couleur (couleur 0 "
                                 "\340 la place), la palette contient au plus 50 couleurs.\n";
    // Both rounds must give the same numbers. A full palette still finds the 48 greys it holds, so
    // the same two polygons lose their colour again, and the count of losses starts anew with each
    // import.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);  // the second import finds the palette already full
        testing::internal::CaptureStdout();
        ASSERT_TRUE(import_object_file(path));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), two_lost + end);

        const std::vector<Polygon*> polygons = polygons_in_order();
        ASSERT_EQ(polygons.size(), 53u);
        for (int i = 0; i < 48; ++i) EXPECT_EQ(polygons[std::size_t(i)]->colour, i + 2) << i;
        // Polygons 48 and 49 are the two greys without a place, 50 is white at its start entry,
        // and 51 repeats the first grey, which sits at entry 2.
        EXPECT_EQ(polygons[48]->colour, 0);
        EXPECT_EQ(polygons[49]->colour, 0);
        EXPECT_EQ(polygons[50]->colour, 1);
        EXPECT_EQ(polygons[51]->colour, 2);
        EXPECT_EQ(polygons[52]->colour, 3) << "the block's last colour fits: nothing lost";
        EXPECT_EQ(object_model.colour_count, MAX_COLOURS);
    }

    // The palette is still full from the rounds above and does not hold this colour, so exactly
    // one polygon loses its colour and the message must switch to its singular wording.
    const std::string one = dir.write("one.ogl", "POLY: Color: 0.7 0.2 0.3 1 Size: 0 Points:\n");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(import_object_file(one));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Palette pleine : 1 polygone a perdu sa couleur (couleur 0 \340 la place), la "
              "palette contient au plus 50 couleurs.\n"
              "Fin de lecture du fichier de donn\351es '" +
                  one + "'.\n\n");
}

TEST_F(ImportFixture, FullTextureTableLeavesPolygonsUntextured)
{
    const std::string image = read_bytes(fixture("blue_2x2.rgb"));
    // The files have equal contents but different names. Entries are matched by name, so each file
    // takes a place of its own and the table fills up.
    for (int i = 0; i < MAX_TEXTURES; ++i) {
        const std::string name = dir.write("t" + std::to_string(i) + ".rgb", image);
        ASSERT_EQ(find_or_add_texture(name), i);
    }
    // The red image is readable, so the -1 of the first polygon comes from the full table alone.
    // The second block names an image already loaded and must still get its index, 7.
    ASSERT_TRUE(import_text(dir, replace_all("POLY: Color: 0 1 0 1 Texture: $D/red.rgb Size: 0 "
                                             "Points: POLY: Texture: $D/t7.rgb Size: 0 Points:",
                                             "$D", dir.path())));
    ASSERT_EQ(object_model.polygon_list.size(), 2u);
    EXPECT_EQ(object_model.polygon_list.front().texture, -1);
    EXPECT_EQ(object_model.polygon_list.front().colour, 2);
    EXPECT_EQ(object_model.polygon_list.back().texture, 7);
}

TEST_F(ImportFixture, OverlongTextureNameIsNotCutToAnotherFile)
{
    // The first 51 characters of the name in the file name a readable image of their own.
    std::string prefix = dir.path() + "/";
    // Pads the name to exactly TEXTURE_NAME_MAX characters. The folder's path with its slash has
    // to be shorter than that: the subtraction is unsigned, and a longer path would wrap it to a
    // huge length.
    prefix += std::string(TEXTURE_NAME_MAX - prefix.size(), 'a');
    ASSERT_EQ(prefix.size(), TEXTURE_NAME_MAX);
    dir.write(std::filesystem::path(prefix).filename().string(),
              read_bytes(fixture("blue_2x2.rgb")));

    // The name in the file is eight characters longer than the limit. An importer that cut it to
    // size would open the image just written and texture the polygon with the wrong picture.
    const std::string path = dir.write("long.ogl", "POLY: Color: 0 1 0 1 Texture: " + prefix +
                                                       "bbbb.rgb Size: 1 Points: 1 2 3");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(import_object_file(path));
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find(prefix), std::string::npos);

    ASSERT_EQ(object_model.polygon_list.size(), 1u);
    // Just the texture is lost. The colour and the point show that the long word was taken whole,
    // with no tail left over to disturb the reading of the size and the points.
    EXPECT_EQ(object_model.polygon_list.front().texture, -1);
    EXPECT_EQ(object_model.polygon_list.front().colour, 2);
    EXPECT_EQ(object_model.polygon_list.front().points, (Points{{1, 2, 3}}));
    EXPECT_EQ(object_model.texture_count, 0);
}

TEST_F(ImportFixture, HugeSizesInAShortFileStopAtTheRepeatLimit)
{
    // Sizes far beyond what a file holds would otherwise fill memory with repeated points. The
    // import therefore has a budget of repeats, import_repeat_limit, and a polygon may end up with
    // fewer points than its size asks for.
    struct Case {
        std::string text;
        std::size_t points_held;  // the points the file really holds
    };
    const Case cases[] = {
        {"POLY: Color: 1 1 1 1 Size: 2000000000 Points: 1 2 3", 1},
        {"POLY: Color: 1 1 1 1 Size: 2147483647 Points:", 0},
        // The limit holds for the whole import, not for each block.
        {"POLY: Color: 1 1 1 1 Size: 2000000000 Points:\nPOLY: Color: 1 1 1 1 Points:\n"
         "POLY: Color: 1 1 1 1 Points:\n",
         0},
        // Not cut short, but the points run out at the next block's header.
        {"POLY: Color: 1 1 1 1 Size: 2000000000 Points: 1 2 3\n\n"
         "POLY: Color: 0 0 0 1 Size: 1 Points: 7 8 9\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(import_text(dir, c.text));
        // The total over all polygons is checked, not one block. In the third case the later
        // blocks inherit the size of 2000000000, yet the sum stays at 0 + import_repeat_limit
        // because the blocks share one budget.
        std::size_t points = 0;
        for (const Polygon& polygon : object_model.polygon_list) points += polygon.points.size();
        EXPECT_EQ(points, c.points_held + import_settings.import_repeat_limit);
    }
    // The block after the short one is read as written.
    ASSERT_EQ(object_model.polygon_list.size(), 2u);
    // The model still holds the result of the last case in the list, so these checks depend on
    // that case staying last.
    EXPECT_EQ(object_model.polygon_list.front().points.front(), (PolygonPoint{1, 2, 3}));
    EXPECT_EQ(object_model.polygon_list.back().points, (Points{{7, 8, 9}}));
}

}  // namespace
