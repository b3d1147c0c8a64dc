// Undo and redo of the edited object through the real keys and menu commands, the runs of a
// held key, the history's bound, and the recovery file of unexported work.
#include "facetor/colour_editor.h"
#include "facetor/edit_history.h"
#include "facetor/edit_keys.h"
#include "facetor/edit_menu.h"
#include "facetor/object_io.h"
#include "facetor/recovery.h"
#include "tests/facetor/pure_io_support.h"
#include "tests/facetor/ui_objects.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

using namespace facetor;
using namespace facetor_test;
namespace fs = std::filesystem;

namespace {

// Drives the editor's undo history through its key callbacks and menu commands, and checks it by
// comparing whole states: seen() is taken before and after a change, and undo and redo must bring
// back exactly the one or the other. The fixture gives its tests a two-polygon object, a clock
// moved by hand that decides where a run of key presses ends, and a scratch working directory with
// its own state folder. Commands that ask for a name read standard input, so it is fed before they
// run. Later tests reach the history's memory bound and the recovery file.
const char OTHER_OBJECT[] = "POLY:\n"
                            "Color: 0.250000 0.500000 0.750000 1.000000\n"
                            "Size: 3\n"
                            "Points:\n"
                            " 1\t\t2\t\t3\n"
                            " 4\t\t5\t\t6\n"
                            " 7\t\t8\t\t9\n"
                            "\n";

// Everything an undo must bring back: the exported bytes, the palette, the texture table and
// the selection.
struct Seen {
    std::string exported;
    // The exported text has a colour line per polygon, so a colour that no polygon uses shows only
    // in this count.
    int colours = 0;
    int textures = 0;
    int polygon = -1;
    int point = -1;
    // ASSERT_NE and EXPECT_EQ both rest on this comparison: the compiler derives != from it, and a
    // field added to Seen is compared without further code.
    bool operator==(const Seen&) const = default;
};

// The selected polygon is noted by its index, which can still be compared when an undo has put the
// polygons at other addresses.
Seen seen()
{
    return {format_edited_object(), object_model.colour_count, object_model.texture_count,
            index_of(object_model.selected_polygon), object_model.selected_point};
}

// Found by gtest through the argument's namespace, so a failed comparison shows the exported text
// instead of raw bytes.
void PrintTo(const Seen& s, std::ostream* os)
{
    *os << "{colours " << s.colours << ", textures " << s.textures << ", selection " << s.polygon
        << "/" << s.point << ", exported:\n"
        << s.exported << "}";
}

class EditHistory : public testing::Test {
protected:
    void SetUp() override
    {
        old_cwd = fs::current_path();
        fs::current_path(dir.path());
        // The recovery file's path starts from this variable, so the tests write below the scratch
        // folder and not in the user's own state folder.
        setenv("XDG_STATE_HOME", dir.file("state").c_str(), 1);
        dir.write("autre.ogl", OTHER_OBJECT);
        dir.write("bleu.rgb", read_bytes(fixture("blue_2x2.rgb")));
        fresh();
    }
    // Two polygons of 3 and 4 points, the second white, one texture; a history of its own.
    void fresh()
    {
        reset_editor();
        // Time passes for the history only when a test adds to `now`. The lambda holds this
        // fixture's address, so it must not be called after the test object is gone.
        edit_history.clock = [this] { return now; };
        build_object({3, 4});
        polygon_at(1)->colour = 1;
        const unsigned char red[4] = {255, 0, 0, 255};
        add_plain_texture("rouge.rgb", red);
    }
    void TearDown() override
    {
        reset_editor();
        // Must come before `dir` is destroyed, which deletes the scratch folder; gtest calls
        // TearDown() before the fixture's destructor.
        fs::current_path(old_cwd);
    }

public:
    // Public because the lambdas of the change table call it through a plain EditHistory&, and a
    // test class derived from the fixture cannot reach a protected member that way.
    void feed_stdin(const std::string& text) const
    {
        // freopen puts the new file under the same stdin stream, so input left from an earlier
        // call is dropped. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(std::freopen(dir.write(".stdin", text).c_str(), "r", stdin), nullptr);
    }

protected:
    // Also used for its side effect alone: tests that ignore the result still keep the action's
    // messages out of the test output.
    template <typename F>
    static std::string printed(F action)
    {
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }

