// What the circuit editor's camera looks through: the view mode, the tilt eased toward the
// mode's target, the distance and the pan. Pure state; the GL side is in track_view.h.
#pragma once

#include <cstdint>

namespace tracelay {

enum ViewModeValue : int {
    VIEW_TOP = 0,
    VIEW_THREE_QUARTER = 1,
    VIEW_SIDE = 2,
};

constexpr float TOP_TILT = 90.0f;
constexpr float THREE_QUARTER_TILT = 30.0f;
constexpr float SIDE_TILT = 5.0f;
constexpr float TILT_STEP = 2.0f;

constexpr float INITIAL_VIEW_TILT = 90.0f;
constexpr float INITIAL_VIEW_DISTANCE = 700.0f;

// How the circuit is looked at, at its start values; a fresh start is `view_state = ViewState{}`.
struct ViewState {
    std::int8_t view_mode = VIEW_THREE_QUARTER;
    float view_tilt = INITIAL_VIEW_TILT;  // degrees about x
    float view_distance = INITIAL_VIEW_DISTANCE;
    float pan_x = 0.0f;
    float pan_z = 0.0f;
};

extern ViewState view_state;  // defined in view_state.cpp

// One easing step of the tilt toward the target of view_mode, 2 degrees at a time; a mode
// without a target leaves the tilt alone. The side view settles at 6 (6 -> 4 -> 6).
void step_tilt();

// The tilt the easing settles at from the current tilt: the side view's 6, not its target 5.
float settled_tilt();

// Backspace: top -> three-quarter -> side -> top.
void cycle_view_mode();

}  // namespace tracelay
