// Framing the circuit: the view distance and pan that show a set of world points whole, in
// a given tilt, with a small margin. Pure geometry; the points of the placed objects' display
// lists are gathered on the GL side (circuit_framing.h).
#pragma once

#include <optional>
#include <vector>

namespace tracelay {

struct WorldPoint {
    double x = 0, y = 0, z = 0;
};

struct ViewFit {
    float distance = 0;
    float pan_x = 0;
    float pan_z = 0;
};

// Part of the half-window left free on each side of a framed circuit.
constexpr double FIT_MARGIN = 0.05;

// Every vertex of the border and road strips, and the origin of every placed object (an
// object whose list draws nothing still counts where it stands).
std::vector<WorldPoint> model_points();

// The distance and pan that put every point inside the frustum (the square -1..1 at the near
// plane, as reshape_view sets it) seen at `tilt` degrees, as large as they can with
// FIT_MARGIN free on each side. Nothing for no points, or for a tilt too flat to pan by.
std::optional<ViewFit> fit_view(const std::vector<WorldPoint>& points, float tilt);

}  // namespace tracelay