    // A press now, then time goes on by `ms`.
    void press(int special, int ms = 30)
    {
        on_special_key(special, 0, 0);
        // `ms` is thus the gap before the next press, not the time since the last one.
        now += ms;
    }

    std::int64_t now = 100000;
    ScratchDir dir;
    fs::path old_cwd;
};

struct Change {
    const char* name;
    int polygon;  // selection before the change
    int point;
    // Takes the fixture as an argument because the menu changes must feed standard input through
    // it.
    std::function<void(EditHistory&)> make;
    // The Latin-1 text that the undo and redo messages place between their opening words and the
    // final full stop.
    std::string label;
};

// Each change is undone, redone and undone again; the second undo shows that a redo leaves the
// step usable.
TEST_F(EditHistory, EveryChangeIsUndoneAndRedoneToTheSameBytesAndSelection)
{
    auto key = [](unsigned char k) { return [k](EditHistory&) { on_key(k, 0, 0); }; };
    auto special = [](int k) { return [k](EditHistory&) { on_special_key(k, 0, 0); }; };
    auto menu = [](int value, std::string typed) {
        return [value, typed](EditHistory& t) {
            t.feed_stdin(typed);
            testing::internal::CaptureStdout();
            edit_menu_command(value);
            testing::internal::GetCapturedStdout();
        };
    };
    // The selection decides what a key acts on: the same arrow or Delete key works on the object,
    // a polygon or a point. "colour to texture" starts from polygon 1 because its colour 1 is the
    // last of the palette, so the next one is the texture.
    const Change changes[] = {
        {"object moved", -1, -1, special(GLUT_KEY_LEFT), "d\351placement de l'objet"},
        {"polygon raised", 1, -1, special(GLUT_KEY_PAGE_UP), "d\351placement du polygone"},
        {"point moved", 1, 2, special(GLUT_KEY_UP), "d\351placement du point"},
        {"colour cycled", 0, -1, key(8), "changement de couleur du polygone"},
        {"colour to texture", 1, -1, key(8), "changement de couleur du polygone"},
        {"point deleted", 1, 3, key(127), "suppression du point"},
        {"polygon deleted", 0, -1, key(127), "suppression du polygone"},
        {"point doubled", 1, 0, special(GLUT_KEY_INSERT), "duplication du point"},
        {"polygon doubled", 0, -1, special(GLUT_KEY_INSERT), "duplication du polygone"},
        {"points shifted", 1, -1, key('d'), "d\351calage des points du polygone"},
        {"points reversed", 1, -1, key('r'), "inversion des points du polygone"},
        {"new object", 1, 2, menu(MENU_NEW, ""), "nouvel objet"},
        {"object imported", 1, -1, menu(MENU_IMPORT, "autre.ogl\n"), "import de l'objet autre.ogl"},
        {"texture imported", 0, -1, menu(MENU_IMPORT_TEXTURE, "bleu.rgb\n"),
         "import de la texture bleu.rgb"},
        {"colour made", -1, -1,
         [](EditHistory&) {
             colour_editor.edited_colour = {0.1f, 0.2f, 0.3f, 0.4f};
             accept_edited_colour();
         },
         "nouvelle couleur"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Starting anew for each row keeps one change's step from being the one that the next row
        // undoes.
        fresh();
        select(c.polygon, c.point);
        const Seen before = seen();
        c.make(*this);
        const Seen after = seen();
        // A change that did nothing would let all the comparisons below pass without testing the
        // history.
        ASSERT_NE(after, before);
        // An object read from a file is that file's: nothing of it is unsaved.
        const bool imported = c.label.starts_with("import de l'objet");
        EXPECT_EQ(edit_history.unsaved(), !imported);

        EXPECT_EQ(printed(undo_edit), "Annul\351 : " + c.label + ".\n");
        EXPECT_EQ(seen(), before);
        // The answer turns round after the undo: an ordinary change is back at the saved start,
        // while an undone import has left the file's object for one that no file holds.
        EXPECT_EQ(edit_history.unsaved(), imported);
        EXPECT_EQ(printed(redo_edit), "R\351tabli : " + c.label + ".\n");
        EXPECT_EQ(seen(), after);
        EXPECT_EQ(printed(undo_edit), "Annul\351 : " + c.label + ".\n");
        EXPECT_EQ(seen(), before);
    }
}

TEST_F(EditHistory, KeysThatChangeNothingMakeNoStep)
{
    select(1, 1);
    for (int k : {9, 32, 41, 61, 178}) on_key(static_cast<unsigned char>(k), 0, 0);
    on_special_key(GLUT_KEY_HOME, 0, 0);
    select(-1, -1);
    on_key(8, 0, 0);    // no polygon: no colour to change
    on_key('d', 0, 0);  // not in polygon mode
    EXPECT_EQ(printed(undo_edit), "Rien \340 annuler.\n");
    EXPECT_EQ(printed(redo_edit), "Rien \340 r\351tablir.\n");
    EXPECT_FALSE(edit_history.unsaved());
    // Read after the undo and redo above, so it also shows that those calls leave the generation
    // at 0 when they have no step to take.
    EXPECT_EQ(edit_history.generation(), 0u);
}

TEST_F(EditHistory, AHeldKeyIsOneStepUntilAnotherKeyAPauseOrAnotherSelection)
{
    select(1, 2);
    const Seen start = seen();
    for (int i = 0; i < 30; ++i) press(GLUT_KEY_LEFT);
    // Each press moves the point by 1, from 102 to 132: the 30 presses are one step, but none of
    // the movement is lost.
    EXPECT_EQ(polygon_at(1)->points[2].x, 102 + 30);
    EXPECT_EQ(edit_history.undo_count(), 1u);
    // Shift, Control and Alt come to the special-key callback alone: they are no other key.
    press(GLUT_KEY_SHIFT_L);
    press(GLUT_KEY_CTRL_L);
    press(GLUT_KEY_LEFT);
    EXPECT_EQ(edit_history.undo_count(), 1u);
    printed(undo_edit);
    EXPECT_EQ(seen(), start);
    printed(redo_edit);

    // An undo ends the run; so do another key, a pause of a second, another selection.
    press(GLUT_KEY_LEFT);
    // Only 30 ms lie between this press and the last, so it is the undo and redo, not a pause,
    // that make it a second step.
    EXPECT_EQ(edit_history.undo_count(), 2u);
    on_key(')', 0, 0);
    // The 1000 ms pass after this press, which is step 3 because of the ')' key; the next LEFT is
    // the one that finds the pause and becomes step 4.
    press(GLUT_KEY_LEFT, 1000);
    EXPECT_EQ(edit_history.undo_count(), 3u);
    press(GLUT_KEY_LEFT);
    EXPECT_EQ(edit_history.undo_count(), 4u);
    select(1, 3);
    press(GLUT_KEY_LEFT);
    EXPECT_EQ(edit_history.undo_count(), 5u);
    press(GLUT_KEY_RIGHT);
    EXPECT_EQ(edit_history.undo_count(), 6u);
    while (edit_history.undo_count() > 0) printed(undo_edit);
    // Point 2 is selected again too, although choosing point 3 made no step: each step brings back
    // the selection it was made with.
    EXPECT_EQ(seen(), start);
}

TEST_F(EditHistory, ANewChangeAfterAnUndoDropsTheRedoSteps)
{
    select(1, -1);
    on_key('r', 0, 0);
    on_key('d', 0, 0);
    printed(undo_edit);
    printed(undo_edit);
    EXPECT_EQ(edit_history.redo_count(), 2u);
    on_special_key(GLUT_KEY_INSERT, 0, 0);
    EXPECT_EQ(edit_history.redo_count(), 0u);
    const Seen after = seen();
    EXPECT_EQ(printed(redo_edit), "Rien \340 r\351tablir.\n");
    EXPECT_EQ(seen(), after);
}

TEST_F(EditHistory, CtrlShiftZAndCtrlYRedo)
{
    select(0, -1);
    on_key(127, 0, 0);
    // The second argument says whether Shift is held, which turns Ctrl+Z from undo into redo. The
    // result tells whether the key was taken, so a plain 'z' gives false.
    EXPECT_TRUE(history_key(KEY_CTRL_Z, false));
    EXPECT_EQ(object_model.polygon_list.size(), 2u);
    EXPECT_TRUE(history_key(KEY_CTRL_Z, true));
    EXPECT_EQ(object_model.polygon_list.size(), 1u);
    history_key(KEY_CTRL_Z, false);
    EXPECT_TRUE(history_key(KEY_CTRL_Y, false));
    EXPECT_EQ(object_model.polygon_list.size(), 1u);
    EXPECT_FALSE(history_key('z', false));
}

TEST_F(EditHistory, FailedImportsAndExportsAreNoStepsAndAnExportIsTheSavedState)
{
    feed_stdin("absent.ogl\n");
    printed([] { edit_menu_command(MENU_IMPORT); });
    feed_stdin("absent.rgb\n");
    testing::internal::CaptureStderr();
    printed([] { edit_menu_command(MENU_IMPORT_TEXTURE); });
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(edit_history.undo_count(), 0u);
    EXPECT_FALSE(edit_history.unsaved());

    select(0, -1);
    on_key('r', 0, 0);
    EXPECT_TRUE(edit_history.unsaved());
    // The folder does not exist, so the export fails and must leave the work marked as unsaved.
    feed_stdin("dossier/absent/objet.ogl\n");
    printed([] { edit_menu_command(MENU_EXPORT); });
    EXPECT_TRUE(edit_history.unsaved());
    feed_stdin("objet.ogl\n");
    printed([] { edit_menu_command(MENU_EXPORT); });
    EXPECT_FALSE(edit_history.unsaved());
    // Undoing never touches the file.
    const std::string file = read_bytes(dir.file("objet.ogl"));
    // The export marks one state in the history as saved and keeps the steps: undoing moves away
    // from that state, and redoing comes back to it.
    printed(undo_edit);
    EXPECT_TRUE(edit_history.unsaved());
    EXPECT_EQ(read_bytes(dir.file("objet.ogl")), file);
    printed(redo_edit);
    EXPECT_FALSE(edit_history.unsaved());
    // The imported object is the file's.
    feed_stdin("autre.ogl\n");
    printed([] { edit_menu_command(MENU_IMPORT); });
    EXPECT_FALSE(edit_history.unsaved());
}

TEST_F(EditHistory, HoldsAThousandStepsOfALargeObjectAndStaysUnderItsBound)
{
    testing::internal::CaptureStderr();  // its textures are not here
    import_object_text(read_bytes(SOURCE_DIR "/data/Objets/formula1.ogl"));
    testing::internal::GetCapturedStderr();
    // Makes sure the object really was read and is large; with a small one the memory check below
    // would prove little.
    ASSERT_GT(object_model.polygon_list.size(), 200u);
    select(3, -1);
    const Seen start = seen();
    for (int i = 0; i < 1000; ++i) {
        // Changing key at every press ends any run, so 1000 presses make 1000 steps though only 10
        // ms lie between them.
        on_key(i % 2 ? 'r' : 'd', 0, 0);
        now += 10;
    }
    EXPECT_EQ(edit_history.undo_count(), 1000u);
    // The bound is 67,108,864 bytes, so a thousand steps may take about 67 KB each on average.
    EXPECT_LT(edit_history.bytes(), std::size_t{64} << 20);
    while (edit_history.undo_count() > 0) printed(undo_edit);
    EXPECT_EQ(seen(), start);
}

TEST_F(EditHistory, AStepThatDoesNotFitDropsTheOldest)
{
    // One polygon of 400,000 points: a snapshot of about 4.8 MB.
    object_model = ObjectModel{};
    add_polygon(0, -1, false);
    object_model.polygon_list.back().points.resize(400000);
    select(0, -1);
    // states[i] is the state after i moves, with the untouched object at index 0.
    std::vector<Seen> states{seen()};
    for (int i = 0; i < 20; ++i) {
        // The clock stands still in this loop, so only the change of key keeps the moves from
        // joining into one step.
        on_special_key(i % 2 ? GLUT_KEY_UP : GLUT_KEY_LEFT, 0, 0);
        states.push_back(seen());
        EXPECT_LT(edit_history.bytes(), std::size_t{64} << 20);
    }
    const std::size_t kept = edit_history.undo_count();
    EXPECT_LT(kept, 20u);
    EXPECT_GT(kept, 5u);
    while (edit_history.undo_count() > 0) printed(undo_edit);
    // Undoing all that is left ends at the state before the oldest step kept: with 13 steps left
    // of 20, that is states[7].
    EXPECT_EQ(seen(), states[20 - kept]);
    EXPECT_EQ(printed(undo_edit), "Rien \340 annuler.\n");
}

TEST_F(EditHistory, RecoveryFileOnlyWithUnsavedWorkAndToldAtTheNextStart)
{
    // The test never makes these folders, so saving has to create them.
    const std::string path = dir.file("state") + "/korvex/facetor-recovery.ogl";
    EXPECT_EQ(printed(save_recovery_if_unsaved), "");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(printed(report_recovery), "");

    select(1, -1);
    on_key('r', 0, 0);
    EXPECT_EQ(printed(save_recovery_if_unsaved),
              "Travail non enregistr\351 sauv\351 dans " + path + "\n");
    // Written in the export format, which is why the message below can send the user to the import
    // command.
    EXPECT_EQ(read_bytes(path), format_edited_object());
    EXPECT_EQ(printed(report_recovery), "Un objet non export\351 a \351t\351 sauv\351 dans " +
                                            path + " (menu Objet, Importer...).\n");

    // Undone back to the start: nothing unsaved, nothing written.
    fs::remove(path);
    printed(undo_edit);
    EXPECT_EQ(printed(save_recovery_if_unsaved), "");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(EditHistory, ARecoveryFileThatCannotBeWrittenIsTold)
{
    // A plain file stands where the state folder should be, so no folder can be created below it.
    dir.write("plein", "un fichier, pas un dossier");
    setenv("XDG_STATE_HOME", dir.file("plein").c_str(), 1);
    select(1, -1);
    on_key('r', 0, 0);
    EXPECT_EQ(printed(save_recovery_if_unsaved),
              "Impossible d'\351crire le fichier de secours " + dir.file("plein") +
                  "/korvex/facetor-recovery.ogl : travail non enregistr\351 perdu.\n");
    // And ESC still ends the editor, as it always did.
    EXPECT_EXIT(on_key(27, 0, 0), testing::ExitedWithCode(0), "");
}

TEST(EditHistoryExit, EscapeWritesTheRecoveryFileThenEndsWithStatusZero)
{
    ScratchDir dir;
    setenv("XDG_STATE_HOME", dir.path().c_str(), 1);
    reset_editor();
    build_object({3});
    select(0, -1);
    on_key('r', 0, 0);
    // EXPECT_EXIT runs the key in a child process: the file it writes stays on disk, while the
    // object in this process is unchanged and can be compared with it.
    EXPECT_EXIT(on_key(27, 0, 0), testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_bytes(dir.file("korvex/facetor-recovery.ogl")), format_edited_object());
    EXPECT_EXIT(edit_menu_command(MENU_QUIT), testing::ExitedWithCode(0), "");
    reset_editor();
}

}  // namespace
