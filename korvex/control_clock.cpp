// The control events' time credit and the idle steps' steady clock.
#include "korvex/control_clock.h"

namespace korvex {

void control_clock_step(ControlClock& clock, float dt)
{
    clock.last_dt = dt;
    clock.key_time += dt;
}

double control_clock_credit(ControlClock& clock)
{
    const double covered = clock.key_time;
    clock.key_time = 0.0;
    // An event is handled between two steps, so the steps since the previous event cover up
    // to one step more than the real gap between the two. Leaving the latest step out of the
    // pause test keeps slow frames (30 a second) from turning a held key into a string of
    // pauses; a real pause is much longer than any frame.
    if (covered - clock.last_dt > CONTROL_PAUSE_SECONDS) return CONTROL_TAP_SECONDS;
    return covered;
}

double idle_clock_elapsed_ms(IdleClock& clock, std::chrono::steady_clock::time_point now,
                             int first_ms)
{
    const bool first = !clock.started;
    const std::chrono::duration<double, std::milli> since = now - clock.last;
    clock.started = true;
    clock.last = now;
    return first ? first_ms : since.count();
}

}  // namespace korvex
