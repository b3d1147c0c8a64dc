// The editor driven through its real pop-up menus: keys then "Exporter...", the colour window
// from "Créer une nouvelle couleur...", "Importer..." and "Quitter".
#include "tests/facetor/ui_e2e.h"

#include <thread>

using namespace facetor_e2e;

namespace {

// Main menu rows, and the rows of the sub-menus used here.
constexpr int ROW_OBJECT = 0;
constexpr int ROW_TOOLS = 2;
constexpr int ROW_QUIT = 3;
constexpr int ROW_IMPORT = 1;
constexpr int ROW_EXPORT = 2;
constexpr int ROW_NEW_COLOUR = 1;
constexpr int ROW_OK = 0;

// Right-clicks in the edit window, away from the palette, and chooses `row` of the main
// menu, or `sub_row` of the sub-menu that `row` opens.
bool choose(const std::string& wid, int row, int sub_row = -1)
{
    click_in_window(wid, 400, 300, 3);
    const std::string menu = wait_menu(1);
    if (menu.empty()) return false;
    if (sub_row < 0) {
        choose_menu_row(menu, row);
        return true;
    }
    hover_menu_row(menu, row);
    const std::string sub = wait_menu(2);
    if (sub.empty()) return false;
    choose_menu_row(sub, sub_row);
    return true;
}

void start_with_fixture(TempDir& dir)
{
    dir.write("trois_faces.ogl", fixture("trois_faces.ogl"));
    dir.write("damier.rgb", half_green_half_yellow_sgi());
}

bool wait_gone(const std::string& name_regex)
{
    for (int i = 0; i < 50; ++i) {
        const std::string ids =
            command_output("xdotool search --onlyvisible --name '" + name_regex + "' 2>/dev/null");
        if (ids.empty()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

TEST(FacetorMenus, KeysThenExportWritesTheEditedObject)
{
    TempDir dir;
    start_with_fixture(dir);
    Program editor(FACETOR_BIN, {"trois_faces.ogl"}, dir.path());
    const std::string wid = editor.wait_window("^Facetor$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(editor.wait_stdout("Fin de lecture"));

    editor.keys(wid, {
                         "Tab", "space",    // point 0 of the red square
                         "Left", "Prior",   // point mode: x + 1, z + 1
                         "Tab", "Up",       // point 1: y - 1
                         "space", "Right",  // polygon mode: every x + 1
                         "Tab", "Delete",   // the triangle goes; the textured square is selected
                         "twosuperior",     // back to the red square
                         "Insert", "Down",  // a copy stays behind as the square moves by y + 1
                         "BackSpace",       // next palette colour: the light blue
                         "d",               // the points shift by one
                     });

    ASSERT_TRUE(choose(wid, ROW_OBJECT, ROW_EXPORT));
    ASSERT_TRUE(editor.wait_stdout("Entrez le nom du fichier: "));
    EXPECT_NE(editor.stdout_bytes().find(
                  "\n  - Exporter l'objet courant dans un fichier de donn\351es... -\n"
                  "Entrez le nom du fichier: "),
              std::string::npos);
    editor.write_stdin("sortie.ogl\n");
    ASSERT_TRUE(editor.wait_stdout("Fichier de donn\351es 'sortie.ogl' sauvegard\351.\n\n"));

    EXPECT_EQ(dir.read("sortie.ogl"), "POLY:\n"
                                      "Color: 0.000000 0.500000 1.000000 1.000000\n"
                                      "Size: 4\n"
                                      "Points:\n"
                                      " 11\t\t0\t\t0\n"
                                      " 11\t\t1\t\t10\n"
                                      " 1\t\t1\t\t10\n"
                                      " 2\t\t1\t\t1\n"
                                      "\n"
                                      "POLY:\n"
                                      "Color: 1.000000 1.000000 1.000000 1.000000\n"
                                      "Texture: damier.rgb\n"
                                      "Size: 4\n"
                                      "Points:\n"
                                      " 5\t\t0\t\t-20\n"
                                      " 15\t\t0\t\t-20\n"
                                      " 15\t\t0\t\t-10\n"
                                      " 5\t\t0\t\t-10\n"
                                      "\n"
                                      "POLY:\n"
                                      "Color: 1.000000 0.000000 0.000000 1.000000\n"
                                      "Size: 4\n"
                                      "Points:\n"
                                      " 2\t\t0\t\t1\n"
                                      " 11\t\t-1\t\t0\n"
                                      " 11\t\t0\t\t10\n"
                                      " 1\t\t0\t\t10\n"
                                      "\n");

    editor.keys(wid, {"Escape"});
    EXPECT_EQ(editor.wait_exit(), 0);
}

TEST(FacetorMenus, NewColourComposedInTheColourWindowJoinsThePalette)
{
    TempDir dir;
    start_with_fixture(dir);
    Program editor(FACETOR_BIN, {"trois_faces.ogl"}, dir.path());
    const std::string wid = editor.wait_window("^Facetor$");
    ASSERT_FALSE(wid.empty());

    ASSERT_TRUE(choose(wid, ROW_TOOLS, ROW_NEW_COLOUR));
    const std::string colours = editor.wait_window("^Palette de couleurs$");
    ASSERT_FALSE(colours.empty());
    const WindowGeometry g = window_geometry(colours);
    EXPECT_EQ(g.width, 150);
    EXPECT_EQ(g.height, 200);

    // Nothing was selected: black. Red up by 25 steps, then green by 10.
    std::vector<std::string> keys(25, "Prior");
    keys.push_back("v");
    keys.insert(keys.end(), 10, "Prior");
    editor.keys(colours, keys);
    // ESC in the colour window does nothing.
    editor.keys(colours, {"Escape"});
    EXPECT_TRUE(editor.running());

    // Gauge 0 (red) is filled to half: red below its middle, grey above. Window y from the
    // top: the gauges span 130 .. 190, their middle at 160.
    const auto red_half = [](const Screenshot& s) {
        return channel(s.pixel(25, 175), 16) > 200 && channel(s.pixel(25, 175), 8) < 60;
    };
    const Screenshot shot = wait_screenshot(colours, dir.file("colours.png"), red_half);
    ASSERT_TRUE(shot.valid());
    EXPECT_TRUE(near_colour(shot.pixel(140, 5), LAVENDER));
    EXPECT_GT(channel(shot.pixel(25, 175), 16), 200);
    EXPECT_LT(channel(shot.pixel(25, 175), 8), 60);
    EXPECT_LT(channel(shot.pixel(25, 140), 16), 120);

    click_in_window(colours, 75, 100, 3);
    const std::string menu = wait_menu(1);
    ASSERT_FALSE(menu.empty());
    choose_menu_row(menu, ROW_OK);
    EXPECT_TRUE(wait_gone("^Palette de couleurs$"));

    // The red square takes the new colour after the light blue: two BACKSPACEs.
    editor.keys(wid, {"Tab", "BackSpace", "BackSpace"});
    ASSERT_TRUE(choose(wid, ROW_OBJECT, ROW_EXPORT));
    ASSERT_TRUE(editor.wait_stdout("Entrez le nom du fichier: "));
    editor.write_stdin("couleur.ogl\n");
    ASSERT_TRUE(editor.wait_stdout("sauvegard"));
    const std::string exported = dir.read("couleur.ogl");
    EXPECT_EQ(exported.rfind("POLY:\nColor: 0.500000 0.200000 0.000000 1.000000\nSize: 4\n", 0), 0u)
        << exported;

    editor.keys(wid, {"Escape"});
    EXPECT_EQ(editor.wait_exit(), 0);
}

TEST(FacetorMenus, ClosingTheColourWindowFromItsFrameKeepsTheEditorRunning)
{
    TempDir dir;
    Program editor(FACETOR_BIN, {}, dir.path());
    const std::string wid = editor.wait_window("^Facetor$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(choose(wid, ROW_TOOLS, ROW_NEW_COLOUR));
    const std::string colours = editor.wait_window("^Palette de couleurs$");
    ASSERT_FALSE(colours.empty());

    ASSERT_EQ(run_command(std::string("python3 ") + SOURCE_DIR +
                          "/tests/facetor/send_wm_delete.py " + colours),
              0);
    EXPECT_TRUE(wait_gone("^Palette de couleurs$"));
    ASSERT_TRUE(editor.running());

    // The window opens again, and the editor still answers its keys.
    ASSERT_TRUE(choose(wid, ROW_TOOLS, ROW_NEW_COLOUR));
    EXPECT_FALSE(editor.wait_window("^Palette de couleurs$").empty());
    editor.keys(wid, {"F1"});
    EXPECT_TRUE(editor.wait_stdout("[ESC] .... Quitter le logiciel."));
    editor.keys(wid, {"Escape"});
    EXPECT_EQ(editor.wait_exit(), 0);
}

TEST(FacetorMenus, ImportThenQuit)
{
    TempDir dir;
    start_with_fixture(dir);
    Program editor(FACETOR_BIN, {}, dir.path());
    const std::string wid = editor.wait_window("^Facetor$");
    ASSERT_FALSE(wid.empty());

    ASSERT_TRUE(choose(wid, ROW_OBJECT, ROW_IMPORT));
    ASSERT_TRUE(editor.wait_stdout("Entrez le nom du fichier: "));
    EXPECT_NE(editor.stdout_bytes().find(
                  "\n  - Importer un objet \340 partir d'un fichier de donn\351es... -\n"),
              std::string::npos);
    editor.write_stdin("trois_faces.ogl\n");
    ASSERT_TRUE(
        editor.wait_stdout("Fin de lecture du fichier de donn\351es 'trois_faces.ogl'.\n\n"));
    const Screenshot shot =
        editor_screenshot(wid, dir.file("imported.png"), [](const Screenshot& s) {
            return near_colour(s.pixel(440, 360), 0x00FF00);
        });
    ASSERT_TRUE(shot.valid());
    EXPECT_TRUE(near_colour(shot.pixel(440, 360), 0x00FF00));

    ASSERT_TRUE(choose(wid, ROW_QUIT));
    EXPECT_EQ(editor.wait_exit(), 0);
}

}  // namespace
