// The Home key: fitting the view to the sections and to what the placed objects draw.
#include "tracelay/circuit_framing.h"

#include "tracelay/gl_services.h"
#include "tracelay/view_state.h"

#include <optional>

namespace tracelay {

void frame_circuit()
{
    std::vector<WorldPoint> points = model_points();
    const std::vector<WorldPoint> drawn =
        gl_services.object_points ? gl_services.object_points() : std::vector<WorldPoint>{};
    points.insert(points.end(), drawn.begin(), drawn.end());
    const std::optional<ViewFit> fit = fit_view(points, settled_tilt());
    if (!fit) return;
    view_state.view_distance = fit->distance;
    view_state.pan_x = fit->pan_x;
    view_state.pan_z = fit->pan_z;
}

}  // namespace tracelay
