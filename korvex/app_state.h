// Values the selection screen and the driving screen share across the hand-over.
#pragma once

namespace korvex {

constexpr float CAMERA_DISTANCE_START = 90.0f;
// '+' and '-' on both screens divide or multiply the chase distance by this.
constexpr double CAMERA_ZOOM_STEP = 1.5;

// Distance from the eye to the vehicle in the chase view; preset on the selection screen.
extern float camera_distance;
// GLUT elapsed time seen by the previous idle call, whichever screen made it.
extern int last_tick_ms;
// Last pointer position recorded by either screen's mouse callbacks: the anchor of drags.
extern int mouse_x;
extern int mouse_y;

// Key codes both screens read from glutKeyboardFunc.
enum AsciiKey : unsigned char {
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESC = 27,
    KEY_PLUS = '+',
    KEY_MINUS = '-',
};

// '+' brings the chase camera closer, '-' takes it farther; no limits either way.
// Computed in double and stored as float, as the distance always has been.
inline void zoom_in() { camera_distance = static_cast<float>(camera_distance / CAMERA_ZOOM_STEP); }
inline void zoom_out() { camera_distance = static_cast<float>(camera_distance * CAMERA_ZOOM_STEP); }

}  // namespace korvex
