// What the driving screen and the two vehicles share: the vehicle kinds, the hook table through
// which the driving screen reaches the current vehicle, the one vehicle state, the view modes,
// the rod routine both vehicles draw with, and one install function per vehicle.
//
// Storage for `vehicle_hooks` and `vehicle_state` is in vehicle_state.cpp.
#pragma once

namespace korvex {

// The vehicle handed from the selection screen to the driving screen.
enum VehicleKind : int {
    VEHICLE_MOTORBIKE = 0,
    VEHICLE_FORMULA1 = 1,
};

// The driving screen's camera views, in TAB order from VIEW_FIXED (the stored value is 8-bit).
enum ViewMode : signed char {
    VIEW_FIXED = 0,    // camera at the circuit's origin; the vehicle drives through the picture
    VIEW_CHASE = 1,    // camera orbiting the vehicle at camera_distance
    VIEW_ONBOARD = 2,  // camera at the driver's eye; the driver is not drawn
};
constexpr int VIEW_MODE_COUNT = 3;

// The current vehicle's operations and values, filled once by start_driving.
struct VehicleHooks {
    // Draws the vehicle with its reference point at the modelview origin. In VIEW_ONBOARD the
    // driver or rider is left out. Only draws: the caller flushes and swaps.
    void (*draw)(ViewMode view_mode) = nullptr;
    // Every GLUT special-key event (window x, y in pixels).
    void (*special_key)(int key, int x, int y) = nullptr;
    // An ASCII key the driving screen does not handle itself.
    void (*key)(unsigned char key, int x, int y) = nullptr;
    // One physics step; dt is the whole time since the previous idle call, in seconds.
    void (*step)(float dt) = nullptr;
    // (Re)builds the body and driver display lists, deleting the old ones first.
    void (*load_models)(bool with_textures) = nullptr;
    float eye_height = 0.0f;   // eye above the reference point: 8.5 motorbike, 9.0 Formula 1
    bool is_formula1 = false;  // selects the view offsets that differ between the two
};

// The one vehicle's state for the whole run; nothing resets it. Angles in degrees, not wrapped.
// In the vehicle's own frame the nose points along -x, +y is up and +z is its left side; the
// world placement is: translate (-x, -y, -z), then rotate by heading about (0, -1, 0).
struct VehicleState {
    float x = -3300.0f;  // negated world x: the vehicle starts at world (3300, 0, 1200)
    float y = 0.0f;      // negated world y; the circuit is flat
    float z = -1200.0f;  // negated world z
    float heading = 180.0f;
    float speed = 0.0f;        // world units per second; shown as speed / 4 km/h
    float steer_angle = 0.0f;  // turn of the steered wheel(s), positive to the left
    float lean = 0.0f;         // about the length axis; only the motorbike sets it
    float distance = 0.0f;     // total distance travelled; spins the motorbike's wheels
};

extern VehicleHooks vehicle_hooks;
extern VehicleState vehicle_state;

// A cylinder of `radius`, without end caps, from (x2, y2, z) to (x1, y1, z). Needs a current
// GL context; its quadric is made on the first call and kept.
void draw_rod(double x1, double y1, double x2, double y2, double z, double radius);

// Fill `hooks` with the vehicle's five hooks, eye height and is_formula1 flag. They do not
// load the models: start_driving calls hooks.load_models(render_options.vehicle_textures) next.
void formula1_install(VehicleHooks& hooks);
void motorbike_install(VehicleHooks& hooks);

}  // namespace korvex
