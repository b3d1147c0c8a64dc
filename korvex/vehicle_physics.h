// The vehicles' controls and physics steps, free of GL so that tests drive them directly.
// The hooks of formula1.cpp and motorbike.cpp call these on the one vehicle state.
#pragma once

#include "korvex/control_clock.h"
#include "korvex/vehicle.h"

#include <string>

namespace korvex {

// GLUT's arrow-key codes (checked against GLUT where the hooks are installed).
enum ArrowKey : int {
    ARROW_LEFT = 100,
    ARROW_UP = 101,
    ARROW_RIGHT = 102,
    ARROW_DOWN = 103,
};

// ---------------------------------------------------------------------------------------
// Formula 1 car

struct Formula1Controls {
    ControlClock clock;  // the stepped time since the latest special key
};

// One special-key event: LEFT/RIGHT steer by 20 degrees per second of stepped time, UP/DOWN
// change the speed by a band-dependent amount (not scaled by time); every key restarts the
// clock.
void formula1_control(VehicleState& state, Formula1Controls& controls, int key);
// One physics step, everything but the speed line.
void formula1_physics(VehicleState& state, Formula1Controls& controls, float dt);
// "\r%f km/h" of speed / 4.
std::string formula1_speed_line(float speed);

// ---------------------------------------------------------------------------------------
// Motorbike

struct MotorbikeControls {
    ControlClock clock;      // the stepped time since the latest special key
    float handlebar = 0.0f;  // rider's steering input, degrees, positive to the left
};

// One special-key event; every change is scaled by the stepped time since the previous one.
void motorbike_control(VehicleState& state, MotorbikeControls& controls, int key);
// One physics step, everything but the speed line; derives steer_angle and lean.
void motorbike_physics(VehicleState& state, MotorbikeControls& controls, float dt);
// "\r%.1f km/h" of speed / 4.
std::string motorbike_speed_line(float speed);

}  // namespace korvex
