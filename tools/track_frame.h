// Positions along a laid track: the road's middle, its width and the way across it at any
// (fractional) section index, for placing scenery beside the road.
#pragma once

#include "common/circuit_file.h"
#include "tools/geometry.h"

#include <vector>

namespace world {

struct TrackFrame {
    Vec3 centre;  // middle of the road, y = 0
    Vec3 across;  // unit vector in the ground plane from the right point to the left one
    Vec3 along;   // unit vector of travel
    double half_width;
};

// The frame at section `index`, between sections when fractional.
TrackFrame track_frame(const std::vector<CircuitSection>& sections, double index);

// The distance in the ground plane from (x, z) to the road (0 inside it): the road is the
// quadrilaterals between consecutive sections.
double distance_to_road(const std::vector<CircuitSection>& sections, double x, double z);

}  // namespace world
