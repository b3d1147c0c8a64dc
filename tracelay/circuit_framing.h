// The Home key: the whole circuit, sections and placed objects, framed in the current view.
#pragma once

#include "tracelay/view_fit.h"

#include <vector>

namespace tracelay {

// World positions of every vertex the placed objects' display lists draw, read back in
// feedback mode (object_feedback.cpp). Needs a current context.
std::vector<WorldPoint> object_points();

// Sets view_distance, pan_x and pan_z so that the track and the objects fit the window in the
// tilt the current view settles at. Nothing changes without sections and objects. The objects
// count through gl_services.object_points.
void frame_circuit();

}  // namespace tracelay
