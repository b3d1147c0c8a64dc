// Undo and redo through Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y as X sends them, and the recovery file
// ESC leaves when the object has changes not exported.
#include "tests/facetor/ui_e2e.h"

using namespace facetor_e2e;

namespace {

constexpr std::uint32_t RED = 0xFF0000;

// The fixture without its first block: what deleting its first polygon leaves.
std::string without_first_block(const std::string& object)
{
    // Skips both newlines of the first blank line, so "a\n\nb" gives "b"; the text must contain a
    // blank line.
    return object.substr(object.find("\n\n") + 2);
}

// Two runs share one directory: the first leaves a recovery file, and the second has to announce
// it at start.
TEST(FacetorUndo, CtrlZBringsBackTheDeletedPolygonAndEscapeKeepsTheWork)
{
    TempDir dir;
    dir.write("trois_faces.ogl", fixture("trois_faces.ogl"));
    dir.write("damier.rgb", half_green_half_yellow_sgi());
    // The editor's messages quote this full path, while dir.read takes the same file relative to
    // the directory.
    const std::string recovery = dir.file(".state/korvex/facetor-recovery.ogl");
    {
        // The block ends this run before the second starts; the directory outlives both, and so
        // does the recovery file.
        Program editor(FACETOR_BIN, {"trois_faces.ogl"}, dir.path());
        const std::string wid = editor.wait_window("^Facetor$");
        ASSERT_FALSE(wid.empty());
        // The name is printed at the end of reading, so the keys below reach a loaded object.
        ASSERT_TRUE(editor.wait_stdout("'trois_faces.ogl'"));

        // The red square goes, and comes back.
        editor.keys(wid, {"Tab", "Delete"});
        const Screenshot gone =
            editor_screenshot(wid, dir.file("gone.png"), [](const Screenshot& s) {
                return near_colour(s.pixel(408, 200), LAVENDER);
            });
        EXPECT_TRUE(near_colour(gone.pixel(408, 200), LAVENDER));
        editor.keys(wid, {"ctrl+z"});
        // \351 is é and \340 is à as single Latin-1 bytes; the output is compared byte for byte,
        // not as UTF-8.
        ASSERT_TRUE(editor.wait_stdout("Annul\351 : suppression du polygone.\n"));
        const Screenshot back =
            editor_screenshot(wid, dir.file("back.png"), [](const Screenshot& s) {
                return near_colour(s.pixel(408, 200), RED, 20);
            });
        EXPECT_TRUE(near_colour(back.pixel(408, 200), RED, 20));

        // Redo deletes the square again, undo restores it, Ctrl+Y deletes it once more, and the
        // last Ctrl+Y finds nothing to redo. The object thus ends changed, which Escape needs in
        // order to save anything.
        editor.keys(wid, {"ctrl+shift+z", "ctrl+z", "ctrl+y", "ctrl+y"});
        ASSERT_TRUE(editor.wait_stdout("Rien \340 r\351tablir.\n"));
        editor.keys(wid, {"Escape"});
        EXPECT_EQ(editor.wait_exit(), 0);
        EXPECT_EQ(editor.stdout_bytes(),
                  std::string(BANNER) +
                      "Fin de lecture du fichier de donn\351es 'trois_faces.ogl'.\n\n"
                      "Annul\351 : suppression du polygone.\n"
                      "R\351tabli : suppression du polygone.\n"
                      "Annul\351 : suppression du polygone.\n"
                      "R\351tabli : suppression du polygone.\n"
                      "Rien \340 r\351tablir.\n"
                      "Travail non enregistr\351 sauv\351 dans " +
                      recovery + "\n");
        EXPECT_EQ(dir.read(".state/korvex/facetor-recovery.ogl"),
                  without_first_block(fixture("trois_faces.ogl")));
    }

    // The next start tells of it; a change undone leaves nothing unsaved, and nothing is written.
    Program editor(FACETOR_BIN, {"trois_faces.ogl"}, dir.path());
    const std::string wid = editor.wait_window("^Facetor$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(editor.wait_stdout("'trois_faces.ogl'"));
    // Replaced only after loading, when the start message is already out; any write on exit would
    // show as a change to this text.
    dir.write(".state/korvex/facetor-recovery.ogl", "ancien");
    editor.keys(wid, {"Right", "ctrl+z"});
    ASSERT_TRUE(editor.wait_stdout("Annul\351 : d\351placement de l'objet.\n"));
    editor.keys(wid, {"Escape"});
    EXPECT_EQ(editor.wait_exit(), 0);
    // The recovery notice precedes the reading message, and no saving line follows the undo.
    EXPECT_EQ(editor.stdout_bytes(), std::string(BANNER) +
                                         "Un objet non export\351 a \351t\351 sauv\351 dans " +
                                         recovery +
                                         " (menu Objet, Importer...).\n"
                                         "Fin de lecture du fichier de donn\351es "
                                         "'trois_faces.ogl'.\n\n"
                                         "Annul\351 : d\351placement de l'objet.\n");
    EXPECT_EQ(dir.read(".state/korvex/facetor-recovery.ogl"), "ancien");
}

}  // namespace
