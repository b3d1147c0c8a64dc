// Placing objects from object files, and circuits that carry them: these need a context, as
// every placed object gets its own display list.
#include "common/compiled_objects.h"
#include "tests/support/gl_context.h"
#include "tests/tracelay/support_files.h"
#include "tests/tracelay/support_reset.h"
#include "tracelay/circuit_io.h"
#include "tracelay/controls.h"
#include "tracelay/edit_history.h"
#include "tracelay/menu.h"
#include "tracelay/track_model.h"
#include "tracelay/track_view.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#include <set>
#include <string>
#include <vector>

using namespace tracelay;
namespace fs = std::filesystem;

namespace {

// Runs the editor's model in-process, on the global `track` and `circuit_history`, with a GL
// context for the display lists. Objects come in through place_object, import_object, a circuit
// file or the menu, and each new one goes to the head of `track.placed_objects`; saving walks that
// list from the head, so file order and list order reverse on each load. The tests follow a
// display list from placement to deletion, including the time when only an undo step still needs
// it. Console output is captured and compared as Latin-1 bytes.
const std::string SQUARE = std::string(TEST_FIXTURES) + "/tracelay/carre.ogl";
const std::string TRIANGLE = std::string(TEST_FIXTURES) + "/tracelay/triangle.ogl";

using tracelay_test::input;
using tracelay_test::read_file;

// Names from head to tail, which is newest first after placements and also the order a save
// writes.
std::vector<std::string> names_in_order()
{
    std::vector<std::string> names;
    for (const PlacedObject& o : track.placed_objects) names.push_back(o.file_name);
    return names;
}

class CircuitObjects : public ::testing::Test {
protected:
    // The model is global, so it is reset on both sides of each test; otherwise objects, selection
    // or history would pass from one test to the next.
    void SetUp() override
    {
        tracelay_test::reset_editor();
        reset_gl_state();
    }
    void TearDown() override
    {
        release_objects();
        tracelay_test::reset_editor();
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Runs `action` with standard output captured; returns what it printed.
    template <typename F>
    static std::string printed(F action)
    {
        // An ASSERT that fails inside `action` returns from the lambda only: the capture is still
        // ended here, and the calling test goes on.
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }

    tracelay_test::ScratchDir scratch_{"tracelay_objects"};
    // A reference into scratch_, so it must stay declared after it: members are initialised in
    // declaration order.
    const fs::path& dir_ = scratch_.path();
};

TEST_F(CircuitObjects, PlaceObjectLinksAtHeadWithItsOwnList)
{
    std::string out = printed([] {
        EXPECT_TRUE(place_object(SQUARE, 0.5f, 45, {1, 2, 3}));
        EXPECT_TRUE(place_object(TRIANGLE, 2.0f, -30, {-4, 5, -6}));
        EXPECT_TRUE(place_object(SQUARE, 1.0f, 0, {0, 0, 0}));
    });
    EXPECT_NE(out.find("Fin de lecture du fichier de donn\351es '" + SQUARE + "'.\n\n"),
              std::string::npos);
    ASSERT_EQ(track.placed_objects.size(), 3u);
    EXPECT_EQ(names_in_order(), (std::vector<std::string>{SQUARE, TRIANGLE, SQUARE}));
    const PlacedObject& triangle = *std::next(track.placed_objects.begin());
    EXPECT_EQ(triangle.position, (CircuitPoint{-4, 5, -6}));
    EXPECT_EQ(triangle.scale, 2.0f);
    EXPECT_EQ(triangle.direction, -30);
    // The same file placed twice gets two lists.
    std::vector<int> lists;
    for (const PlacedObject& o : track.placed_objects) {
        EXPECT_TRUE(glIsList(static_cast<GLuint>(o.display_list)));
        lists.push_back(o.display_list);
    }
    // Entries 0 and 2 are the two placements of SQUARE.
    EXPECT_NE(lists[0], lists[2]);
}

// A failed import must leave the model as it was: one line printed, the list still one object
// long, and the object chosen with Tab still selected.
TEST_F(CircuitObjects, MissingObjectFileIsNotPlaced)
{
    place_object(SQUARE, 1.0f, 0, {0, 0, 0});
    handle_key('\t');
    const std::string missing = path("absent.ogl");
    const std::string out = printed([&] { EXPECT_FALSE(import_object(missing)); });
    EXPECT_EQ(out, "Impossible d'ouvrir le fichier " + missing + " !\n");
    EXPECT_EQ(track.placed_objects.size(), 1u);
    EXPECT_EQ(track.selected_object, &track.placed_objects.front());
}

TEST_F(CircuitObjects, ImportPlacesAtCursorAndKeepsSelection)
{
    printed([] { import_object(SQUARE); });
    handle_key('\t');
    // Comparing this pointer after another import is valid because the objects are in a std::list,
    // whose nodes do not move when one is inserted at the head.
    PlacedObject* const selected = track.selected_object;
    track.cursor = {300, 50, -200};
    // import_object takes only a file name: the position comes from the cursor, with scale 1 and
    // direction 0.
    printed([] { EXPECT_TRUE(import_object(TRIANGLE)); });
    const PlacedObject& newest = track.placed_objects.front();
    EXPECT_EQ(newest.file_name, TRIANGLE);
    EXPECT_EQ(newest.position, (CircuitPoint{300, 50, -200}));
    EXPECT_EQ(newest.scale, 1.0f);
    EXPECT_EQ(newest.direction, 0);
    EXPECT_EQ(track.selected_object, selected);
    EXPECT_EQ(track.selected_object->file_name, SQUARE);
}

TEST_F(CircuitObjects, ImportsShareTheFilesCompiledListUntilTheFileChanges)
{
    const std::string copy = path("triangle.ogl");
    // The test edits this file further down, so it works on a copy and leaves the fixture alone.
    fs::copy_file(TRIANGLE, copy);
    // The compiled object behind the newest placement, which is at the head. Equal pointers from
    // two calls mean that the file was not compiled again.
    const auto compiled = [] {
        const ObjectCulling* c = object_culling(track.placed_objects.front().display_list);
        return c ? c->object : nullptr;
    };
    // Each import says what the loader says, as it always did, yet the file is compiled once,
    // for imports and circuits' objects alike.
    const std::string end = "Fin de lecture du fichier de donn\351es '" + copy + "'.\n";
    EXPECT_NE(printed([&] { EXPECT_TRUE(import_object(copy)); }).find(end), std::string::npos);
    const CompiledObject* first = compiled();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(printed([&] { EXPECT_TRUE(import_object(copy)); }).find(end), std::string::npos);
    EXPECT_EQ(compiled(), first);
    // Scale and direction belong to the placement, so a different scale and angle still share the
    // compiled object.
    printed([&] { EXPECT_TRUE(place_object(copy, 2.0f, 90, {0, 0, 0})); });
    EXPECT_EQ(compiled(), first);
    std::set<int> lists;
    for (const PlacedObject& o : track.placed_objects) lists.insert(o.display_list);
    EXPECT_EQ(lists.size(), 3u) << "each placement has a list of its own";

    // Edited on disk: the next import shows the file as it is now.
    std::ofstream(copy, std::ios::app) << "POLY:\nColor: 1 0 0 1\nSize: 3\nPoints:\n"
                                          " 0 0 0\n 300 0 0\n 0 300 0\n";
    // The stream above was a temporary, closed at the end of its statement, so the added polygon
    // is on disk before this import reads the file.
    printed([&] { EXPECT_TRUE(import_object(copy)); });
    const CompiledObject* edited = compiled();
    ASSERT_NE(edited, nullptr);
    EXPECT_NE(edited, first);
    // The added triangle reaches 300 units from the origin along two axes, which widens the
    // bounds. This shows that the new content was read, not just that a new object was made.
    EXPECT_GT(edited->bounds.radius, first->bounds.radius);
}

// The list is Y, X when first saved. Loading reads Y, then X, and puts each at the head, giving X,
// Y, so the second save has X first. Two round trips restore the order.
TEST_F(CircuitObjects, EachRoundTripReversesObjects)
{
    printed([] {
        place_object(SQUARE, 1.0f, 10, {1, 0, 0});    // X
        place_object(TRIANGLE, 1.0f, 20, {2, 0, 0});  // Y, now first
    });
    add_section_at({0, 50, 0}, 300, 0, 0);
    add_section_at({100, 50, 0}, 300, -10, 0);
    // A copy, since the load replaces track.track_sections. Sections keep their order across the
    // round trip; only objects are reversed.
    const std::vector<CircuitSection> sections = track.track_sections;

    ASSERT_EQ(save_circuit(path("1.cir")), 1);
    const std::string first = read_file(path("1.cir"));
    EXPECT_LT(first.find(TRIANGLE), first.find(SQUARE));

    printed([&] { ASSERT_EQ(load_circuit(path("1.cir")), 1); });
    EXPECT_EQ(track.track_sections, sections);
    EXPECT_EQ(names_in_order(), (std::vector<std::string>{SQUARE, TRIANGLE}));
    EXPECT_EQ(track.placed_objects.front().direction, 10);
    EXPECT_EQ(track.placed_objects.front().position, (CircuitPoint{1, 0, 0}));

    ASSERT_EQ(save_circuit(path("2.cir")), 1);
    const std::string second = read_file(path("2.cir"));
    EXPECT_LT(second.find(SQUARE), second.find(TRIANGLE));
}

// The number after "Objet n°" is the current display list, so it can differ between two saves of
// the same scene once the circuit has been reloaded.
TEST_F(CircuitObjects, SavedNumberIsTheDisplayList)
{
    printed([] { place_object(SQUARE, 1.0f, 0, {0, 0, 0}); });
    ASSERT_EQ(save_circuit(path("n.cir")), 1);
    const std::string expected =
        "Objet n\260" + std::to_string(track.placed_objects.front().display_list) + "\n";
    EXPECT_NE(read_file(path("n.cir")).find(expected), std::string::npos);
}

TEST_F(CircuitObjects, LoadEndsSelectionKeepsMissingObjectsAndFreesOldLists)
{
    printed([] {
        place_object(SQUARE, 1.0f, 0, {0, 0, 0});
        place_object(TRIANGLE, 1.0f, 0, {0, 0, 0});
    });
    handle_key('\t');
    ASSERT_EQ(track.object_mode, 1);
    std::vector<GLuint> old_lists;
    // The numbers are noted before the load, which drops the objects that carry them.
    for (const PlacedObject& o : track.placed_objects) old_lists.push_back(GLuint(o.display_list));

    const std::string missing = path("absent.ogl");
    // An octal escape takes at most three digits, so "\2607" is the degree sign's byte followed by
    // the digit 7.
    std::ofstream(path("c.cir"), std::ios::binary)
        << "DONNEES D'UN CIRCUIT\nLe Circuit\nLes objets de la scene.\n"
        << "Objet n\2607\n\tNom du fichier : " << SQUARE
        << "\n\tPosition de depart : x=1, y=2, z=3\n\tEchelle : 1.5\n\tDirection : 90\n\n"
        << "Objet n\2608\n\tNom du fichier : " << missing
        << "\n\tPosition de depart : x=0, y=0, z=0\n\tEchelle : 1.000000\n\tDirection : 0\n\n"
        << "Objet n\2609\n\tNom du fichier : " << TRIANGLE
        << "\n\tPosition de depart : x=-1, y=-2, z=-3\n\tEchelle : 0.25\n\tDirection : -45\n\n";
    std::string out = printed([&] { EXPECT_EQ(load_circuit(path("c.cir")), 1); });
    EXPECT_NE(out.find("Impossible d'ouvrir le fichier " + missing + " !\n"), std::string::npos);
    EXPECT_EQ(track.selected_object, nullptr);
    EXPECT_EQ(track.object_mode, 0);
    // The file lists SQUARE, missing, TRIANGLE. The missing object keeps its place in the middle
    // when the load reverses them.
    EXPECT_EQ(names_in_order(), (std::vector<std::string>{TRIANGLE, missing, SQUARE}));
    // 0.25 and 1.5 are exact in binary, so comparing the floats with == is sound here.
    EXPECT_EQ(track.placed_objects.front().scale, 0.25f);
    EXPECT_EQ(track.placed_objects.back().scale, 1.5f);
    EXPECT_EQ(track.placed_objects.back().position, (CircuitPoint{1, 2, 3}));
    // GL may hand a freed list number out again, so a number now held by a loaded object says
    // nothing about the old list. Only the numbers no longer in use are checked as deleted.
    for (GLuint list : old_lists) {
        bool reused = false;
        for (const PlacedObject& o : track.placed_objects) reused |= GLuint(o.display_list) == list;
        if (!reused) {
            EXPECT_FALSE(glIsList(list)) << list;
        }
    }
}

// An object record of a circuit file, as the editor writes it.
struct Record {
    std::string name;
    CircuitPoint position;
    // Kept as text because the saved file is compared byte for byte: "1.210000" must come back
    // with its six decimals.
    const char* scale;
    int direction;
};

// Builds the expected file: one fixed section, then the records in the order given. `numbers`
// needs an entry for each record, as it is indexed without a check. The record {a, {10, 0, -20},
// "2.500000", -30} with number 3 gives "Objet n°3", then "x=10, y=0, z=-20", "Echelle : 2.500000"
// and "Direction : -30".
std::string circuit_text(const std::vector<Record>& records, const std::vector<int>& numbers)
{
    std::string text = "DONNEES D'UN CIRCUIT\nLe Circuit\n"
                       "Point gauche : \n\tx = 1\n\ty = 2\n\tz = 3\n"
                       "Point droite : \n\tx = 4\n\ty = 5\n\tz = 6\nDirection : 7\n\n"
                       "Les objets de la scene.\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        text += "Objet n\260" + std::to_string(numbers[i]) + "\n\tNom du fichier : " + r.name +
                "\n\tPosition de depart : x=" + std::to_string(r.position.x) +
                ", y=" + std::to_string(r.position.y) + ", z=" + std::to_string(r.position.z) +
                "\n\tEchelle : " + r.scale + "\n\tDirection : " + std::to_string(r.direction) +
                "\n\n";
    }
    return text;
}

// Display lists from head to tail, the order of a save, so they can be passed to circuit_text as
// the expected numbers. An object whose file is missing gives NO_LIST.
std::vector<int> lists_in_order()
{
    std::vector<int> lists;
    for (const PlacedObject& o : track.placed_objects) lists.push_back(o.display_list);
    return lists;
}

// Objects whose files are not found stay in the circuit, in their place, drawn as nothing, and
// the next save writes them back; each missing file is reported once, with one line in all.
TEST_F(CircuitObjects, MissingObjectsAreKeptDrawnAsNothingAndSavedInTheirPlace)
{
    const std::string a = "Objets/absent.ogl";  // relative, as the editor writes them
    const std::string b = "Objets/autre.ogl";
    struct Case {
        const char* name;
        std::vector<Record> records;  // as the file lists them
        std::string report;           // printed after the loader's messages
    };
    // The report counts objects, not files: with a, b, a all missing it says 3, although only two
    // files are named as impossible to open. One missing object has its own singular wording, and
    // none gives no report.
    const std::vector<Case> cases = {
        {"one_found_between_two_missing",
         {{a, {10, 0, -20}, "2.500000", -30},
          {SQUARE, {1, 2, 3}, "1.000000", 0},
          {b, {-4, 5, 6}, "0.250000", 400}},
         "2 objets introuvables, gard\351s dans le circuit sans \352tre dessin\351s : la "
         "sauvegarde les r\351\351crit.\n"},
        {"all_three_missing_one_file_twice",
         {{a, {1, 1, 1}, "1.000000", 1},
          {b, {2, 2, 2}, "1.100000", 2},
          {a, {3, 3, 3}, "3.000000", 3}},
         "3 objets introuvables, gard\351s dans le circuit sans \352tre dessin\351s : la "
         "sauvegarde les r\351\351crit.\n"},
        // Every file found: nothing more is said, and the save is byte for byte what it was before
        // objects were kept.
        {"all_found",
         {{SQUARE, {5, 0, 5}, "1.000000", 10},
          {TRIANGLE, {6, 0, 6}, "1.210000", -10},
          {SQUARE, {7, 0, 7}, "0.500000", 20}},
         ""},
        {"one_missing",
         {{TRIANGLE, {0, 0, 0}, "1.000000", 0}, {a, {7, 8, 9}, "1.000000", 90}},
         "1 objet introuvable, gard\351 dans le circuit sans \352tre dessin\351 : la sauvegarde "
         "le r\351\351crit.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tracelay_test::reset_editor();
        std::vector<int> numbers;
        // Numbers 3, 4, 5 and so on stand in the file that is read. They need not match any list:
        // the save below is expected to carry the lists given at load time.
        for (std::size_t i = 0; i < c.records.size(); ++i) numbers.push_back(int(i) + 3);
        std::ofstream(path("in.cir"), std::ios::binary) << circuit_text(c.records, numbers);

        const std::string out = printed([&] { ASSERT_EQ(load_circuit(path("in.cir")), 1); });
        std::string expected_out;
        // A found file gets its line for each object that uses it, as SQUARE does twice in
        // "all_found". A missing file gets its line only at the first mention, when the insert
        // succeeds.
        std::set<std::string> told;
        for (const Record& r : c.records) {
            const bool found = r.name == SQUARE || r.name == TRIANGLE;
            if (found)
                expected_out += "Fin de lecture du fichier de donn\351es '" + r.name + "'.\n\n";
            else if (told.insert(r.name).second)
                expected_out += "Impossible d'ouvrir le fichier " + r.name + " !\n";
        }
        EXPECT_EQ(out, expected_out + c.report) << "each missing file tried and told once";
        ASSERT_EQ(track.placed_objects.size(), c.records.size());

        // Drawn as nothing: the scene holds the found objects' polygons and the road alone.
        const std::size_t with_missing = capture_feedback(render_scene).size();
        const std::list<PlacedObject> kept = track.placed_objects;
        track.placed_objects.remove_if(
            [](const PlacedObject& o) { return o.display_list == NO_LIST; });
        EXPECT_EQ(capture_feedback(render_scene).size(), with_missing);
        // The full list is put back for the save checks. The load has ended any selection, so
        // replacing the list leaves no selected_object pointing at an old node.
        track.placed_objects = kept;

        // Saved in place: the list order, missing ones numbered NO_LIST, the found their list.
        ASSERT_EQ(save_circuit(path("out.cir")), 1);
        const std::vector<Record> reversed(c.records.rbegin(), c.records.rend());
        // The load put each record at the head, so the save lists them in reverse. lists_in_order
        // walks the same way, which pairs each number with its own record.
        EXPECT_EQ(read_file(path("out.cir")), circuit_text(reversed, lists_in_order()));
        for (const PlacedObject& o : track.placed_objects)
            EXPECT_EQ(o.display_list == NO_LIST, o.file_name != SQUARE && o.file_name != TRIANGLE);

        // Loaded and saved again, the file is the one that was read, in its order.
        printed([&] { ASSERT_EQ(load_circuit(path("out.cir")), 1); });
        ASSERT_EQ(save_circuit(path("again.cir")), 1);
        std::vector<Record> records = c.records;
        // The second load reverses the objects once more, back to the order of in.cir. The numbers
        // are read again from the model because this load gave the objects their lists anew.
        EXPECT_EQ(read_file(path("again.cir")), circuit_text(records, lists_in_order()));
    }
}

TEST_F(CircuitObjects, MenuImportDialogue)
{
    // Names typed at the prompt are short and relative to the working directory.
    const fs::path saved_dir = fs::current_path();
    fs::copy_file(SQUARE, dir_ / "carre.ogl");
    // The menu opens the typed name as it stands, so the working directory must be the folder that
    // holds the copy.
    fs::current_path(dir_);
    const std::string prompt = "CHARGEMENT D'UN OBJET :\nEntrer le nom du fichier \340 charger :";
    // One stream serves both dialogues: each menu call reads one line, the first a file that
    // exists, the second one that does not.
    auto in = input("carre.ogl\nabsent.ogl\n");
    std::string out = printed([&] { menu_action(MENU_IMPORT_OBJECT, in.get()); });
    EXPECT_EQ(out, prompt + "Fin de lecture du fichier de donn\351es 'carre.ogl'.\n\n"
                            "Objet charge correctemement");
    ASSERT_EQ(track.placed_objects.size(), 1u);
    EXPECT_EQ(track.placed_objects.front().file_name, "carre.ogl");

    out = printed([&] { menu_action(MENU_IMPORT_OBJECT, in.get()); });
    EXPECT_EQ(out, prompt + "Impossible d'ouvrir le fichier absent.ogl !\n"
                            "Le chargement ne s'est pas deroule correctement. \n");
    EXPECT_EQ(track.placed_objects.size(), 1u);
    // Restored before the fixture's scratch folder goes away, so that later tests do not run from
    // a removed directory.
    fs::current_path(saved_dir);
}

TEST_F(CircuitObjects, MenuClearCircuitEmptiesEverything)
{
    // A history that keeps no step: nothing can bring the object back, so its list goes.
    circuit_history.max_bytes = 0;
    printed([] { place_object(SQUARE, 1.0f, 0, {0, 0, 0}); });
    const GLuint list = GLuint(track.placed_objects.front().display_list);
    handle_key('\t');
    special_key(GLUT_KEY_UP, 0, 0);  // moves the object, lays no section
    handle_key('\t');
    special_key(GLUT_KEY_UP, 0, 0);
    special_key(GLUT_KEY_UP, 0, 0);
    // Width and turn step are moved off their defaults, so that the 10 and 300 checked below can
    // only come from the clearing.
    track.turn_step = 4;
    track.track_width = 100;
    // No input is supplied: clearing asks nothing on the console and prints nothing.
    auto in = input("");
    EXPECT_EQ(printed([&] { menu_action(MENU_CLEAR_CIRCUIT, in.get()); }), "");
    EXPECT_TRUE(track.track_sections.empty());
    EXPECT_TRUE(track.placed_objects.empty());
    EXPECT_EQ(track.selected_object, nullptr);
    EXPECT_EQ(track.object_mode, 0);
    EXPECT_FALSE(glIsList(list));
    EXPECT_EQ(track.cursor, (CircuitPoint{0, 50, 0}));
    EXPECT_EQ(track.heading, 0);
    EXPECT_EQ(track.turn_step, 10);
    EXPECT_EQ(track.track_width, 300);
}

// An undo step that still holds an object keeps its display list alive, even with the object off
// the circuit. The list may be deleted only when neither the circuit nor the history can show it
// again.
TEST_F(CircuitObjects, ListsLiveWhileAStepCanBringTheirObjectBack)
{
    printed([] { place_object(SQUARE, 1.0f, 0, {0, 0, 0}); });
    const int list = track.placed_objects.front().display_list;
    // The text includes the display list number, so equal bytes after the undo also prove that the
    // object came back with the same list.
    const std::string saved = format_circuit_file(circuit_from_model());
    auto in = input("");
    printed([&] { menu_action(MENU_CLEAR_CIRCUIT, in.get()); });
    EXPECT_TRUE(track.placed_objects.empty());
    EXPECT_TRUE(glIsList(GLuint(list)));

    // Back with the same list: the save writes the same bytes.
    EXPECT_EQ(printed(undo_circuit), "Annul\351 : effacement du circuit.\n");
    EXPECT_EQ(format_circuit_file(circuit_from_model()), saved);
    EXPECT_TRUE(glIsList(GLuint(list)));

    // Cleared again, undone, then a new change: the redo step goes, the object is on screen.
    printed(redo_circuit);
    printed(undo_circuit);
    special_key(GLUT_KEY_UP, 0, 0);
    EXPECT_TRUE(glIsList(GLuint(list)));
    // Cleared for good once no step holds it any more.
    circuit_history.max_bytes = 0;
    printed([&] { menu_action(MENU_CLEAR_CIRCUIT, in.get()); });
    EXPECT_FALSE(glIsList(GLuint(list)));
}

}  // namespace
