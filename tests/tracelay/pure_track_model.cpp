/*
 * Exercises the functions that edit the global track: placing sections from a centre, width,
 * heading and bank, appending exact points, removing the last section, closing the circuit and
 * clearing. Tests call one of these and then read track itself, so they depend on starting from a
 * fresh model, which the fixture assigns before and after. Much of the checking concerns integers:
 * computed points are cut toward zero when stored, and this shifts both section points and the
 * midpoints derived from them.
 */
#include "tracelay/track_model.h"

#include <gtest/gtest.h>

#include <climits>

using namespace tracelay;

namespace {

// Bears the same name as the model type. Within these tests plain TrackModel means the fixture, so
// the model has to be written tracelay::TrackModel.
class TrackModel : public ::testing::Test {
protected:
    void SetUp() override { track = tracelay::TrackModel{}; }
    void TearDown() override { track = tracelay::TrackModel{}; }
};

// One input with its two expected edge points. Each lies a quarter of the width from the centre:
// width 300 gives 75, stored as 75 or 74 depending on which side of the whole number the computed
// value falls. For centre (98, 50, -17) and heading -10, the left x is 98 + 75 sin 10° = 111.02,
// stored as 111, and the left z is -17 + 75 cos 10° = 56.86, stored as 56.
struct SectionCase {
    CircuitPoint centre;
    int width;
    int heading;
    CircuitPoint left;
    CircuitPoint right;
};

// The stored integers depend on the angle going through single precision: for heading 0 the
// left x is 99, not 100.
const SectionCase section_cases[] = {
    {{100, 50, 0}, 300, 0, {99, 50, 74}, {100, 50, -74}},
    {{0, 50, 0}, 300, 0, {0, 50, 74}, {0, 50, -74}},
    {{98, 50, -17}, 300, -10, {111, 50, 56}, {84, 50, -90}},
    {{0, 50, 0}, 300, -90, {75, 50, 0}, {-75, 50, 0}},
    {{0, 50, 0}, 300, 90, {-74, 50, 0}, {74, 50, 0}},
    // No width: both points on the centre.
    {{37, 50, -12}, 0, 0, {37, 50, -12}, {37, 50, -12}},
    {{37, 50, -12}, 0, 45, {37, 50, -12}, {37, 50, -12}},
    // A negative width swaps the sides.
    {{0, 50, 0}, -300, 0, {0, 50, -74}, {0, 50, 74}},
    {{0, 50, 0}, -300, -90, {-75, 50, 0}, {75, 50, 0}},
};

TEST_F(TrackModel, AddSectionAtComputesPointsAndKeepsHeading)
{
    for (const SectionCase& c : section_cases) {
        SCOPED_TRACE(::testing::Message()
                     << "centre (" << c.centre.x << ", " << c.centre.y << ", " << c.centre.z
                     << ") width " << c.width << " heading " << c.heading);
        // Emptied for each row, so the size check below can expect exactly one section.
        track = tracelay::TrackModel{};
        const CircuitSection made = add_section_at(c.centre, c.width, c.heading, 0);
        EXPECT_EQ(made.left, c.left);
        EXPECT_EQ(made.right, c.right);
        EXPECT_EQ(made.direction, c.heading);
        ASSERT_EQ(track.track_sections.size(), 1u);
        EXPECT_EQ(track.track_sections.back(), made);
    }
}

TEST_F(TrackModel, AddSectionAtLinksAtTheTail)
{
    // The three calls give distinct left points, so a section inserted anywhere but at the end
    // would show.
    add_section_at({0, 50, 0}, 300, 0, 0);
    add_section_at({100, 50, 0}, 300, 0, 0);
    add_section_at({0, 50, 0}, 300, 90, 0);
    ASSERT_EQ(track.track_sections.size(), 3u);
    EXPECT_EQ(track.track_sections[0].left, (CircuitPoint{0, 50, 74}));
    EXPECT_EQ(track.track_sections[1].left, (CircuitPoint{99, 50, 74}));
    EXPECT_EQ(track.track_sections[2].left, (CircuitPoint{-74, 50, 0}));
}

TEST_F(TrackModel, BankRaisesLeftAndLowersRight)
{
    // Heading -90 puts the offsets on x alone, so the cos(bank) shortening shows plainly.
    const CircuitSection s = add_section_at({0, 50, 0}, 400, -90, 30);
    // Width 400 puts each edge 100 from the centre. A bank of 30 leaves 100 cos 30° = 86.6
    // sideways, cut to 86, and moves the edges 100 sin 30° = 50 up and down from height 50.
    EXPECT_EQ(s.left, (CircuitPoint{86, 100, 0}));
    EXPECT_EQ(s.right, (CircuitPoint{-86, 0, 0}));
}

TEST_F(TrackModel, AppendSectionKeepsExactPoints)
{
    // The extreme coordinates and a heading beyond a full turn must come back unchanged: nothing
    // is clamped or wrapped.
    append_section({-5, 7, INT_MIN}, {INT_MAX, -1, 3}, -370);
    append_section({1, 2, 3}, {4, 5, 6}, 0);
    ASSERT_EQ(track.track_sections.size(), 2u);
    EXPECT_EQ(track.track_sections[0], (CircuitSection{{-5, 7, INT_MIN}, {INT_MAX, -1, 3}, -370}));
    EXPECT_EQ(track.track_sections[1], (CircuitSection{{1, 2, 3}, {4, 5, 6}, 0}));
}

TEST_F(TrackModel, RemoveLastSection)
{
    struct Case {
        const char* name;
        std::vector<CircuitSection> before;
        std::size_t sections_after;
        CircuitPoint cursor_after;
        int heading_after;
    };
    // Differs from every computed result in the table, so an unwanted write to the cursor or
    // heading cannot pass unnoticed.
    const CircuitPoint start{12, 34, 56};
    const int start_heading = 77;
    const CircuitSection first{{99, 50, 74}, {100, 50, -74}, 0};
    const CircuitSection second{{199, 50, 74}, {200, 50, -74}, 0};
    // With a section left, the cursor becomes the midpoint of its two points: (99 + 100) / 2 gives
    // 99, and (-3 + 0) / 2 gives -1 where rounding down would give -2. In the extreme row INT_MAX
    // + INT_MAX does not fit in an int, so the sum needs a wider type.
    const Case cases[] = {
        {"empty chain: nothing changes", {}, 0, start, start_heading},
        {"one section: chain empties, drawing state kept", {first}, 0, start, start_heading},
        // Truncated points: the midpoint is 99, not the 100 the section was made from.
        {"two sections: cursor from the new tail", {first, second}, 1, {99, 50, 0}, 0},
        // Integer halves round toward zero, on negative sums too; the heading is the tail's.
        {"rounds toward zero", {{{-3, 9, -7}, {0, 0, 0}, -40}, second}, 1, {-1, 4, -3}, -40},
        // Points read from a file can lie at the ends of the range without overflowing.
        {"extreme points",
         {{{INT_MAX, INT_MIN, INT_MAX}, {INT_MAX, INT_MIN, -INT_MAX}, 5}, second},
         1,
         {INT_MAX, INT_MIN, 0},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        track = tracelay::TrackModel{};
        track.track_sections = c.before;
        CircuitPoint cur = start;
        int head = start_heading;
        // Cursor and heading are handed back through the arguments, so locals are enough to
        // observe them.
        remove_last_section(cur, head);
        EXPECT_EQ(track.track_sections.size(), c.sections_after);
        EXPECT_EQ(cur, c.cursor_after);
        EXPECT_EQ(head, c.heading_after);
        // Calling back() on an empty vector is undefined. Rows have at most two sections, so the
        // survivor is before[0].
        if (c.sections_after > 0) {
            EXPECT_EQ(track.track_sections.back(), c.before[0]);
        }
    }
}

TEST_F(TrackModel, CloseTrackRepeatsFirstSectionWithDirectionZero)
{
    // With no first section to repeat, closing must add nothing.
    close_track();
    EXPECT_TRUE(track.track_sections.empty());

    append_section({1, 2, 3}, {4, 5, 6}, 30);
    close_track();
    ASSERT_EQ(track.track_sections.size(), 2u);
    EXPECT_EQ(track.track_sections[1], (CircuitSection{{1, 2, 3}, {4, 5, 6}, 0}));

    // Closing again after more drawing still copies section 0, not the latest one: first, its
    // copy, the new section, another copy make four.
    append_section({7, 8, 9}, {10, 11, 12}, 40);
    close_track();
    ASSERT_EQ(track.track_sections.size(), 4u);
    EXPECT_EQ(track.track_sections[3], (CircuitSection{{1, 2, 3}, {4, 5, 6}, 0}));
}

TEST_F(TrackModel, ClearSectionsKeepsDrawingState)
{
    add_section_at({0, 50, 0}, 300, 0, 0);
    // These values all differ from the initial ones, so a clear that reset the whole model would
    // be caught.
    track.cursor = {5, 6, 7};
    track.heading = -20;
    track.turn_step = 4;
    track.track_width = 125;
    clear_sections();
    EXPECT_TRUE(track.track_sections.empty());
    EXPECT_EQ(track.cursor, (CircuitPoint{5, 6, 7}));
    EXPECT_EQ(track.heading, -20);
    EXPECT_EQ(track.turn_step, 4);
    EXPECT_EQ(track.track_width, 125);
}

TEST_F(TrackModel, ClearObjectsEndsSelection)
{
    track.placed_objects.push_front(PlacedObject{"a.ogl", {}, 1.0f, 0, 1});
    track.placed_objects.push_front(PlacedObject{"b.ogl", {}, 1.0f, 0, 2});
    // Points into the list itself, so it would dangle once the objects are destroyed;
    // clear_objects has to null it.
    track.selected_object = &track.placed_objects.front();
    track.object_mode = 1;
    add_section_at({0, 50, 0}, 300, 0, 0);
    clear_objects();
    EXPECT_TRUE(track.placed_objects.empty());
    EXPECT_EQ(track.selected_object, nullptr);
    EXPECT_EQ(track.object_mode, 0);
    EXPECT_EQ(track.track_sections.size(), 1u);
}

TEST_F(TrackModel, InitialState)
{
    EXPECT_TRUE(track.track_sections.empty());
    EXPECT_TRUE(track.placed_objects.empty());
    EXPECT_EQ(track.selected_object, nullptr);
    EXPECT_EQ(track.object_mode, 0);
    EXPECT_EQ(track.cursor, (CircuitPoint{0, 50, 0}));
    EXPECT_EQ(track.heading, 0);
    EXPECT_EQ(track.turn_step, 10);
    EXPECT_EQ(track.track_width, 300);
}

TEST(TruncToInt, RoundsTowardZeroAndSaturates)
{
    // Converting a double outside the int range is undefined in C++, so 1e12 and -1e12 must be
    // clamped to the limits rather than simply cast.
    const struct {
        double in;
        int out;
    } cases[] = {{2.9, 2}, {-2.9, -2}, {-0.5, 0}, {1e12, INT_MAX}, {-1e12, INT_MIN}};
    for (const auto& c : cases) EXPECT_EQ(trunc_to_int(c.in), c.out) << c.in;
}

}  // namespace
