// The driving screen's camera: the view mode, the angles drawn with and the targets they ease
// toward, and what the digit keys, TAB and mouse drags do to them.
#pragma once

#include "korvex/vehicle.h"

namespace korvex {

// Easing period: an idle gap this long or longer makes the camera jump to its targets.
constexpr int CAMERA_EASE_MS = 1000;

struct CameraState {
    ViewMode view_mode = VIEW_CHASE;
    // Angles in degrees, never wrapped: a target moved from 10 to 350 eases through 340 degrees.
    float camera_yaw = 0.0f;
    float camera_pitch = 0.0f;
    float target_yaw = 0.0f;
    float target_pitch = 0.0f;
};

extern CameraState camera;  // defined in camera.cpp

// TAB: chase, on-board, fixed, chase, ...
ViewMode next_view_mode(ViewMode mode);

// Sets the targets for a digit key '1'..'9' in the current view mode; false for any other key.
bool set_camera_targets(unsigned char digit);

// Moves the angles toward their targets by the fraction elapsed_ms / CAMERA_EASE_MS of the gap.
void ease_camera(double elapsed_ms);

// A drag to (x, y) from the last recorded pointer position: one degree per pixel, right
// lowers the yaw target and down lowers the pitch target. Records (x, y) as the new anchor.
void drag_camera(int x, int y);

}  // namespace korvex
