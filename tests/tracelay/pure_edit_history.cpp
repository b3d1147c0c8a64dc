// Undo and redo of the circuit through the real keys and menu entries, the runs of a held key,
// the history's bound, the change counter, and the recovery file of unsaved work.
#include "common/circuit_file.h"
#include "tests/tracelay/support_files.h"
#include "tests/tracelay/support_reset.h"
#include "tracelay/circuit_io.h"
#include "tracelay/controls.h"
#include "tracelay/edit_history.h"
#include "tracelay/menu.h"
#include "tracelay/recovery.h"
#include "tracelay/track_model.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

using namespace tracelay;
namespace fs = std::filesystem;

namespace {

using tracelay_test::input;
using tracelay_test::read_file;

// Everything an undo must bring back: the saved bytes, where the next section goes, and the
// object under edit.
struct Seen {
    std::string saved;
    CircuitPoint cursor;
    int heading = 0;
    // Position in placed_objects, or -1 for no selection. An index can be compared across an undo,
    // whereas the address of an object may change when the list is restored.
    int selected = -1;
    bool operator==(const Seen&) const = default;
};

Seen seen()
{
    int selected = -1, i = 0;
    for (const PlacedObject& o : track.placed_objects) {
        if (&o == track.selected_object) selected = i;
        ++i;
    }
    return {format_circuit_file(circuit_from_model()), track.cursor, track.heading, selected};
}

// GoogleTest finds this function by its argument type and uses it to print a readable state when a
// comparison fails.
void PrintTo(const Seen& s, std::ostream* os)
{
    *os << "{cursor " << s.cursor.x << "," << s.cursor.y << "," << s.cursor.z << " heading "
        << s.heading << " selected " << s.selected << " saved:\n"
        << s.saved << "}";
}

// Runs each test inside a scratch folder: typed file names are relative to it, and XDG_STATE_HOME
// points into it, so the recovery file does not reach the user's own state folder. Time comes from
// the now member, so the tests decide how long a pause between keys lasts.
class CircuitHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_dir_ = fs::current_path();
        fs::current_path(dir_);
        setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);
        fresh();
    }
    void TearDown() override
    {
        // The process leaves the scratch folder before scratch_ is destroyed with the fixture.
        fs::current_path(saved_dir_);
        tracelay_test::reset_editor();
    }

    // Two sections laid and two placed objects (their lists made up: no GL here).
    void fresh()
    {
        tracelay_test::reset_editor();
        // The history asks this clock for the time. The lambda reads now at each call, so a test
        // moves time on simply by adding to it.
        circuit_history.clock = [this] { return now; };
        // The model is filled directly and not through keys, so the history starts without steps
        // and the circuit counts as saved.
        append_section({0, 50, 75}, {0, 50, -75}, 0);
        append_section({99, 50, 74}, {100, 50, -74}, 0);
        track.cursor = {100, 50, 0};
        track.placed_objects.push_front({"arbre.ogl", {10, 0, 20}, 1.0f, 0, 7});
        track.placed_objects.push_front({"sapin.ogl", {-30, 0, 40}, 2.0f, 90, 8});
    }

    // Runs the action and returns what it wrote to standard output. Standard error is captured too
    // but thrown away, so the angle status lines do not disturb a comparison.
    template <typename F>
    static std::string printed(F action)
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        action();
        testing::internal::GetCapturedStderr();
        return testing::internal::GetCapturedStdout();
    }

    // Time moves on after the key, so ms is the gap before the next key, not the one before this
    // key.
    void press(int special, int ms = 30)
    {
        special_key(special, 0, 0);
        now += ms;
    }

    std::int64_t now = 50000;
    tracelay_test::ScratchDir scratch_{"tracelay_history"};
    const fs::path& dir_ = scratch_.path();
    fs::path saved_dir_;
};

