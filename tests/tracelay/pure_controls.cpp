/*
 * Feeds keys, arrows and mouse events straight to the editor's handlers and checks the global
 * state they leave in track, view_state and pointer_state. The same arrows lay or remove track
 * sections while no object is selected and move the object once Tab has selected one, so many
 * tests depend on the order of their keys. Because the state is global, the fixture resets it
 * around each test, and the table-driven tests reset it again for each row. Expected coordinates
 * are exact whole numbers, so a change in rounding or in the order of the calculations shows up
 * here.
 */
#include "tests/tracelay/support_reset.h"
#include "tracelay/controls.h"
#include "tracelay/track_model.h"
#include "tracelay/view_state.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace tracelay;

namespace {

class Controls : public ::testing::Test {
protected:
    void SetUp() override { tracelay_test::reset_editor(); }
    void TearDown() override { tracelay_test::reset_editor(); }

    static void press(const std::vector<int>& special_keys)
    {
        for (int key : special_keys) special_key(key, 0, 0);
    }
    // Expects each key to let the program go on, so Escape, which answers QUIT, cannot be sent
    // this way and goes to handle_key directly.
    static void type(const std::string& keys)
    {
        for (char c : keys)
            EXPECT_EQ(handle_key(static_cast<unsigned char>(c)), KeyOutcome::CONTINUE);
    }
    // Three objects placed A, B, C: the list is newest first, C, B, A.
    static void place_three()
    {
        // Apart from the name the three are equal, so tests tell them apart by file_name or by
        // address.
        for (const char* name : {"a.ogl", "b.ogl", "c.ogl"})
            track.placed_objects.push_front(PlacedObject{name, {0, 0, 0}, 1.0f, 0, 1});
    }
};

TEST_F(Controls, ArrowSequencesLayAndRemoveSections)
{
    struct Case {
        const char* name;
        std::string before;  // ordinary keys first
        std::vector<int> arrows;
        // For "up up down" x is 99 and not 100. That is the middle of the remaining section in
        // whole numbers: (99 + 100) / 2 = 99, and (74 - 74) / 2 = 0 for z.
        CircuitPoint cursor;
        int heading;
        std::vector<CircuitSection> sections;
    };
    // The numbers follow from turning first, then stepping 100 units and cutting to whole numbers.
    // For "left" the heading is -10, so the cursor goes to 98.48 and -17.36, cut to 98 and -17.
    // The edge points lie 75 units to each side of the cut cursor: x = 98 + 13.02 gives 111 and 98
    // - 13.02 gives 84, z = -17 + 73.86 gives 56 and -17 - 73.86 gives -90.
    const Case cases[] = {
        {"up", "", {GLUT_KEY_UP}, {100, 50, 0}, 0, {{{99, 50, 74}, {100, 50, -74}, 0}}},
        {"left", "", {GLUT_KEY_LEFT}, {98, 50, -17}, -10, {{{111, 50, 56}, {84, 50, -90}, -10}}},
        {"right", "", {GLUT_KEY_RIGHT}, {98, 50, 17}, 10, {{{84, 50, 90}, {111, 50, -56}, 10}}},
        {"up up down",
         "",
         {GLUT_KEY_UP, GLUT_KEY_UP, GLUT_KEY_DOWN},
         {99, 50, 0},
         0,
         {{{99, 50, 74}, {100, 50, -74}, 0}}},
        {"down on an empty track steps back only", "", {GLUT_KEY_DOWN}, {-100, 50, 0}, 0, {}},
        // One section: the removal keeps the stepped-back cursor.
        {"up down", "", {GLUT_KEY_UP, GLUT_KEY_DOWN}, {0, 50, 0}, 0, {}},
        // Four z from 10 give -2: the left arrow then turns by +2.
        {"zzzz left", "zzzz", {GLUT_KEY_LEFT}, {99, 50, 3}, 2, {{{96, 50, 77}, {101, 50, -71}, 2}}},
        // Twelve p from 300 give width 0: both points on the cursor.
        {"twelve p",
         "pppppppppppp",
         {GLUT_KEY_UP},
         {100, 50, 0},
         0,
         {{{100, 50, 0}, {100, 50, 0}, 0}}},
        {"page keys do nothing while drawing",
         "",
         {GLUT_KEY_PAGE_UP, GLUT_KEY_PAGE_DOWN, GLUT_KEY_F1},
         {0, 50, 0},
         0,
         {}},
        {"up right",
         "",
         {GLUT_KEY_UP, GLUT_KEY_RIGHT},
         {198, 50, 17},
         10,
         {{{99, 50, 74}, {100, 50, -74}, 0}, {{184, 50, 90}, {211, 50, -56}, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tracelay_test::reset_editor();
        // Some of the ordinary keys print status lines. They are captured to keep the test log
        // readable and dropped here, as their text has its own test.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // The ordinary keys go first because they set the turn step and the width that the arrows
        // then use.
        type(c.before);
        press(c.arrows);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(track.cursor, c.cursor);
        EXPECT_EQ(track.heading, c.heading);
        EXPECT_EQ(track.track_sections, c.sections);
    }
}

TEST_F(Controls, CloseKeyAppendsFirstSectionAndResetsDrawingState)
{
    press({GLUT_KEY_UP, GLUT_KEY_RIGHT});
    // Neither value is the one a reset gives (10 and 300), so the checks below tell "left alone"
    // from "reset".
    track.turn_step = 7;
    track.track_width = 125;
    type("e");
    ASSERT_EQ(track.track_sections.size(), 3u);
    // Closing repeats the first section at the end: two sections laid make three, and the third
    // equals the first, direction included.
    EXPECT_EQ(track.track_sections[2], (CircuitSection{{99, 50, 74}, {100, 50, -74}, 0}));
    EXPECT_EQ(track.cursor, (CircuitPoint{0, 50, 0}));
    EXPECT_EQ(track.heading, 0);
    EXPECT_EQ(track.turn_step, 7);
    EXPECT_EQ(track.track_width, 125);

    // On an empty track only the drawing state is reset.
    tracelay_test::reset_editor();
    track.cursor = {5, 5, 5};
    track.heading = 40;
    type("e");
    EXPECT_TRUE(track.track_sections.empty());
    EXPECT_EQ(track.cursor, (CircuitPoint{0, 50, 0}));
    EXPECT_EQ(track.heading, 0);
}

TEST_F(Controls, StatusLinesBytesAndStreams)
{
    struct Case {
        std::string keys;
        std::string out;
        std::string err;
    };
    // The angle goes to standard error and moves by 3 a key, the width goes to standard output and
    // moves by 25. Each line starts with a carriage return to overwrite the one before, and the
    // spaces after the shorter texts wipe what a longer number left on the screen.
    const Case cases[] = {
        {"a", "", "\rAngle de rotation : 13"},
        {"z", "", "\rAngle de rotation : 7       "},
        {"zzzz", "",
         "\rAngle de rotation : 7       \rAngle de rotation : 4       "
         "\rAngle de rotation : 1       \rAngle de rotation : -2       "},
        {"o", "\rLargeur de la piste : 325     ", ""},
        {"p", "\rLargeur de la piste : 275     ", ""},
        {"ap", "\rLargeur de la piste : 275     ", "\rAngle de rotation : 13"},
        // Keys without a status line print nothing; uppercase letters do nothing at all.
        {"AZOPE)=\b", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        tracelay_test::reset_editor();
        // Both streams are captured for each row, so an empty expected string also proves that the
        // key stayed silent on that stream.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        type(c.keys);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    }
}

TEST_F(Controls, UppercaseLettersChangeNothing)
{
    track.placed_objects.push_front(PlacedObject{"a.ogl", {0, 0, 0}, 1.0f, 0, 1});
    type("AZOPE");
    EXPECT_EQ(track.turn_step, 10);
    EXPECT_EQ(track.track_width, 300);
    EXPECT_TRUE(track.track_sections.empty());
    EXPECT_EQ(track.object_mode, 0);
}

TEST_F(Controls, TabVisitsNewestToOldestThenEnds)
{
    type("\t");  // no object: nothing happens
    EXPECT_EQ(track.selected_object, nullptr);
    EXPECT_EQ(track.object_mode, 0);

    place_three();
    const std::vector<std::string> expected = {"c.ogl", "b.ogl", "a.ogl"};
    // One round is four Tabs: three objects, then no selection. The second round shows that the
    // next Tab starts again at the newest object.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& name : expected) {
            type("\t");
            ASSERT_NE(track.selected_object, nullptr);
            EXPECT_EQ(track.selected_object->file_name, name);
            EXPECT_EQ(track.object_mode, 1);
        }
        type("\t");
        EXPECT_EQ(track.selected_object, nullptr);
        EXPECT_EQ(track.object_mode, 0);
    }
}

TEST_F(Controls, SelectedObjectMovesAndTrackIsLeftAlone)
{
    place_three();
    type("\t\t");  // b.ogl
    // The reference stays good after the selection ends, because Tab changes what is selected and
    // leaves the object in the list.
    PlacedObject& b = *track.selected_object;
    press({GLUT_KEY_LEFT, GLUT_KEY_LEFT, GLUT_KEY_RIGHT, GLUT_KEY_UP, GLUT_KEY_UP, GLUT_KEY_UP,
           GLUT_KEY_DOWN, GLUT_KEY_PAGE_UP, GLUT_KEY_PAGE_UP, GLUT_KEY_PAGE_DOWN, GLUT_KEY_PAGE_UP,
           GLUT_KEY_HOME});
    // x: two lefts and one right give -20 + 10 = -10. y: three page-ups and one page-down give 3 -
    // 1 = 2. z: three ups and one down give -30 + 10 = -20. Home has no effect.
    EXPECT_EQ(b.position, (CircuitPoint{-10, 2, -20}));
    EXPECT_TRUE(track.track_sections.empty());
    EXPECT_EQ(track.cursor, (CircuitPoint{0, 50, 0}));
    EXPECT_EQ(track.heading, 0);
    for (const PlacedObject& o : track.placed_objects) {
        if (&o != &b) {
            EXPECT_EQ(o.position, (CircuitPoint{0, 0, 0})) << o.file_name;
        }
    }

    // After the selection ends the arrows draw again and the object stays put.
    type("\t\t");
    // b.ogl was the second of three, so the first Tab went on to a.ogl and the second ended the
    // selection.
    EXPECT_EQ(track.object_mode, 0);
    press({GLUT_KEY_UP});
    EXPECT_EQ(track.track_sections.size(), 1u);
    EXPECT_EQ(b.position, (CircuitPoint{-10, 2, -20}));
}

TEST_F(Controls, ObjectDirectionKeepsSignOfRemainder)
{
    track.placed_objects.push_front(PlacedObject{"a.ogl", {0, 0, 0}, 1.0f, 0, 1});
    type("\t");
    PlacedObject& o = *track.selected_object;
    std::vector<int> down;
    for (int i = 0; i < 36; ++i) {
        type("-");
        down.push_back(o.direction);
    }
    std::vector<int> expected;
    // This gives 35 values, -10 to -350. The 36th press reaches -360, whose remainder by 360 is 0.
    for (int d = -10; d > -360; d -= 10) expected.push_back(d);
    expected.push_back(0);
    EXPECT_EQ(down, expected);

    o.direction = 340;
    type("+");
    EXPECT_EQ(o.direction, 350);
    type("+");
    EXPECT_EQ(o.direction, 0);
    o.direction = -20;
    type("+");
    // The remainder keeps its sign, so -20 + 10 stays -10 and does not become 350.
    EXPECT_EQ(o.direction, -10);
}

// A circuit file may hold any 32-bit value: the keys wrap at the ends of the range, as the
// hardware does, instead of overflowing.
TEST_F(Controls, ValuesAtTheEndsOfTheIntegersWrap)
{
    track.heading = INT_MIN;
    press({GLUT_KEY_LEFT});
    // INT_MIN - 1 wraps to INT_MAX, so INT_MIN - 10 is INT_MAX - 9. The section is laid all the
    // same.
    EXPECT_EQ(track.heading, INT_MAX - 9);
    EXPECT_EQ(track.track_sections.size(), 1u);
    track.heading = INT_MAX;
    press({GLUT_KEY_RIGHT});
    EXPECT_EQ(track.heading, INT_MIN + 9);
    track.heading = 0;
    track.turn_step = INT_MIN;
    press({GLUT_KEY_LEFT});
    // Left subtracts the turn step, and the negative of INT_MIN does not fit in an int: 0 -
    // INT_MIN wraps back to INT_MIN.
    EXPECT_EQ(track.heading, INT_MIN);

    track.placed_objects.push_front(
        PlacedObject{"a.ogl", {INT_MIN, INT_MAX, INT_MAX}, 1.0f, INT_MIN, 1});
    type("\t");
    PlacedObject& o = *track.selected_object;
    press({GLUT_KEY_LEFT, GLUT_KEY_PAGE_UP, GLUT_KEY_DOWN});
    EXPECT_EQ(o.position, (CircuitPoint{INT_MAX - 9, INT_MIN, INT_MIN + 9}));
    type("-");
    // The wrap comes before the remainder: INT_MIN - 10 becomes 2147483638, which leaves 118. The
    // plus key below wraps to -2147483639, which leaves -119.
    EXPECT_EQ(o.direction, (INT_MAX - 9) % 360);
    o.direction = INT_MAX;
    type("+");
    EXPECT_EQ(o.direction, (INT_MIN + 9) % 360);
}

TEST_F(Controls, ObjectScaleInSinglePrecision)
{
    track.placed_objects.push_front(PlacedObject{"a.ogl", {0, 0, 0}, 1.0f, 0, 1});
    type("\t**");
    // 1.1 is a double, so each key multiplies in double precision and then rounds to float. The
    // expected value rounds twice in the same way; multiplying once by 1.21 could differ in the
    // last bit.
    EXPECT_EQ(track.selected_object->scale, static_cast<float>(static_cast<float>(1.1) * 1.1));
    type("//");
    // Dividing need not undo the multiplications to the last bit, hence the comparison with a
    // tolerance.
    EXPECT_FLOAT_EQ(track.selected_object->scale, 1.0f);
}

TEST_F(Controls, ObjectKeysDoNothingWithoutSelection)
{
    track.placed_objects.push_front(PlacedObject{"a.ogl", {0, 0, 0}, 1.0f, 0, 1});
    type("*/+-");
    const PlacedObject& o = track.placed_objects.front();
    EXPECT_EQ(o.scale, 1.0f);
    EXPECT_EQ(o.direction, 0);
    press({GLUT_KEY_LEFT});
    EXPECT_EQ(o.position, (CircuitPoint{0, 0, 0}));
}

TEST_F(Controls, ZoomLimits)
{
    type("=");
    EXPECT_EQ(view_state.view_distance, static_cast<float>(700.0f * 1.3));
    type(")");
    EXPECT_FLOAT_EQ(view_state.view_distance, 700.0f);

    // Zooming in stops once the distance is no longer above 1; the last step may go below.
    for (int i = 0; i < 100; ++i) type(")");
    // From 700, 24 steps of 1 / 1.3 leave about 1.29, still above 1, and the 25th leaves about
    // 0.99. The other presses change nothing. As the last step starts above 1, the result stays
    // above 1 / 1.3.
    const float floor = view_state.view_distance;
    EXPECT_LE(floor, 1.0f);
    EXPECT_GT(floor, 1.0f / 1.3f);
    type(")");
    EXPECT_EQ(view_state.view_distance, floor);

    view_state.view_distance = 1.5f;
    type(")");
    EXPECT_EQ(view_state.view_distance, static_cast<float>(1.5f / 1.3));

    // No upper limit.
    view_state.view_distance = 1e30f;
    type("=");
    EXPECT_EQ(view_state.view_distance, static_cast<float>(1e30f * 1.3));
}

TEST_F(Controls, BackspaceCyclesViewModes)
{
    const int expected[] = {VIEW_SIDE, VIEW_TOP, VIEW_THREE_QUARTER, VIEW_SIDE};
    for (int mode : expected) {
        type("\b");
        EXPECT_EQ(view_state.view_mode, mode);
    }
    // Set to 7 by hand, the mode goes to VIEW_TOP at the next press, the same mode that follows
    // VIEW_SIDE.
    view_state.view_mode = 7;
    type("\b");
    EXPECT_EQ(view_state.view_mode, VIEW_TOP);
}

TEST_F(Controls, EscapeClearsSectionsAndQuits)
{
    press({GLUT_KEY_UP, GLUT_KEY_UP});
    // handle_key only reports QUIT and leaves ending the program to its caller, so the test can go
    // on and look at the emptied track.
    EXPECT_EQ(handle_key(27), KeyOutcome::QUIT);
    EXPECT_TRUE(track.track_sections.empty());
}

TEST_F(Controls, DragPansByDistanceFromPressPoint)
{
    mouse_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 200);
    mouse_drag(110, 195);
    // The pan grows by the pointer's distance from the press point: 110 - 100 = 10 and 195 - 200 =
    // -5. Vertical mouse movement goes into pan_z.
    EXPECT_EQ(view_state.pan_x, 10.0f);
    EXPECT_EQ(view_state.pan_z, -5.0f);
    // The press point is not moved along: the same displacement again adds again.
    mouse_drag(110, 195);
    EXPECT_EQ(view_state.pan_x, 20.0f);
    EXPECT_EQ(view_state.pan_z, -10.0f);

    // Other buttons do not move the press point; the release does.
    mouse_button(GLUT_RIGHT_BUTTON, GLUT_DOWN, 0, 0);
    mouse_button(GLUT_MIDDLE_BUTTON, GLUT_UP, 0, 0);
    EXPECT_EQ(pointer_state.press_x, 100);
    EXPECT_EQ(pointer_state.press_y, 200);
    mouse_button(GLUT_LEFT_BUTTON, GLUT_UP, 130, 230);
    EXPECT_EQ(pointer_state.press_x, 130);
    EXPECT_EQ(pointer_state.press_y, 230);
    // The release made (130, 230) the press point, so a drag to that same place has distance zero
    // and adds nothing.
    mouse_drag(130, 230);
    EXPECT_EQ(view_state.pan_x, 20.0f);
    EXPECT_EQ(view_state.pan_z, -10.0f);
}

TEST_F(Controls, DragBeforeAnyPressUsesInitialPressPoint)
{
    mouse_drag(9, 4);
    // A pan of 10 and 4 from a drag to (9, 4) means that the press point starts at (-1, 0).
    EXPECT_EQ(view_state.pan_x, 10.0f);
    EXPECT_EQ(view_state.pan_z, 4.0f);
}

}  // namespace
