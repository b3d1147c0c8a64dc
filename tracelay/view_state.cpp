#include "tracelay/view_state.h"

namespace tracelay {

void step_tilt()
{
    float target = 0.0f;
    switch (view_mode) {
    case VIEW_TOP: target = TOP_TILT; break;
    case VIEW_THREE_QUARTER: target = THREE_QUARTER_TILT; break;
    case VIEW_SIDE: target = SIDE_TILT; break;
    default: return;
    }
    // Two separate tests, the second on the new value: that is what makes the side view
    // settle at 6 rather than reach 5.
    if (view_tilt > target) view_tilt -= TILT_STEP;
    if (view_tilt < target) view_tilt += TILT_STEP;
}

namespace {

// Easing steps run before the tilt is taken as settled: 90 to 6 takes 42.
constexpr int MAX_TILT_STEPS = 200;

}  // namespace

float settled_tilt()
{
    const float saved = view_tilt;
    float previous = view_tilt;
    for (int i = 0; i < MAX_TILT_STEPS; ++i) {
        step_tilt();
        if (view_tilt == previous) break;
        previous = view_tilt;
    }
    const float settled = view_tilt;
    view_tilt = saved;
    return settled;
}

void cycle_view_mode()
{
    if (view_mode == VIEW_TOP)
        view_mode = VIEW_THREE_QUARTER;
    else if (view_mode == VIEW_THREE_QUARTER)
        view_mode = VIEW_SIDE;
    else
        view_mode = VIEW_TOP;
}

void reset_view_state()
{
    view_mode = VIEW_THREE_QUARTER;
    view_tilt = INITIAL_VIEW_TILT;
    view_distance = INITIAL_VIEW_DISTANCE;
    pan_x = 0.0f;
    pan_z = 0.0f;
}

}  // namespace tracelay
