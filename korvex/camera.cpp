// The driving camera's state, the digit keys' targets, TAB's view order, easing and drags.
#include "korvex/camera.h"

#include "korvex/app_state.h"

namespace korvex {

CameraState camera;

namespace {

struct DigitTargets {
    bool sets_yaw;
    float yaw_outside;  // VIEW_FIXED and VIEW_CHASE
    float yaw_onboard;  // VIEW_ONBOARD: the outside value turned by 180, except '8'
};

// Indexed by digit - '1'. '5' levels the camera without turning it; '8' on board looks ahead
// along the nose, 7 degrees off its axis, tilted down by ONBOARD_LOOK_AHEAD_PITCH.
constexpr DigitTargets DIGIT_TARGETS[9] = {
    {true, 315.0f, 135.0f}, {true, 270.0f, 90.0f}, {true, 225.0f, 45.0f},
    {true, 0.0f, 180.0f},   {false, 0.0f, 0.0f},   {true, 180.0f, 0.0f},
    {true, 45.0f, 225.0f},  {true, 90.0f, 263.0f}, {true, 135.0f, 315.0f},
};
constexpr float ONBOARD_LOOK_AHEAD_PITCH = 10.0f;

}  // namespace

ViewMode next_view_mode(ViewMode mode)
{
    const int next = mode + 1;
    return static_cast<ViewMode>(next >= VIEW_MODE_COUNT ? 0 : next);
}

bool set_camera_targets(unsigned char digit)
{
    if (digit < '1' || digit > '9') return false;
    const DigitTargets& t = DIGIT_TARGETS[digit - '1'];
    const bool onboard = camera.view_mode == VIEW_ONBOARD;
    if (t.sets_yaw) camera.target_yaw = onboard ? t.yaw_onboard : t.yaw_outside;
    camera.target_pitch = (onboard && digit == '8') ? ONBOARD_LOOK_AHEAD_PITCH : 0.0f;
    return true;
}

void ease_camera(double elapsed_ms)
{
    if (elapsed_ms >= CAMERA_EASE_MS) {
        camera.camera_yaw = camera.target_yaw;
        camera.camera_pitch = camera.target_pitch;
        return;
    }
    camera.camera_yaw +=
        static_cast<float>((camera.target_yaw - camera.camera_yaw) * elapsed_ms / CAMERA_EASE_MS);
    camera.camera_pitch += static_cast<float>((camera.target_pitch - camera.camera_pitch) *
                                              elapsed_ms / CAMERA_EASE_MS);
}

void drag_camera(int x, int y)
{
    camera.target_yaw -= static_cast<float>(x - app_state.mouse_x);
    camera.target_pitch -= static_cast<float>(y - app_state.mouse_y);
    app_state.mouse_x = x;
    app_state.mouse_y = y;
}

}  // namespace korvex
