// Composing a colour: gauge selection, the page-key steps in single precision, the pointer,
// and what "OK" adds to the palette.
#include "facetor/colour_editor.h"
#include "tests/facetor/ui_objects.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

using namespace facetor;

namespace {

// Drives the colour editor through its key, motion and accept callbacks and reads the results back
// from two globals, colour_editor and object_model. Keys pick a channel, page keys change that
// channel of the edited colour, and accepting offers the colour to the palette table. Because that
// state outlives a test, it is reset before and after each one, and the palette tests count on the
// two colours a reset leaves.
class ColourEditor : public testing::Test {
protected:
    void SetUp() override { facetor_test::reset_editor(); }
    void TearDown() override { facetor_test::reset_editor(); }
};

TEST_F(ColourEditor, FiftyStepsUpStayBelowOneAndTheNextOvershoots)
{
    colour_editor.edited_colour = {0, 0, 0, 1};
    colour_editor.edited_channel = CHANNEL_RED;
    // The reference: each step added in double precision and stored as a float.
    float expected = 0.0f;
    // The comparison is exact, so the editor has to round the same way at every step; ASSERT stops
    // at the first step that drifts.
    for (int i = 0; i < 50; ++i) {
        on_colour_special_key(GLUT_KEY_PAGE_UP, 0, 0);
        expected = static_cast<float>(expected + 0.02);
        ASSERT_EQ(colour_editor.edited_colour.r, expected) << "step " << i + 1;
    }
    EXPECT_LT(colour_editor.edited_colour.r, 1.0f);
    on_colour_special_key(GLUT_KEY_PAGE_UP, 0, 0);
    EXPECT_NEAR(colour_editor.edited_colour.r, 1.02f, 1e-5);
    // The limit is tested on the value before the step, not on the result. Just under 1 still
    // gains a full 0.02, and at about 1.02 further presses change nothing.
    const float top = colour_editor.edited_colour.r;
    on_colour_special_key(GLUT_KEY_PAGE_UP, 0, 0);
    EXPECT_EQ(colour_editor.edited_colour.r, top);
    // Only the selected gauge moved.
    EXPECT_EQ(colour_editor.edited_colour.g, 0.0f);
    EXPECT_EQ(colour_editor.edited_colour.b, 0.0f);
    EXPECT_EQ(colour_editor.edited_colour.a, 1.0f);
}

struct StepCase {
    const char* name;
    int channel;
    float start;
    int key;
    float expected;
};

class ChannelSteps : public ColourEditor, public testing::WithParamInterface<StepCase> {};

TEST_P(ChannelSteps, PageKeysStepTheSelectedComponentWithinItsLimits)
{
    const StepCase& c = GetParam();
    colour_editor.edited_channel = c.channel;
    channel_value(colour_editor.edited_colour, c.channel) = c.start;
    on_colour_special_key(c.key, 0, 0);
    // Tolerates a few units in the last place, since 0.5 less 0.02 need not round to the same
    // float as the literal 0.48f.
    EXPECT_FLOAT_EQ(channel_value(colour_editor.edited_colour, c.channel), c.expected);
}

const StepCase STEPS[] = {
    {"DownAtZeroDoesNothing", CHANNEL_GREEN, 0.0f, GLUT_KEY_PAGE_DOWN, 0.0f},
    {"DownAboveZeroSteps", CHANNEL_BLUE, 0.5f, GLUT_KEY_PAGE_DOWN, 0.48f},
    {"DownJustAboveZeroGoesBelow", CHANNEL_RED, 0.01f, GLUT_KEY_PAGE_DOWN, -0.01f},
    {"UpAtOneDoesNothing", CHANNEL_ALPHA, 1.0f, GLUT_KEY_PAGE_UP, 1.0f},
    {"DownOnAlphaAtOne", CHANNEL_ALPHA, 1.0f, GLUT_KEY_PAGE_DOWN, 0.98f},
    {"OtherSpecialKeyDoesNothing", CHANNEL_RED, 0.5f, GLUT_KEY_UP, 0.5f},
};

INSTANTIATE_TEST_SUITE_P(Colour, ChannelSteps, testing::ValuesIn(STEPS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourEditor, KeysChooseTheGauge)
{
    // Key 9 is Tab, which moves to the next channel and wraps from 3 to 0. The letters are
    // case-sensitive: 'R' leaves channel 2 selected.
    const struct {
        unsigned char key;
        int from, to;
    } cases[] = {
        {9, 0, 1},   {9, 2, 3},   {9, 3, 0},   {'r', 2, 0}, {'v', 0, 1}, {'b', 3, 2},
        {'t', 1, 3}, {'R', 2, 2}, {'g', 1, 1}, {27, 3, 3},  // anything else, ESC included, does
                                                            // nothing
    };
    for (const auto& c : cases) {
        colour_editor.edited_channel = c.from;
        on_colour_key(c.key, 0, 0);
        EXPECT_EQ(colour_editor.edited_channel, c.to) << "key " << int{c.key} << " from " << c.from;
    }
    colour_editor.edited_channel = 1;
    for (int i = 0; i < 4; ++i) on_colour_key(9, 0, 0);
    EXPECT_EQ(colour_editor.edited_channel, 1);
}

TEST_F(ColourEditor, PointerPositionIsThePreviewAngle)
{
    on_colour_motion(120, 45);
    EXPECT_EQ(colour_editor.preview_angle_x, 120);
    EXPECT_EQ(colour_editor.preview_angle_y, 45);
    // Smaller x than before: the angle is replaced, giving 3, not accumulated to 123.
    on_colour_motion(3, 190);
    EXPECT_EQ(colour_editor.preview_angle_x, 3);
    EXPECT_EQ(colour_editor.preview_angle_y, 190);
}

TEST_F(ColourEditor, OkAddsOnlyANewColourAndNothingToAFullPalette)
{
    colour_editor.edited_colour = {1, 1, 1, 1};
    accept_edited_colour();
    EXPECT_EQ(object_model.colour_count, 2);  // white is there already

    colour_editor.edited_colour = {0.5f, 0.25f, 0.0f, 0.5f};
    accept_edited_colour();
    ASSERT_EQ(object_model.colour_count, 3);
    EXPECT_EQ(object_model.colour_table[2].r, 0.5f);
    EXPECT_EQ(object_model.colour_table[2].g, 0.25f);
    EXPECT_EQ(object_model.colour_table[2].b, 0.0f);
    EXPECT_EQ(object_model.colour_table[2].a, 0.5f);

    // Red follows the count (0.03 for the fourth entry), so each pass offers a new colour. A
    // repeated one would leave the count unchanged and the loop would never end.
    while (object_model.colour_count < MAX_COLOURS)
        find_or_add_colour(0.01f * static_cast<float>(object_model.colour_count), 0, 1, 1);
    // Differs from the fill colours in green and blue, so the count stays put because the table is
    // full, not because of a match with them.
    colour_editor.edited_colour = {0.3f, 0.3f, 0.3f, 1};
    accept_edited_colour();
    EXPECT_EQ(object_model.colour_count, MAX_COLOURS);
}

}  // namespace
