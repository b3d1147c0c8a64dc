// The ghost and the dashboard in a real GL context: the ghost translucent whatever the render
// options, only its nearest surface showing, over the vehicle it stands in front of and hidden
// by the one in front of it, out of the on-board camera's way; the dashboard's panel and text
// in the top-left corner, over wireframe and unblended scenes, every GL state put back.
#include "korvex/camera.h"
#include "korvex/dashboard.h"
#include "korvex/driven_circuit.h"
#include "korvex/driving_screen.h"
#include "korvex/ghost_view.h"
#include "korvex/startup.h"
#include "korvex/time_trial.h"
#include "korvex/vehicle.h"
#include "tests/korvex/gl_scene_setup.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

using namespace korvex;

namespace {

constexpr int N = GL_TEST_WINDOW_SIZE;
constexpr GLfloat SKY[3] = {0.8f, 0.8f, 1.0f};

// The vehicle as a flat red board 60 wide and 30 high, unlit, facing the fixed camera.
void draw_board(ViewMode)
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_QUADS);
    glVertex3f(-30, 0, 0);
    glVertex3f(30, 0, 0);
    glVertex3f(30, 30, 0);
    glVertex3f(-30, 30, 0);
    glEnd();
    glPopAttrib();
}

std::array<int, 3> pixel(int x, int y_from_top)
{
    GLubyte rgb[3];
    glReadBuffer(GL_BACK);
    glReadPixels(x, N - 1 - y_from_top, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

void expect_near(const std::array<int, 3>& got, const std::array<double, 3>& want)
{
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i] * 255, 2.0) << "channel " << i;
}

class TimeTrialViewGl : public testing::Test {
protected:
    void SetUp() override
    {
        reset_gl_state();
        reshape_view(N, N);
        init_run_gl_state();
        glClearColor(SKY[0], SKY[1], SKY[2], 0);
        time_trial = TimeTrial{};
        driven_circuit = DrivenCircuit{};
        vehicle_state = VehicleState{};  // far from the ghost, out of the fixed view
        vehicle_hooks = VehicleHooks{};
        vehicle_hooks.draw = draw_board;
        vehicle_hooks.eye_height = 9.0f;
        camera = CameraState{};
        camera.view_mode = VIEW_FIXED;
        driving_screen.circuit_list = -1;

        // A record lap standing still 100 ahead of the fixed camera; the lap at 0.5 s.
        time_trial.active = true;
        time_trial.ghost_shown = true;
        time_trial.ghost = GhostLap{1000.0, {{0, -100, 0, 0}, {0, -100, 0, 0}}};
        driven_circuit.laps.timing = true;
        driven_circuit.laps.clock_ms = 500.0;
    }
    void TearDown() override
    {
        time_trial = TimeTrial{};
        driven_circuit = DrivenCircuit{};
        vehicle_hooks = VehicleHooks{};
        vehicle_state = VehicleState{};
        camera = CameraState{};
        reset_gl_state();
    }

    void frame()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw_driving_frame();
        if (time_trial.dashboard_shown) draw_dashboard();
        glFinish();
    }
};

// The board's middle, 100 ahead and 6 above the eye's level, is above the picture's middle.
constexpr int GHOST_X = N / 2, GHOST_Y = N / 2 - 20;

