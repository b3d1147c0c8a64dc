// The driving screen's keys and pointer, without GL.
#include "korvex/driving_screen.h"

#include "korvex/app_state.h"
#include "korvex/camera.h"
#include "korvex/engine_sound.h"
#include "korvex/time_trial.h"

#include <GL/freeglut.h>

namespace korvex {

// Routes keys and pointer events to the camera, the sound, the time trial and the vehicle's hooks.
// A key outside the fixed cases is offered to the time trial, then to the camera, and only then to
// the vehicle, so its hook never receives the digits 1 to 9.
DriveAction drive_handle_key(unsigned char key, int x, int y)
{
    switch (key) {
    case KEY_TAB: camera.view_mode = next_view_mode(camera.view_mode); return DriveAction::NONE;
    case KEY_ESC: return DriveAction::QUIT;
    case KEY_PLUS: zoom_in(); return DriveAction::NONE;
    case KEY_MINUS: zoom_out(); return DriveAction::NONE;
    case KEY_SOUND: toggle_sound(); return DriveAction::NONE;
    default:
        if (time_trial_key(key)) return DriveAction::NONE;
        if (!set_camera_targets(key) && vehicle_hooks.key) vehicle_hooks.key(key, x, y);
        return DriveAction::NONE;
    }
}

void drive_special(int key, int x, int y)
{
    if (vehicle_hooks.special_key) vehicle_hooks.special_key(key, x, y);
}

void drive_mouse(int button, int state, int x, int y)
{
    if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) return;
    // Sets the drag's anchor; without it the first motion would turn the camera by the whole
    // distance from the old position.
    app_state.mouse_x = x;
    app_state.mouse_y = y;
}

void drive_motion(int x, int y) { drag_camera(x, y); }

}  // namespace korvex
