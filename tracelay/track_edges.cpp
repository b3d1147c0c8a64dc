// Where the view draws the circuit, without GL: the border's and the road's edges at each
// section and each placed object's placement.
#include "tracelay/track_view.h"

namespace tracelay {

BorderEdge border_edge(const CircuitSection& section)
{
    // Lifted, not dropped: a negative drop.
    const SectionVertices v = kerb_vertices(section, BORDER_REACH, -BORDER_LIFT);
    return {{static_cast<float>(v.left[0]), static_cast<float>(v.left[1]),
             static_cast<float>(v.left[2])},
            {static_cast<float>(v.right[0]), static_cast<float>(v.right[1]),
             static_cast<float>(v.right[2])}};
}

SectionVertices road_edge(const CircuitSection& section)
{
    return road_vertices(section, -ROAD_LIFT);
}

ObjectPlacement placement_of(const PlacedObject& object)
{
    return object_placement(object.position, object.direction, object.scale, 0);
}

}  // namespace tracelay