TEST_F(CircuitHistoryTest, EveryChangeIsUndoneAndRedoneToTheSameBytesCursorAndSelection)
{
    tracelay_test::write_file(dir_ / "autre.cir",
                              format_circuit_file({{{{1, 2, 3}, {4, 5, 6}, 7}}, {}}));
    // These helpers build actions to be run later. They capture by value because their parameters
    // are gone by the time the action runs.
    auto special = [](int k) { return [k] { special_key(k, 0, 0); }; };
    auto key = [](unsigned char k) { return [k] { handle_key(k); }; };
    auto menu = [](int value, std::string typed) {
        return [value, typed] {
            // The typed answer is made anew for each run, and in must live until menu_action has
            // read the name from it.
            auto in = input(typed);
            menu_action(value, in.get());
        };
    };
    struct Change {
        const char* name;
        int tabs;  // Tab presses first: 1 selects the newest object, 2 the oldest
        std::function<void()> make;
        std::string label;
    };
    const Change changes[] = {
        {"section ahead", 0, special(GLUT_KEY_UP), "pose d'une section"},
        {"section left", 0, special(GLUT_KEY_LEFT), "pose d'une section"},
        {"section right", 0, special(GLUT_KEY_RIGHT), "pose d'une section"},
        {"section removed", 0, special(GLUT_KEY_DOWN), "retrait d'une section"},
        {"track closed", 0, key('e'), "fermeture du circuit"},
        {"object moved", 1, special(GLUT_KEY_RIGHT), "d\351placement de l'objet"},
        {"object raised", 2, special(GLUT_KEY_PAGE_UP), "d\351placement de l'objet"},
        {"object larger", 1, key('*'), "taille de l'objet"},
        {"object smaller", 2, key('/'), "taille de l'objet"},
        {"object turned", 1, key('+'), "rotation de l'objet"},
        {"object turned back", 2, key('-'), "rotation de l'objet"},
        {"circuit cleared", 1, menu(MENU_CLEAR_CIRCUIT, ""), "effacement du circuit"},
        {"circuit loaded", 2, menu(MENU_LOAD_CIRCUIT, "autre.cir\n"),
         "chargement du circuit autre.cir"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Each row starts from a fresh model, so the change under test is the only step in the
        // history.
        fresh();
        for (int i = 0; i < c.tabs; ++i) handle_key('\t');
        const Seen before = seen();
        printed(c.make);
        const Seen after = seen();
        // Without a real change in the saved text, the undo checks below would pass without
        // proving anything.
        ASSERT_NE(after.saved, before.saved);
        const bool loaded = c.label.starts_with("chargement");
        // A circuit just loaded equals its file and counts as saved; the other changes leave
        // unsaved work. Undoing turns this round: it goes back to the saved starting point, or
        // away from the file just loaded.
        EXPECT_EQ(circuit_history.unsaved(), !loaded);

        EXPECT_EQ(printed(undo_circuit), "Annul\351 : " + c.label + ".\n");
        EXPECT_EQ(seen(), before);
        EXPECT_EQ(track.object_mode, before.selected == -1 ? 0 : 1);
        EXPECT_EQ(circuit_history.unsaved(), loaded);
        EXPECT_EQ(printed(redo_circuit), "R\351tabli : " + c.label + ".\n");
        EXPECT_EQ(seen(), after);
        // The second undo shows that a redo puts the step back where it can be undone again.
        EXPECT_EQ(printed(undo_circuit), "Annul\351 : " + c.label + ".\n");
        EXPECT_EQ(seen(), before);
    }
}

TEST_F(CircuitHistoryTest, KeysAndEntriesThatChangeNothingSavedMakeNoStep)
{
    const std::uint64_t generation = circuit_history.generation();
    printed([] {
        for (unsigned char k : {'a', 'z', 'o', 'p', ')', '=', '\b', 'A'}) handle_key(k);
        // With two objects, three Tabs visit both and then end the selection, so the Page Up below
        // finds nothing to move.
        handle_key('\t');  // selection only
        handle_key('\t');
        handle_key('\t');
        special_key(GLUT_KEY_PAGE_UP, 0, 0);  // no object selected: nothing
        // The file does not exist, so the load fails, and a failed load must not leave a step
        // behind.
        auto in = input("absent.cir\n");
        menu_action(MENU_LOAD_CIRCUIT, in.get());
        menu_action(MENU_VIEW_TOP, in.get());
    });
    EXPECT_EQ(circuit_history.undo_count(), 0u);
    EXPECT_EQ(circuit_history.generation(), generation);
    EXPECT_FALSE(circuit_history.unsaved());
    EXPECT_EQ(printed(undo_circuit), "Rien \340 annuler.\n");
    EXPECT_EQ(printed(redo_circuit), "Rien \340 r\351tablir.\n");

    // The pen's settings are no part of the circuit: an undo leaves them.
    special_key(GLUT_KEY_UP, 0, 0);
    printed([] { handle_key('o'); });
    printed(undo_circuit);
    // 325 is the starting width of 300 plus one press of 'o'. The undo took back the section and
    // not the width.
    EXPECT_EQ(track.track_width, 325);
}

TEST_F(CircuitHistoryTest, AHeldKeyIsOneStepUntilAnotherKeyAPauseOrAnotherSelection)
{
    const Seen start = seen();
    for (int i = 0; i < 30; ++i) press(GLUT_KEY_UP);
    // Shift and Alt reach the handler as special keys of their own. They must not end the run: 30
    // + 1 presses and the 2 first sections give 33, all in one step.
    press(GLUT_KEY_SHIFT_R);
    press(GLUT_KEY_ALT_L);
    press(GLUT_KEY_UP);
    EXPECT_EQ(track.track_sections.size(), 33u);
    EXPECT_EQ(circuit_history.undo_count(), 1u);
    printed(undo_circuit);
    EXPECT_EQ(seen(), start);
    printed(redo_circuit);

    press(GLUT_KEY_UP, 1000);  // an undo or a redo ends a run
    press(GLUT_KEY_UP);        // a pause of a second does too
    // The redone run counts as 1, the press after the redo as 2, and the press after the 1000 ms
    // gap as 3.
    EXPECT_EQ(circuit_history.undo_count(), 3u);
    handle_key('a');
    press(GLUT_KEY_UP);
    EXPECT_EQ(circuit_history.undo_count(), 4u);
    handle_key('\t');  // selects an object: the arrows move it now
    // The same arrow now moves an object, so it opens a new step, and the second press joins it.
    // The next Tab selects the other object, which makes one step more.
    press(GLUT_KEY_UP);
    press(GLUT_KEY_UP);
    EXPECT_EQ(circuit_history.undo_count(), 5u);
    handle_key('\t');
    press(GLUT_KEY_UP);
    EXPECT_EQ(circuit_history.undo_count(), 6u);
    while (circuit_history.undo_count() > 0) printed(undo_circuit);
    EXPECT_EQ(seen(), start);
}

TEST_F(CircuitHistoryTest, ANewChangeAfterAnUndoDropsTheRedoSteps)
{
    special_key(GLUT_KEY_UP, 0, 0);
    special_key(GLUT_KEY_LEFT, 0, 0);
    printed(undo_circuit);
    printed(undo_circuit);
    EXPECT_EQ(circuit_history.redo_count(), 2u);
    handle_key('e');
    EXPECT_EQ(circuit_history.redo_count(), 0u);
    const Seen after = seen();
    EXPECT_EQ(printed(redo_circuit), "Rien \340 r\351tablir.\n");
    EXPECT_EQ(seen(), after);
    // history_key returns true when it has taken the key. Ctrl+Z undoes the closing of the track
    // and, with the flag set, redoes it, so the state ends where it was. Ctrl+Y redoes as well.
    EXPECT_TRUE(history_key(KEY_CTRL_Z, false));
    EXPECT_TRUE(history_key(KEY_CTRL_Z, true));
    EXPECT_EQ(seen(), after);
    history_key(KEY_CTRL_Z, false);
    EXPECT_TRUE(history_key(KEY_CTRL_Y, false));
    EXPECT_EQ(seen(), after);
}

TEST_F(CircuitHistoryTest, TheChangeCounterGrowsAtEveryChangeUndoAndRedo)
{
    std::uint64_t last = circuit_history.generation();
    // Each call also stores the current count, so each check covers only what happened since the
    // one before.
    auto grew = [&] {
        const bool g = circuit_history.generation() > last;
        last = circuit_history.generation();
        return g;
    };
    press(GLUT_KEY_UP);
    EXPECT_TRUE(grew());
    // This press joins the open run and adds no step, yet the circuit did change. The counter is
    // thus not the same as the number of steps.
    press(GLUT_KEY_UP);  // the same run
    EXPECT_TRUE(grew());
    handle_key('o');
    EXPECT_FALSE(grew());
    printed(undo_circuit);
    EXPECT_TRUE(grew());
    printed(redo_circuit);
    EXPECT_TRUE(grew());
}

TEST_F(CircuitHistoryTest, SavingMarksTheCircuitSavedAndUndoNeverTouchesTheFile)
{
    special_key(GLUT_KEY_UP, 0, 0);
    EXPECT_TRUE(circuit_history.unsaved());
    // The folder does not exist, so the save fails, and the circuit must go on counting as
    // unsaved.
    auto failed = input("absent/piste.cir\n");
    printed([&] { menu_action(MENU_SAVE_CIRCUIT, failed.get()); });
    EXPECT_TRUE(circuit_history.unsaved());
    auto in = input("piste.cir\n");
    printed([&] { menu_action(MENU_SAVE_CIRCUIT, in.get()); });
    EXPECT_FALSE(circuit_history.unsaved());
    const std::string file = read_file(dir_ / "piste.cir");
    printed(undo_circuit);
    EXPECT_TRUE(circuit_history.unsaved());
    EXPECT_EQ(read_file(dir_ / "piste.cir"), file);
    printed(redo_circuit);
    // The saved mark belongs to a point in the history: undoing moves away from it, and redoing
    // comes back to it without a new save.
    EXPECT_FALSE(circuit_history.unsaved());
}

TEST_F(CircuitHistoryTest, HoldsAThousandStepsAndStaysUnderItsBound)
{
    // Four times the sections of the sample circuit, as many objects.
    for (int i = 0; i < 600; ++i) append_section({i, 50, 75}, {i, 50, -75}, i);
    for (int i = 0; i < 100; ++i)
        track.placed_objects.push_front({"Objets/arbre.ogl", {i, 0, i}, 1.0f, 0, 100 + i});
    const Seen start = seen();
    for (int i = 0; i < 1000; ++i) {
        // Left and Up take turns, so no press joins the run before it, although only 10 ms pass
        // between them. That gives 1000 separate steps.
        special_key(i % 2 ? GLUT_KEY_UP : GLUT_KEY_LEFT, 0, 0);
        now += 10;
    }
    EXPECT_EQ(circuit_history.undo_count(), 1000u);
    // 64 << 20 is 67108864 bytes, or 64 MiB.
    EXPECT_LT(circuit_history.bytes(), std::size_t{64} << 20);

    // Far larger circuits: the oldest steps go, the bound holds.
    for (int i = 0; i < 200000; ++i) append_section({i, 50, 75}, {i, 50, -75}, i);
    for (int i = 0; i < 40; ++i) {
        special_key(GLUT_KEY_UP, 0, 0);
        // Here the key stays the same, and the two-second pause makes each press a step of its
        // own.
        now += 2000;
        EXPECT_LT(circuit_history.bytes(), std::size_t{64} << 20);
    }
    // Fewer than 40 steps means that the 1000 earlier ones are gone and some of these 40 as well.
    // At least three must remain, so the bound does not empty the history.
    EXPECT_LT(circuit_history.undo_count(), 40u);
    EXPECT_GT(circuit_history.undo_count(), 2u);
    while (circuit_history.undo_count() > 0) printed(undo_circuit);
    // With the oldest steps dropped, undoing everything left no longer reaches the state before
    // the first key.
    EXPECT_NE(seen(), start);
    EXPECT_EQ(printed(undo_circuit), "Rien \340 annuler.\n");
}

TEST_F(CircuitHistoryTest, RecoveryFileOnlyWithUnsavedWorkAndToldAtTheNextStart)
{
    const std::string path = (dir_ / "state/korvex/tracelay-recovery.cir").string();
    // A fresh model has no unsaved work, so nothing is written or printed, and the report has no
    // file to tell of.
    EXPECT_EQ(printed(save_recovery_if_unsaved), "");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(printed(report_recovery), "");

    special_key(GLUT_KEY_RIGHT, 0, 0);
    EXPECT_EQ(printed(save_recovery_if_unsaved),
              "Travail non enregistr\351 sauv\351 dans " + path + "\n");
    EXPECT_EQ(read_file(path), format_circuit_file(circuit_from_model()));
    EXPECT_EQ(printed(report_recovery), "Un circuit non enregistr\351 a \351t\351 sauv\351 dans " +
                                            path + " (menu Fichier, Importer).\n");
    // The recovery file reads as the circuit it holds.
    const auto circuit = read_circuit_file(path);
    ASSERT_TRUE(circuit.has_value());
    // The two sections of the fresh model and the one laid by the right arrow.
    EXPECT_EQ(circuit->sections.size(), 3u);

    // The file goes first, so the check below sees whether this call writes one. The undo has
    // brought the circuit back to its saved state, and so it must not.
    fs::remove(path);
    printed(undo_circuit);
    EXPECT_EQ(printed(save_recovery_if_unsaved), "");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(CircuitHistoryTest, EscapeAndQuitWriteTheRecoveryFileThenEndWithTheirStatus)
{
    const fs::path path = dir_ / "state/korvex/tracelay-recovery.cir";
    special_key(GLUT_KEY_UP, 0, 0);
    // The text is taken beforehand, because Escape also clears the sections. The recovery file
    // must hold the circuit as it was before that.
    const std::string circuit = format_circuit_file(circuit_from_model());
    // EXPECT_EXIT runs the call in a child process. The child's exit leaves this process with its
    // unsaved circuit, ready for the second check, while the file it wrote stays on disk.
    EXPECT_EXIT(key_pressed(KEY_ESCAPE, 0, 0), testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_file(path), circuit);
    // Removed so that the check after MENU_QUIT cannot pass on the file that Escape wrote.
    fs::remove(path);
    EXPECT_EXIT(menu_select(MENU_QUIT), testing::ExitedWithCode(QUIT_STATUS), "");
    EXPECT_EQ(read_file(path), circuit);
}

}  // namespace