TEST_F(TimeTrialViewGl, TheGhostIsTranslucentWhateverTheRenderOptions)
{
    for (const bool blending : {true, false}) {
        SCOPED_TRACE(blending ? "blending on" : "blending off (render menu)");
        if (blending) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        frame();
        const double a = GHOST_OPACITY;
        expect_near(pixel(GHOST_X, GHOST_Y),
                    {a * 1 + (1 - a) * SKY[0], (1 - a) * SKY[1], (1 - a) * SKY[2]});
        // Everything it changed is back as it was.
        EXPECT_EQ(glIsEnabled(GL_BLEND), blending ? GL_TRUE : GL_FALSE);
        GLboolean mask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        EXPECT_EQ(mask, GL_TRUE);
        EXPECT_EQ(get_int(GL_BLEND_SRC), GL_SRC_ALPHA);
        EXPECT_EQ(get_int(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
        EXPECT_EQ(get_int(GL_MODELVIEW_STACK_DEPTH), 1);
        EXPECT_EQ(glGetError(), GL_NO_ERROR);
    }
    // Hidden with g, or with no lap running, it is not drawn.
    time_trial.ghost_shown = false;
    frame();
    expect_near(pixel(GHOST_X, GHOST_Y), {SKY[0], SKY[1], SKY[2]});
    time_trial.ghost_shown = true;
    driven_circuit.laps.timing = false;
    frame();
    expect_near(pixel(GHOST_X, GHOST_Y), {SKY[0], SKY[1], SKY[2]});
}

// The ghost as the red board with a blue one, larger, 20 behind it: a solid vehicle's far side.
void draw_board_with_far_side(ViewMode mode)
{
    draw_board(mode);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glColor3f(0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex3f(-60, -30, -20);
    glVertex3f(60, -30, -20);
    glVertex3f(60, 60, -20);
    glVertex3f(-60, 60, -20);
    glEnd();
    glPopAttrib();
}

TEST_F(TimeTrialViewGl, OnlyTheGhostsNearestSurfaceShows)
{
    vehicle_hooks.draw = draw_board_with_far_side;
    frame();
    const double a = GHOST_OPACITY;
    // The near board hides the far one: no blue through it; beside it, the far one shows.
    expect_near(pixel(GHOST_X, GHOST_Y),
                {a * 1 + (1 - a) * SKY[0], (1 - a) * SKY[1], (1 - a) * SKY[2]});
    // The near board spans all but the 12 pixels of each side; the far one the whole width.
    expect_near(pixel(5, GHOST_Y), {(1 - a) * SKY[0], (1 - a) * SKY[1], a + (1 - a) * SKY[2]});
}

// The own vehicle, drawn in the fixed view, as a green wall 600 wide; the ghost (drawn as the
// chase view draws a vehicle) as the red board.
void draw_wall_or_board(ViewMode mode)
{
    if (mode != VIEW_FIXED) return draw_board(mode);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glColor3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glVertex3f(-300, -150, 0);
    glVertex3f(300, -150, 0);
    glVertex3f(300, 150, 0);
    glVertex3f(-300, 150, 0);
    glEnd();
    glPopAttrib();
}

TEST_F(TimeTrialViewGl, TheGhostShowsOverTheVehicleBehindItAndNotOverTheOneInFront)
{
    vehicle_hooks.draw = draw_wall_or_board;
    const double a = GHOST_OPACITY;
    vehicle_state.x = 0.0f;
    vehicle_state.z = 150.0f;  // the vehicle 150 ahead of the fixed camera, behind the ghost
    frame();
    expect_near(pixel(GHOST_X, GHOST_Y), {a, 1 - a, 0});
    vehicle_state.z = 50.0f;  // now before it
    frame();
    expect_near(pixel(GHOST_X, GHOST_Y), {0, 1, 0});
}

TEST_F(TimeTrialViewGl, OnBoardTheGhostStaysOutOfTheCamerasWay)
{
    camera.view_mode = VIEW_ONBOARD;
    // The vehicle 200 before the ghost, both turned to look along +x (heading 90 with the
    // camera's yaw at 0): the ghost's board is seen ahead, face on.
    time_trial.ghost = GhostLap{1000.0, {{0, -100, 90, 0}, {0, -100, 90, 0}}};
    vehicle_state.x = 200.0f;  // world (-200, -100): the state holds negated coordinates
    vehicle_state.z = 100.0f;
    vehicle_state.heading = 90.0f;
    vehicle_hooks.draw = [](ViewMode mode) {
        if (mode != VIEW_ONBOARD) draw_board(mode);  // the own vehicle is not in the way
    };
    frame();
    int seen = 0;
    for (int y = 0; y < N; y += 4)
        for (int x = 0; x < N; x += 4) seen += pixel(x, y)[1] < 150 ? 1 : 0;
    EXPECT_GT(seen, 20) << "the ghost ahead is seen";

    // The vehicle nearly at the ghost's place: nothing of the ghost fills the view.
    vehicle_state.x = static_cast<float>(GHOST_ONBOARD_CLEARANCE / 2);
    frame();
    seen = 0;
    for (int y = 0; y < N; y += 4)
        for (int x = 0; x < N; x += 4) seen += pixel(x, y)[1] < 150 ? 1 : 0;
    EXPECT_EQ(seen, 0);
}

TEST_F(TimeTrialViewGl, TheDashboardStandsInTheTopLeftCornerOverAnyScene)
{
    time_trial.ghost.reset();
    time_trial.dashboard_shown = true;
    vehicle_state.speed = 400.0f;
    driven_circuit.course.start = 0;
    // Outlines, no blending: the render menu's choices leave the panel as it is.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_BLEND);
    GLfloat projection_before[16], projection_after[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection_before);
    frame();

    const std::vector<std::string> lines = format_dashboard_lines(dashboard_values());
    const PanelSize size = dashboard_panel_size(lines);
    ASSERT_LT(DASHBOARD_MARGIN + size.width, N);
    // The panel darkens the sky it stands on; its text is white.
    const double a = DASHBOARD_PANEL_ALPHA;
    expect_near(pixel(DASHBOARD_MARGIN + 1, DASHBOARD_MARGIN + 1),
                {(1 - a) * SKY[0], (1 - a) * SKY[1], (1 - a) * SKY[2]});
    expect_near(pixel(DASHBOARD_MARGIN + size.width - 2, DASHBOARD_MARGIN + size.height - 2),
                {(1 - a) * SKY[0], (1 - a) * SKY[1], (1 - a) * SKY[2]});
    expect_near(pixel(DASHBOARD_MARGIN + size.width + 2, DASHBOARD_MARGIN + 2),
                {SKY[0], SKY[1], SKY[2]});
    int white = 0;
    for (int y = DASHBOARD_MARGIN; y < DASHBOARD_MARGIN + size.height; ++y)
        for (int x = DASHBOARD_MARGIN; x < DASHBOARD_MARGIN + size.width; ++x)
            white += pixel(x, y) == std::array<int, 3>{255, 255, 255} ? 1 : 0;
    EXPECT_GT(white, 300) << "five lines of text";

    glGetFloatv(GL_PROJECTION_MATRIX, projection_after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(projection_after[i], projection_before[i]);
    GLint mode[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_LINE);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(get_int(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(glGetError(), GL_NO_ERROR);

    // Hidden with h: the corner is sky again.
    time_trial.dashboard_shown = false;
    frame();
    expect_near(pixel(DASHBOARD_MARGIN + 1, DASHBOARD_MARGIN + 1), {SKY[0], SKY[1], SKY[2]});
}

}  // namespace
