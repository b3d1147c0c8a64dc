// The colour-creation window: gauge geometry, what the window shows when opened, the
// preview's transparency, and opening and closing it through the menus.
#include "facetor/colour_window.h"
#include "facetor/edit_menu.h"
#include "facetor/editor_windows.h"
#include "tests/facetor/ui_objects.h"
#include "tests/support/gl_context.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace facetor;
using namespace facetor_test;

namespace {

// Each test starts and ends with the GL state and the editor's data reset, because the tests share
// one window, one GL context and the global editor state. Tests that open a real colour window
// change GLUT's current window, so the fixture keeps the id it started with and returns to it.
class ColourWindowGL : public testing::Test {
protected:
    void SetUp() override
    {
        test_window = glutGetWindow();
        reset_gl_state();
        reset_editor();
        // The current normal is GL state that outlasts a draw, so it is set here to face the
        // viewer and not left to the test before.
        glNormal3f(0, 0, 1);
    }
    void TearDown() override
    {
        // A test stopped by a failed ASSERT can leave its window open. It is destroyed while
        // view_state still holds its id.
        if (view_state.colour_window != 0) glutDestroyWindow(view_state.colour_window);
        // Destroying the current window leaves GLUT with none, and the GL calls of the reset need
        // a current context.
        glutSetWindow(test_window);
        reset_editor();
        reset_gl_state();
    }
    int test_window = 0;
};

// Lowest and highest model y of the vertices at model depth z.
std::array<float, 2> y_span_at_depth(const FeedbackView& view,
                                     const std::vector<FeedbackPrimitive>& prims, GLenum token,
                                     float z)
{
    // The bounds start inverted, so the first matching vertex replaces both. When nothing matches,
    // the result is {1e9, -1e9}, which no expected span equals.
    float lo = 1e9f, hi = -1e9f;
    for (const auto& prim : prims) {
        if (prim.token != token) continue;
        for (const FeedbackVertex& raw : prim.vertices) {
            const FeedbackVertex v = view.to_model(raw);
            // Depth tells the layers apart: a gauge's background lies at z = -1 and its fill at z
            // = 0, both as polygon tokens.
            if (std::abs(v.z - z) > 1e-3) continue;
            lo = std::min(lo, v.y);
            hi = std::max(hi, v.y);
        }
    }
    return {lo, hi};
}

struct GaugeCase {
    const char* name;
    float value;
    // Equals -10 + 20 * value: 0.25 gives -5.
    float top;  // of the fill
};

class GaugeHeight : public ColourWindowGL, public testing::WithParamInterface<GaugeCase> {};

TEST_P(GaugeHeight, FillRisesFromTheBottomByTwentyUnitsPerOne)
{
    const GaugeCase& c = GetParam();
    FeedbackView view(20);
    const auto prims = capture_feedback([&] { draw_channel_bar(RED_GAUGE, c.value, false); });
    // The background spans the whole gauge just behind the fill.
    EXPECT_EQ(y_span_at_depth(view, prims, GL_POLYGON_TOKEN, -1), (std::array<float, 2>{-10, 10}));
    const auto fill = y_span_at_depth(view, prims, GL_POLYGON_TOKEN, 0);
    EXPECT_NEAR(fill[0], -10, 1e-3);
    EXPECT_NEAR(fill[1], c.top, 1e-3);
    // Drawing a gauge must leave the depth test on for whatever is drawn next.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

// The last case shows that the fill is not clamped to its gauge: 1.02 reaches -10 + 20.4 = 10.4,
// past the top at 10.
const GaugeCase GAUGES[] = {
    {"Half", 0.5f, 0},
    {"Full", 1, 10},
    {"Quarter", 0.25f, -5},
    {"OneStepPastFull", 1.02f, 10.4f},
};

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Colour, GaugeHeight, testing::ValuesIn(GAUGES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourWindowGL, OnlyTheSelectedGaugeIsFramed)
{
    FeedbackView view(20);
    const auto plain = capture_feedback([] { draw_channel_bar(GREEN_GAUGE, 0.5f, false); });
    EXPECT_TRUE(std::none_of(plain.begin(), plain.end(), [](const auto& p) {
        return p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN;
    }));

    const auto framed = capture_feedback([] { draw_channel_bar(GREEN_GAUGE, 0.5f, true); });
    // Feedback gives separate segments of two vertices. The path takes the start of the first one
    // and then the end of each, so the frame's four sides make five points.
    std::vector<std::array<float, 2>> path;
    for (const auto& prim : framed) {
        if (prim.token != GL_LINE_TOKEN && prim.token != GL_LINE_RESET_TOKEN) continue;
        const FeedbackVertex a = view.to_model(prim.vertices[0]);
        const FeedbackVertex b = view.to_model(prim.vertices[1]);
        if (path.empty()) path.push_back({a.x, a.y});
        path.push_back({b.x, b.y});
    }
    const std::vector<std::array<float, 2>> expected = {
        {-5, -10}, {5, -10}, {5, 10}, {-5, 10}, {-5, -10}};
    // Stops here on a mismatch, since the loop below indexes `expected` by the length of `path`.
    ASSERT_EQ(path.size(), expected.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(path[i][0], expected[i][0], 1e-3) << i;
        EXPECT_NEAR(path[i][1], expected[i][1], 1e-3) << i;
    }
}

// The colour window drawn into the test window's back buffer at 150 x 200.
struct ColourPicture {
    // Draws at once, so edited_colour must be set before a ColourPicture is made.
    ColourPicture()
    {
        setup_colour_gl();
        on_reshape(150, 200);
        // Comes after the setup, so that it clears with the clear colour the setup left.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw_colour_scene();
    }
    // The picture is drawn in the shared test window's context, so these two settings go back to
    // GL's defaults for the next user.
    ~ColourPicture()
    {
        glDisable(GL_LIGHT1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    // Here y counts from the bottom of the window, as GL does, not from the top. The scene is read
    // from the back buffer because no swap has taken place.
    static std::array<int, 3> pixel(int x, int y)
    {
        unsigned char rgb[3] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }
};

// Gauge k stands at eye x = -22 + 15 k, 100 units away: window x = 75 (1 + 3 x / 100). Its
// upper half is at window y 45 .. 70.
int gauge_x(int k) { return static_cast<int>(std::lround(75 * (1 + 3 * (-22 + 15.0 * k) / 100))); }
// A gauge spans about y 10 .. 70, so this height is coloured only when its value is above about
// 5/6; a half-filled gauge still shows its background here.
constexpr int GAUGE_UPPER_Y = 60;
constexpr int PREVIEW_X = 75;
constexpr int PREVIEW_Y = 142;  // eye y 14: 100 (1 + 3 * 14 / 100)

TEST_F(ColourWindowGL, OpenedForBlackTheColourGaugesAreEmptyAndAlphaFull)
{
    colour_editor.edited_colour = {0, 0, 0, 1};
    ColourPicture picture;
    for (int k = 0; k < 3; ++k) {
        const auto p = ColourPicture::pixel(gauge_x(k), GAUGE_UPPER_Y);
        // The dark grey background shows: all three components equal and low.
        EXPECT_LT(p[0], 110) << "gauge " << k;
        EXPECT_NEAR(p[0], p[1], 2) << "gauge " << k;
        EXPECT_NEAR(p[1], p[2], 2) << "gauge " << k;
    }
    const auto alpha = ColourPicture::pixel(gauge_x(3), GAUGE_UPPER_Y);
    EXPECT_GT(alpha[0], 150);  // light grey
    const auto preview = ColourPicture::pixel(PREVIEW_X, PREVIEW_Y);
    EXPECT_LT(std::max({preview[0], preview[1], preview[2]}), 30);
}

TEST_F(ColourWindowGL, WhiteFillsEveryGaugeWithItsColour)
{
    colour_editor.edited_colour = {1, 1, 1, 1};
    ColourPicture picture;
    const auto red = ColourPicture::pixel(gauge_x(0), GAUGE_UPPER_Y);
    const auto green = ColourPicture::pixel(gauge_x(1), GAUGE_UPPER_Y);
    const auto blue = ColourPicture::pixel(gauge_x(2), GAUGE_UPPER_Y);
    // Lighting shades the fills, so the checks ask for one strong and one weak component instead
    // of exact colours.
    EXPECT_GT(red[0], 200);
    EXPECT_LT(red[1], 80);
    EXPECT_GT(green[1], 200);
    EXPECT_LT(green[2], 80);
    EXPECT_GT(blue[2], 200);
    EXPECT_LT(blue[0], 80);
}

TEST_F(ColourWindowGL, HalfAlphaPreviewShowsTheLavenderThrough)
{
    colour_editor.edited_colour = {1, 0, 0, 1};
    // Kept outside the block so that the first picture is read and its settings undone before the
    // second one is drawn.
    std::array<int, 3> opaque;
    {
        ColourPicture picture;
        opaque = ColourPicture::pixel(PREVIEW_X, PREVIEW_Y);
    }
    // Red adds nothing to green or blue, so what the preview shows there comes from the
    // background: about 102 and 127.5.
    colour_editor.edited_colour = {1, 0, 0, 0.5f};
    ColourPicture picture;
    const auto half = ColourPicture::pixel(PREVIEW_X, PREVIEW_Y);
    EXPECT_LT(opaque[1], 30);
    // Half of the background's 0.8 green and 1.0 blue.
    EXPECT_NEAR(half[1], 0.5 * 0.8 * 255, 15);
    EXPECT_NEAR(half[2], 0.5 * 1.0 * 255, 15);
}

// ---------------------------------------------------------------------------------------
// Opening and closing, with real windows

TEST_F(ColourWindowGL, NewColourEntryOpensWithTheSelectedPolygonsColour)
{
    // The test window stands in for the edit window, the one that must be current again after
    // closing.
    view_state.edit_window = test_window;
    add_polygon_with({{0, 0, 0}}, 1);  // white
    select(0, -1);
    on_edit_menu(MENU_NEW_COLOUR);
    ASSERT_GT(view_state.colour_window, 0);
    EXPECT_NE(view_state.colour_window, test_window);
    // glutGet and glIsEnabled below answer for the current window, so this must hold for them to
    // describe the colour window.
    EXPECT_EQ(glutGetWindow(), view_state.colour_window);
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 150);
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 200);
    const ColourEntry c = colour_editor.edited_colour;
    EXPECT_EQ((std::array<float, 4>{c.r, c.g, c.b, c.a}), (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));  // its own state, in its own context

    // Asked again while open: the same window comes forward and the composition is kept.
    colour_editor.edited_colour.g = 0.5f;
    const int first = view_state.colour_window;
    on_edit_menu(MENU_NEW_COLOUR);
    EXPECT_EQ(view_state.colour_window, first);
    EXPECT_EQ(colour_editor.edited_colour.g, 0.5f);

    // "OK" adds the new colour and closes, with the edit window current.
    on_colour_menu(COLOUR_MENU_OK);
    // White with green at 0.5 is not among the two start colours, so it is appended at index 2.
    EXPECT_EQ(view_state.colour_window, 0);
    EXPECT_EQ(glutGetWindow(), test_window);
    ASSERT_EQ(object_model.colour_count, 3);
    EXPECT_EQ(object_model.colour_table[2].g, 0.5f);
}

TEST_F(ColourWindowGL, CancelAddsNothingAndNothingSelectedStartsFromBlack)
{
    view_state.edit_window = test_window;
    // A leftover value, to show that opening overwrites it with opaque black when nothing is
    // selected.
    colour_editor.edited_colour = {0.3f, 0.3f, 0.3f, 0.3f};
    on_edit_menu(MENU_NEW_COLOUR);
    ASSERT_GT(view_state.colour_window, 0);
    const ColourEntry c = colour_editor.edited_colour;
    EXPECT_EQ((std::array<float, 4>{c.r, c.g, c.b, c.a}), (std::array<float, 4>{0, 0, 0, 1}));
    colour_editor.edited_colour.r = 0.7f;
    on_colour_menu(COLOUR_MENU_CANCEL);
    EXPECT_EQ(view_state.colour_window, 0);
    EXPECT_EQ(object_model.colour_count, 2);

    // "OK" with a colour the palette holds already adds nothing either.
    on_edit_menu(MENU_NEW_COLOUR);
    // The window was opened afresh and starts from black again, which the palette already holds.
    // Had the cancelled red of 0.7 survived, the count would be 3.
    on_colour_menu(COLOUR_MENU_OK);
    EXPECT_EQ(object_model.colour_count, 2);
}

TEST_F(ColourWindowGL, IdleAdvancesTheSpinAndRedrawsTheColourWindowWhileItExists)
{
    // on_idle works on these windows by id, so both must name one that exists.
    view_state.edit_window = view_state.palette_window = test_window;
    on_idle();
    on_idle();
    // Each idle call turns the motif by 2 degrees: two calls give 4, and the four of the whole
    // test give 8.
    EXPECT_FLOAT_EQ(view_state.motif_angle, 4);
    on_edit_menu(MENU_NEW_COLOUR);
    ASSERT_GT(view_state.colour_window, 0);
    on_idle();
    EXPECT_EQ(glutGetWindow(), view_state.colour_window);  // the last one it posted a redisplay to
    on_colour_menu(COLOUR_MENU_CANCEL);
    // With the colour window's id back at 0, the idle call must pass it over and end on the test
    // window.
    on_idle();
    EXPECT_EQ(glutGetWindow(), test_window);
    EXPECT_FLOAT_EQ(view_state.motif_angle, 8);
}

}  // namespace
