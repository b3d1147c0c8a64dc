// The editor started for real on the test display, driven with X key events.
#include "tests/facetor/ui_e2e.h"

#include "facetor/help_text.h"

#include <fstream>
#include <iterator>
#include <thread>

using namespace facetor_e2e;

namespace {

TEST(FacetorEndToEnd, StartsWithTheObjectOfTheCommandLine)
{
    TempDir dir;
    dir.write("trois_faces.ogl", fixture("trois_faces.ogl"));
    dir.write("damier.rgb", half_green_half_yellow_sgi());
    Program editor(FACETOR_BIN, {"trois_faces.ogl"}, dir.path());
    const std::string wid = editor.wait_window("^Facetor$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(editor.wait_stdout("'trois_faces.ogl'"));
    EXPECT_EQ(editor.stdout_bytes(),
              std::string(BANNER) +
                  "Fin de lecture du fichier de donn\351es 'trois_faces.ogl'.\n\n");

    const Screenshot shot = editor_screenshot(wid, dir.file("start.png"));
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(shot.width, 700);
    EXPECT_EQ(shot.height, 480);
    EXPECT_TRUE(near_colour(shot.pixel(650, 440), LAVENDER));
    // The palette column: dark grey, a black and a white swatch in its first row, then the
    // file's red, light blue (white again is shared) and the texture tile.
    EXPECT_TRUE(near_colour(shot.pixel(30, 450), PALETTE_GREY));
    EXPECT_TRUE(near_colour(shot.pixel(15, 24), 0x000000, 20));
    EXPECT_GT(shot.pixel(43, 24) & 0xFF, 200u);
    EXPECT_GT(channel(shot.pixel(15, 56), 16), 200);  // red swatch
    // The object at the start view: the red square above-right of the centre, the blue
    // triangle to the left, the textured square below-right with its image's two halves.
    EXPECT_TRUE(near_colour(shot.pixel(408, 200), 0xFF0000, 20));
    const std::uint32_t triangle = shot.pixel(233, 260);
    EXPECT_LT(channel(triangle, 16), 40);
    EXPECT_GT(channel(triangle, 0), 200);
    EXPECT_TRUE(near_colour(shot.pixel(440, 360), 0x00FF00));
    EXPECT_TRUE(near_colour(shot.pixel(494, 360), 0xFFFF00));
    // The red axes cross at the centre.
    EXPECT_TRUE(near_colour(shot.pixel(349, 140), 0xFF0000, 40));

    editor.keys(wid, {"Escape"});
    EXPECT_EQ(editor.wait_exit(), 0);
}

// An object of more colours than the palette holds: the editor says how many polygons took
// colour 0 instead of theirs, once, before the end of the reading.
TEST(FacetorEndToEnd, AnObjectBeyondThePaletteIsToldOnOpening)
{
    TempDir dir;
    std::ifstream in(std::string(TEST_FIXTURES) + "/facetor/palette_overflow.ogl");
    dir.write("nuancier.ogl", std::string(std::istreambuf_iterator<char>(in), {}));
    Program editor(FACETOR_BIN, {"nuancier.ogl"}, dir.path());
    const std::string wid = editor.wait_window("^Facetor$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(editor.wait_stdout("'nuancier.ogl'.\n\n"));
    EXPECT_EQ(editor.stdout_bytes(),
              std::string(BANNER) +
                  "Palette pleine : 2 polygones ont perdu leur couleur (couleur 0 \340 la place), "
                  "la palette contient au plus 50 couleurs.\n"
                  "Fin de lecture du fichier de donn\351es 'nuancier.ogl'.\n\n");
    editor.keys(wid, {"Escape"});
    EXPECT_EQ(editor.wait_exit(), 0);
}

TEST(FacetorEndToEnd, F1PrintsTheHelpAndTheEditorGoesOn)
{
    TempDir dir;
    Program editor(FACETOR_BIN, {}, dir.path());
    const std::string wid = editor.wait_window("^Facetor$");
    ASSERT_FALSE(wid.empty());
    editor.keys(wid, {"F1"});
    ASSERT_TRUE(editor.wait_stdout("Quitter le logiciel.\n\n\n"));
    EXPECT_EQ(editor.stdout_bytes(), std::string(BANNER) + facetor::help_text());
    EXPECT_TRUE(editor.running());

    // An empty editor shows the axes on lavender and the two start swatches.
    const Screenshot shot = editor_screenshot(wid, dir.file("empty.png"));
    ASSERT_TRUE(shot.valid());
    EXPECT_TRUE(near_colour(shot.pixel(408, 200), LAVENDER));
    EXPECT_TRUE(near_colour(shot.pixel(15, 56), PALETTE_GREY));  // no third swatch

    editor.keys(wid, {"Escape"});
    EXPECT_EQ(editor.wait_exit(), 0);
}

TEST(FacetorEndToEnd, MissingFileOnTheCommandLineLeavesTheEditorEmpty)
{
    TempDir dir;
    Program editor(FACETOR_BIN, {"absent.ogl"}, dir.path());
    const std::string wid = editor.wait_window("^Facetor$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(editor.wait_stdout("absent.ogl"));
    EXPECT_EQ(editor.stdout_bytes(),
              std::string(BANNER) + "Impossible d'ouvrir le fichier absent.ogl !\n");
    // Keys on an empty object do nothing harmful: the help key after them still answers.
    editor.keys(wid,
                {"Tab", "twosuperior", "space", "Delete", "BackSpace", "Left", "Insert", "F1"});
    EXPECT_TRUE(editor.wait_stdout("[ESC] .... Quitter le logiciel."));
    editor.keys(wid, {"Escape"});
    EXPECT_EQ(editor.wait_exit(), 0);
}

TEST(FacetorEndToEnd, PaletteKeepsItsPlaceAndSizeAndTakesTheKeys)
{
    TempDir dir;
    dir.write("trois_faces.ogl", fixture("trois_faces.ogl"));
    Program editor(FACETOR_BIN, {"trois_faces.ogl"}, dir.path());
    const std::string wid = editor.wait_window("^Facetor$");
    ASSERT_FALSE(wid.empty());
    // The palette is the edit window's only child, made just after it.
    std::string palette;
    wait_until([&] {
        const std::string children =
            command_output("xwininfo -children -id " + wid + " | awk '/^ +0x/ {print $1; exit}'");
        palette = children.substr(0, children.find('\n'));
        return !palette.empty() && window_geometry(palette).height == 480;
    });
    ASSERT_FALSE(palette.empty());
    const WindowGeometry g = window_geometry(palette);
    EXPECT_EQ(g.width, 60);
    EXPECT_EQ(g.height, 480);

    // A larger edit window: the picture fills it, the palette stays 60 x 480 at its left edge.
    run_command("xdotool windowsize " + wid + " 900 600");
    EXPECT_TRUE(wait_until([&] { return window_geometry(wid).width == 900; }));
    const WindowGeometry resized = window_geometry(wid);
    EXPECT_EQ(resized.width, 900);
    const WindowGeometry after = window_geometry(palette);
    EXPECT_EQ(after.x, resized.x);
    EXPECT_EQ(after.y, resized.y);
    EXPECT_EQ(after.width, 60);
    EXPECT_EQ(after.height, 480);
    const Screenshot shot =
        editor_screenshot(wid, dir.file("resized.png"), [](const Screenshot& s) {
            return near_colour(s.pixel(880, 580), LAVENDER) &&
                   near_colour(s.pixel(30, 560), LAVENDER);
        });
    ASSERT_TRUE(shot.valid());
    EXPECT_TRUE(near_colour(shot.pixel(880, 580), LAVENDER));
    EXPECT_TRUE(near_colour(shot.pixel(30, 560), LAVENDER));  // below the palette

    // F1 and ESC through the palette.
    editor.keys(palette, {"F1"});
    EXPECT_TRUE(editor.wait_stdout("[ESC] .... Quitter le logiciel."));
    editor.keys(palette, {"Escape"});
    EXPECT_EQ(editor.wait_exit(), 0);
}

}  // namespace
