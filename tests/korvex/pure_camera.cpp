// The driving screen's camera and keys: TAB, the digit table, easing, drags and zoom. The idle
// step that feeds the vehicle follows the circuit too, and is tested with GL
// (gl_driving_hooks.cpp).
#include "korvex/app_state.h"
#include "korvex/camera.h"
#include "korvex/driving_screen.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <vector>

using namespace korvex;

namespace {

std::vector<float> steps;
std::vector<unsigned char> vehicle_keys;

void record_step(float dt) { steps.push_back(dt); }
void record_key(unsigned char key, int, int) { vehicle_keys.push_back(key); }

class DrivingCamera : public testing::Test {
protected:
    void SetUp() override
    {
        camera.view_mode = VIEW_CHASE;
        camera.camera_yaw = camera.camera_pitch = camera.target_yaw = camera.target_pitch = 0.0f;
        app_state.camera_distance = CAMERA_DISTANCE_START;
        app_state.last_tick_ms = 0;
        app_state.mouse_x = app_state.mouse_y = 0;
        vehicle_hooks = VehicleHooks{};
        vehicle_hooks.step = record_step;
        vehicle_hooks.key = record_key;
        steps.clear();
        vehicle_keys.clear();
    }
};

TEST_F(DrivingCamera, TabCyclesChaseOnboardFixed)
{
    const ViewMode expected[] = {VIEW_ONBOARD, VIEW_FIXED, VIEW_CHASE, VIEW_ONBOARD};
    for (ViewMode mode : expected) {
        EXPECT_EQ(drive_handle_key(KEY_TAB, 0, 0), DriveAction::NONE);
        EXPECT_EQ(camera.view_mode, mode);
    }
    EXPECT_TRUE(vehicle_keys.empty());
}

struct DigitCase {
    unsigned char key;
    float outside_yaw;  // VIEW_FIXED and VIEW_CHASE
    float onboard_yaw;
    float onboard_pitch;
};

// '5' keeps the yaw: its rows carry the sentinel the test presets.
constexpr float KEPT = 123.0f;
const DigitCase DIGITS[] = {
    {'1', 315, 135, 0}, {'2', 270, 90, 0},    {'3', 225, 45, 0},
    {'4', 0, 180, 0},   {'5', KEPT, KEPT, 0}, {'6', 180, 0, 0},
    {'7', 45, 225, 0},  {'8', 90, 263, 10},   {'9', 135, 315, 0},
};

TEST_F(DrivingCamera, DigitTableInEveryMode)
{
    for (const DigitCase& c : DIGITS) {
        for (ViewMode mode : {VIEW_FIXED, VIEW_CHASE, VIEW_ONBOARD}) {
            SCOPED_TRACE(testing::Message() << "key " << c.key << " mode " << int(mode));
            camera.view_mode = mode;
            camera.target_yaw = KEPT;
            camera.target_pitch = 55.0f;
            drive_handle_key(c.key, 0, 0);
            const bool onboard = mode == VIEW_ONBOARD;
            EXPECT_EQ(camera.target_yaw, onboard ? c.onboard_yaw : c.outside_yaw);
            EXPECT_EQ(camera.target_pitch, onboard ? c.onboard_pitch : 0.0f);
            // The digits set targets only: the camera itself moves in the idle step.
            EXPECT_EQ(camera.camera_yaw, 0.0f);
            EXPECT_EQ(camera.view_mode, mode);
        }
    }
    EXPECT_TRUE(vehicle_keys.empty());
}

TEST_F(DrivingCamera, OtherKeysGoToTheVehicleOnly)
{
    const unsigned char keys[] = {'a', 'Z', '0', ' ', 200};
    for (unsigned char key : keys) drive_handle_key(key, 3, 4);
    EXPECT_EQ(vehicle_keys, (std::vector<unsigned char>{'a', 'Z', '0', ' ', 200}));
    EXPECT_EQ(camera.view_mode, VIEW_CHASE);
    EXPECT_EQ(camera.target_yaw, 0.0f);
    EXPECT_EQ(camera.target_pitch, 0.0f);
    EXPECT_EQ(app_state.camera_distance, CAMERA_DISTANCE_START);
}

TEST_F(DrivingCamera, EscAsksToQuit)
{
    EXPECT_EQ(drive_handle_key(KEY_ESC, 0, 0), DriveAction::QUIT);
}

TEST_F(DrivingCamera, PlusAndMinusHaveNoLimits)
{
    for (int i = 0; i < 3; ++i) drive_handle_key(KEY_PLUS, 0, 0);
    EXPECT_FLOAT_EQ(app_state.camera_distance, 90.0f / 3.375f);
    for (int i = 0; i < 200; ++i) drive_handle_key(KEY_PLUS, 0, 0);
    EXPECT_GT(app_state.camera_distance, 0.0f);
    EXPECT_LT(app_state.camera_distance, 1e-30f);
    app_state.camera_distance = CAMERA_DISTANCE_START;
    for (int i = 0; i < 20; ++i) drive_handle_key(KEY_MINUS, 0, 0);
    EXPECT_GT(app_state.camera_distance, 5000.0f);  // beyond the far plane: the vehicle disappears
}

struct EaseCase {
    int elapsed_ms;
    float start, target, expected;
};

TEST_F(DrivingCamera, EasingClosesTheFractionOfTheGap)
{
    const EaseCase cases[] = {
        {250, 0, 100, 25},     // a quarter of the gap
        {999, 0, 1000, 999},   // just short of the period: still eased
        {1000, 0, 100, 100},   // the period: jumps
        {5000, 40, -30, -30},  // longer: jumps, even backwards
        {500, 10, 350, 180},   // not wrapped: half of 340 degrees, not of 20
        {0, 10, 350, 10},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.elapsed_ms);
        camera.camera_yaw = c.start;
        camera.camera_pitch = -c.start;
        camera.target_yaw = c.target;
        camera.target_pitch = -c.target;
        ease_camera(c.elapsed_ms);
        EXPECT_FLOAT_EQ(camera.camera_yaw, c.expected);
        EXPECT_FLOAT_EQ(camera.camera_pitch, -c.expected);
    }
}

TEST_F(DrivingCamera, DragsMoveTheTargetsFromTheLastAnchor)
{
    drive_mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    drive_motion(130, 90);  // right and up
    EXPECT_EQ(camera.target_yaw, -30.0f);
    EXPECT_EQ(camera.target_pitch, 10.0f);
    drive_motion(120, 110);
    EXPECT_EQ(camera.target_yaw, -20.0f);
    EXPECT_EQ(camera.target_pitch, -10.0f);
    EXPECT_EQ(camera.camera_yaw, 0.0f);  // the camera follows in the idle step

    // Only a left press re-anchors; a middle-button drag measures from the last anchor.
    drive_mouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 500, 500);
    drive_mouse(GLUT_LEFT_BUTTON, GLUT_UP, 400, 400);
    EXPECT_EQ(app_state.mouse_x, 120);
    EXPECT_EQ(app_state.mouse_y, 110);
    drive_motion(125, 110);
    EXPECT_EQ(camera.target_yaw, -25.0f);
    EXPECT_EQ(camera.target_pitch, -10.0f);
}

}  // namespace
