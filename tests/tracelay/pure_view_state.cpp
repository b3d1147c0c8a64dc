/*
 * Checks the path view_tilt takes when step_tilt runs repeatedly under a given view_mode. Tests
 * set the shared view_state, collect the tilt after each call with steps, and compare the list
 * with one built by ramp plus a few repeats that prove the tilt stays put. Because view_state is
 * global, the fixture resets the editor both before and after a test.
 */
#include "tests/tracelay/support_reset.h"
#include "tracelay/view_state.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tracelay;

namespace {

class ViewState : public ::testing::Test {
protected:
    void SetUp() override { tracelay_test::reset_editor(); }
    void TearDown() override { tracelay_test::reset_editor(); }

    static std::vector<float> steps(int count)
    {
        std::vector<float> tilts;
        for (int i = 0; i < count; ++i) {
            step_tilt();
            // Recorded after the step, so the starting tilt is missing from the list: from 90 the
            // first entry is 88.
            tilts.push_back(view_state.view_tilt);
        }
        return tilts;
    }
    static std::vector<float> ramp(float from, float to, float step)
    {
        std::vector<float> values;
        // Includes both ends. Comparing floats exactly works because these are small whole
        // numbers.
        for (float t = from; step < 0 ? t >= to : t <= to; t += step) values.push_back(t);
        return values;
    }
};

TEST_F(ViewState, StartsAtTopTiltAndEasesToThreeQuarter)
{
    EXPECT_EQ(view_state.view_mode, VIEW_THREE_QUARTER);
    EXPECT_EQ(view_state.view_tilt, 90.0f);
    std::vector<float> expected = ramp(88, 30, -2);
    expected.insert(expected.end(), 3, 30.0f);
    EXPECT_EQ(steps(static_cast<int>(expected.size())), expected);
}

TEST_F(ViewState, SideViewFromTopSettlesAtSix)
{
    view_state.view_mode = VIEW_SIDE;
    std::vector<float> expected = ramp(88, 6, -2);
    expected.insert(expected.end(), 5, 6.0f);  // 6 -> 4 -> 6 within each call
    EXPECT_EQ(steps(static_cast<int>(expected.size())), expected);
}

TEST_F(ViewState, ThreeQuarterFromSideRisesToThirty)
{
    view_state.view_mode = VIEW_SIDE;
    // From 90 down to 6 takes 42 steps of 2, so 50 leaves it settled.
    steps(50);
    ASSERT_EQ(view_state.view_tilt, 6.0f);
    view_state.view_mode = VIEW_THREE_QUARTER;
    std::vector<float> expected = ramp(8, 30, 2);
    expected.insert(expected.end(), 3, 30.0f);
    EXPECT_EQ(steps(static_cast<int>(expected.size())), expected);
}

TEST_F(ViewState, TopFromSideRisesToNinety)
{
    view_state.view_tilt = 6.0f;
    view_state.view_mode = VIEW_TOP;
    std::vector<float> expected = ramp(8, 90, 2);
    expected.insert(expected.end(), 2, 90.0f);
    EXPECT_EQ(steps(static_cast<int>(expected.size())), expected);
}

TEST_F(ViewState, UnknownModeLeavesTiltAlone)
{
    view_state.view_mode = 3;
    view_state.view_tilt = 47.0f;
    EXPECT_EQ(steps(3), (std::vector<float>{47.0f, 47.0f, 47.0f}));
}

}  // namespace
