// The ghost in the picture: a translucent copy of the vehicle at the record lap's pose, drawn
// in the world's frame after everything else of the view, so that it shows over the vehicle it
// is in front of; only its nearest surface shows, and it stays out of the on-board camera's way.
#pragma once

#include "korvex/vehicle.h"

namespace korvex {

// How much of the ghost shows through, whatever the vehicle's own colours.
constexpr float GHOST_OPACITY = 0.4f;
// On board, a ghost nearer than this to the vehicle would fill the view: it is not drawn.
constexpr double GHOST_ONBOARD_CLEARANCE = 50.0;

// Called with the world's matrix current (where the circuit is drawn), in the view `mode`.
void draw_ghost(ViewMode mode);

}  // namespace korvex
