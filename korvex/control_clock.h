// How much driving time one arrow-key event stands for, and the fine clock of the idle steps.
//
// Keys arrive by auto-repeat, 25 to 40 a second, whatever the frame rate. Each event is
// credited the time the physics steps covered since the previous event, so that a held key
// moves the controls as fast at 30 frames a second as at 5000.
#pragma once

#include <chrono>

namespace korvex {

// A gap of more than three 60 Hz frames between two control events is a pause...
constexpr double CONTROL_PAUSE_SECONDS = 3.0 / 60.0;
// ...and the first event after one acts for one 60 Hz frame, so that a single tap moves the
// controls by the same amount at every frame rate.
constexpr double CONTROL_TAP_SECONDS = 1.0 / 60.0;

struct ControlClock {
    float last_dt = 1.0f;   // dt of the latest physics step, seconds
    double key_time = 0.0;  // seconds covered by the physics steps since the latest event
};

// Every physics step, whatever its length.
void control_clock_step(ControlClock& clock, float dt);
// Every control event: the seconds it stands for. Starts the count toward the next event.
double control_clock_credit(ControlClock& clock);

// The idle steps' clock: steady, and fine enough that no step of a fast frame gets dt = 0.
struct IdleClock {
    bool started = false;
    std::chrono::steady_clock::time_point last{};
};

// Milliseconds (with fractions) since the previous reading. The first reading has none: it
// returns `first_ms`, the gap the caller measured in whole milliseconds of GLUT time.
double idle_clock_elapsed_ms(IdleClock& clock, std::chrono::steady_clock::time_point now,
                             int first_ms);

}  // namespace korvex
