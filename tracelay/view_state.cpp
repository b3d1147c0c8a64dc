// The view state and the easing of the tilt between the three view modes.
#include "tracelay/view_state.h"

namespace tracelay {

ViewState view_state;

void step_tilt()
{
    float target = 0.0f;
    switch (view_state.view_mode) {
    case VIEW_TOP: target = TOP_TILT; break;
    case VIEW_THREE_QUARTER: target = THREE_QUARTER_TILT; break;
    case VIEW_SIDE: target = SIDE_TILT; break;
    default: return;
    }
    // Two separate tests, the second on the new value: that is what makes the side view
    // settle at 6 rather than reach 5.
    if (view_state.view_tilt > target) view_state.view_tilt -= TILT_STEP;
    if (view_state.view_tilt < target) view_state.view_tilt += TILT_STEP;
}

namespace {

// Easing steps run before the tilt is taken as settled: 90 to 6 takes 42.
constexpr int MAX_TILT_STEPS = 200;

}  // namespace

float settled_tilt()
{
    const float saved = view_state.view_tilt;
    float previous = view_state.view_tilt;
    for (int i = 0; i < MAX_TILT_STEPS; ++i) {
        step_tilt();
        if (view_state.view_tilt == previous) break;
        previous = view_state.view_tilt;
    }
    const float settled = view_state.view_tilt;
    view_state.view_tilt = saved;
    return settled;
}

void cycle_view_mode()
{
    if (view_state.view_mode == VIEW_TOP) view_state.view_mode = VIEW_THREE_QUARTER;
    else if (view_state.view_mode == VIEW_THREE_QUARTER) view_state.view_mode = VIEW_SIDE;
    else view_state.view_mode = VIEW_TOP;
}

}  // namespace tracelay
