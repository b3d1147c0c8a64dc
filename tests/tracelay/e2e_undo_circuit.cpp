// Undo and redo through Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y as X sends them, and the recovery file
// Escape leaves when the circuit has changes not saved.
#include "common/circuit_file.h"
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the real editor through X key events and checks three things it leaves behind: console
// lines, exit status and the recovery file under the test's own state folder. Each test lays a
// section, moves back and forth in the history, then ends the editor with unsaved work, by Escape
// or by a window-manager close. The file is compared with format_circuit_file's output, so a
// change of circuit format moves both sides together.
const std::string WINDOW = "^Korvex - Editeur de circuit -$";

TEST(TracelayUndo, CtrlZTakesBackASectionAndEscapeKeepsTheWork)
{
    TempDir dir;
    const std::string recovery = dir.file(".state/korvex/tracelay-recovery.cir");
    {
        // The inner scope ends this editor before the second one starts on the same folder.
        Program p(TRACELAY_BIN, {}, dir.path());
        const std::string wid = p.wait_window(WINDOW);
        ASSERT_FALSE(wid.empty());
        // Straight on, then a turn to the left, taken back, put again and taken back again.
        p.keys(wid, {"Up", "Left", "ctrl+z"});
        ASSERT_TRUE(p.wait_stdout("Annul\351 : pose d'une section.\n"));
        // Ctrl+Y uses up the only step to redo, so Ctrl+Shift+Z finds none; the last Ctrl+Z takes
        // the turn back again, leaving one section.
        p.keys(wid, {"ctrl+y", "ctrl+shift+z", "ctrl+z"});
        ASSERT_TRUE(p.wait_stdout("Rien \340 r\351tablir.\n"));
        p.keys(wid, {"Escape"});
        EXPECT_EQ(p.wait_exit(), 0);
        const std::string out = p.stdout_bytes();
        EXPECT_NE(out.find("Annul\351 : pose d'une section.\n"
                           "R\351tabli : pose d'une section.\n"
                           "Rien \340 r\351tablir.\n"
                           "Annul\351 : pose d'une section.\n"
                           "Travail non enregistr\351 sauv\351 dans " +
                           recovery + "\n"),
                  std::string::npos)
            << out;
        // One section heading 0 and no objects: the turn that was taken back is not in the file.
        EXPECT_EQ(dir.read(".state/korvex/tracelay-recovery.cir"),
                  format_circuit_file({{{{99, 50, 74}, {100, 50, -74}, 0}}, {}}));
    }

    // The next start tells of it; with nothing changed, Escape writes nothing.
    Program p(TRACELAY_BIN, {}, dir.path());
    const std::string wid = p.wait_window(WINDOW);
    ASSERT_FALSE(wid.empty());
    const std::string found = "Un circuit non enregistr\351 a \351t\351 sauv\351 dans " + recovery +
                              " (menu Fichier, Importer).\n";
    ASSERT_TRUE(p.wait_stdout(found));
    // Written only after the notice has been seen, so any write by Escape would replace "ancien"
    // and show below.
    dir.write(".state/korvex/tracelay-recovery.cir", "ancien");
    // "o" changes the track width, which is no step to undo.
    p.keys(wid, {"o", "ctrl+z"});
    ASSERT_TRUE(p.wait_stdout("Rien \340 annuler.\n"));
    p.keys(wid, {"Escape"});
    EXPECT_EQ(p.wait_exit(), 0);
    const std::string out = p.stdout_bytes();
    EXPECT_NE(out.find("\n\n" + found), std::string::npos) << out;  // right after the banner
    EXPECT_EQ(out.find("Travail non enregistr"), std::string::npos);
    EXPECT_EQ(dir.read(".state/korvex/tracelay-recovery.cir"), "ancien");
}

TEST(TracelayUndo, ClosingTheWindowFromItsFrameKeepsTheWorkToo)
{
    TempDir dir;
    Program p(TRACELAY_BIN, {}, dir.path());
    const std::string wid = p.wait_window(WINDOW);
    ASSERT_FALSE(wid.empty());
    p.keys(wid, {"Up", "ctrl+z", "ctrl+y"});
    // Waiting for the redo line makes sure the keys were handled before the close request, which
    // does not come through the keyboard.
    ASSERT_TRUE(p.wait_stdout("R\351tabli : pose d'une section.\n"));
    ASSERT_EQ(run_command(std::string("python3 ") + SOURCE_DIR +
                          "/tests/facetor/send_wm_delete.py " + wid),
              0);
    EXPECT_EQ(p.wait_exit(), 0);
    EXPECT_NE(p.stdout_bytes().find("Travail non enregistr\351 sauv\351 dans "), std::string::npos);
    EXPECT_EQ(dir.read(".state/korvex/tracelay-recovery.cir"),
              format_circuit_file({{{{99, 50, 74}, {100, 50, -74}, 0}}, {}}));
}

}  // namespace
