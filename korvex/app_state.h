// Values the selection screen and the driving screen share across the hand-over.
#pragma once

namespace korvex {

constexpr float CAMERA_DISTANCE_START = 90.0f;
// '+' and '-' on both screens divide or multiply the chase distance by this.
constexpr double CAMERA_ZOOM_STEP = 1.5;

struct AppState {
    // Distance from the eye to the vehicle in the chase view; preset on the selection screen.
    float camera_distance = CAMERA_DISTANCE_START;
    // GLUT elapsed time seen by the previous idle call, whichever screen made it.
    int last_tick_ms = 0;
    // Last pointer position recorded by either screen's mouse callbacks: the anchor of drags.
    int mouse_x = 0;
    int mouse_y = 0;
};

extern AppState app_state;  // defined in app_state.cpp

// Key codes both screens read from glutKeyboardFunc.
enum AsciiKey : unsigned char {
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESC = 27,
    KEY_PLUS = '+',
    KEY_MINUS = '-',
};

// '+' brings the chase camera closer, '-' takes it farther; no limits either way.
// Computed in double and stored as float, on purpose: three presses give 90 / 1.5^3 rounded
// once to single precision.
inline void zoom_in()
{
    app_state.camera_distance = static_cast<float>(app_state.camera_distance / CAMERA_ZOOM_STEP);
}
inline void zoom_out()
{
    app_state.camera_distance = static_cast<float>(app_state.camera_distance * CAMERA_ZOOM_STEP);
}

}  // namespace korvex
