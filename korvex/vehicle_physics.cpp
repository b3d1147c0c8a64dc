// The two vehicles' controls and physics steps, and the speed line they print.
#include "korvex/vehicle_physics.h"

#include "common/text_format.h"

#include <cmath>
#include <numbers>

namespace korvex {

namespace {

// Coasting loses this many units per second.
constexpr float COAST_DECELERATION = 10.0f;

// Slows a coasting vehicle. A long step must not carry the speed below 0: a negative speed
// would move the vehicle backwards and steer its wheels away from the centre.
void coast(VehicleState& state, float dt)
{
    if (state.speed > 0.0f) state.speed -= COAST_DECELERATION * dt;
    if (state.speed < 0.0f) state.speed = 0.0f;
}

// Moves `angle` toward 0 by `amount` (>= 0), stopping at 0.
float centre(float angle, float amount)
{
    if (angle > 0.0f) {
        angle -= amount;
        return angle < 0.0f ? 0.0f : angle;
    }
    angle += amount;
    return angle > 0.0f ? 0.0f : angle;
}

// Moves the vehicle by d along its (already updated) heading.
void advance(VehicleState& state, float d)
{
    const double radians = static_cast<double>(state.heading) * std::numbers::pi / 180.0;
    state.x = static_cast<float>(state.x + static_cast<double>(d) * std::cos(radians));
    state.z = static_cast<float>(state.z + static_cast<double>(d) * std::sin(radians));
    state.distance += d;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Formula 1 car

void formula1_control(VehicleState& state, Formula1Controls& controls, int key)
{
    const float steer = 20.0f * static_cast<float>(control_clock_credit(controls.clock));
    switch (key) {
    case ARROW_LEFT:
        if (state.steer_angle < 30.0f) state.steer_angle += steer;
        break;
    case ARROW_RIGHT:
        if (state.steer_angle > -30.0f) state.steer_angle -= steer;
        break;
    case ARROW_UP:
        if (state.speed < 100.0f) state.speed += 10.0f;
        else if (state.speed < 200.0f) state.speed += 7.0f;
        else if (state.speed < 600.0f) state.speed += 5.0f;
        break;
    case ARROW_DOWN:
        if (state.speed > 200.0f) state.speed -= 10.0f;
        else if (state.speed > 100.0f) state.speed -= 7.0f;
        else if (state.speed > 0.0f) state.speed -= 5.0f;
        break;
    default: break;
    }
}

void formula1_physics(VehicleState& state, Formula1Controls& controls, float dt)
{
    control_clock_step(controls.clock, dt);
    coast(state, dt);
    state.steer_angle = centre(state.steer_angle, state.speed * dt / 50.0f);
    const float d = dt * state.speed;
    state.heading -= d * state.steer_angle / 100.0f;
    advance(state, d);
}

std::string formula1_speed_line(float speed)
{
    std::string line;
    append_format(line, "\r%f km/h", static_cast<double>(speed / 4.0f));
    return line;
}

// ---------------------------------------------------------------------------------------
// Motorbike

void motorbike_control(VehicleState& state, MotorbikeControls& controls, int key)
{
    const float s = static_cast<float>(control_clock_credit(controls.clock));
    switch (key) {
    case ARROW_LEFT:
        if (controls.handlebar < 30.0f) controls.handlebar += 30.0f * s;
        break;
    case ARROW_RIGHT:
        if (controls.handlebar > -30.0f) controls.handlebar -= 30.0f * s;
        break;
    case ARROW_UP:
        if (state.speed < 600.0f) state.speed += 50.0f * s;
        break;
    case ARROW_DOWN:
        if (state.speed > 0.0f) state.speed -= 100.0f * s;
        break;
    default: break;
    }
}

void motorbike_physics(VehicleState& state, MotorbikeControls& controls, float dt)
{
    control_clock_step(controls.clock, dt);
    coast(state, dt);
    controls.handlebar = centre(controls.handlebar, state.speed * dt / 80.0f);
    const float d = dt * state.speed;
    // The front wheel turns less at speed, and the bike leans into the turn.
    state.steer_angle = controls.handlebar / (state.speed / 30.0f + 1.0f);
    state.lean = controls.handlebar * state.speed / 260.0f;
    state.heading -= d * state.steer_angle / 30.0f;
    advance(state, d);
}

std::string motorbike_speed_line(float speed)
{
    std::string line;
    append_format(line, "\r%.1f km/h", static_cast<double>(speed / 4.0f));
    return line;
}

}  // namespace korvex
