// The track seen from above, free of GL: whether a point lies on the road, which section is
// nearest, and where a vehicle starts on a circuit.
#pragma once

#include "common/circuit_file.h"

#include <vector>

namespace korvex {

// A point of the ground plane in world units: world x and world z.
struct TrackPoint {
    double x = 0.0, z = 0.0;
    bool operator==(const TrackPoint&) const = default;
};

// A circuit point seen from above.
TrackPoint ground_point(const CircuitPoint& p);
TrackPoint section_middle(const CircuitSection& section);

// Whether `p` lies on the road (edges included): inside one of the quadrilaterals joining
// consecutive sections, each taken as the two triangles it is drawn as.
bool on_road(const std::vector<CircuitSection>& sections, TrackPoint p);

// Distance from `p` to the segment between a section's two points.
double distance_to_section(const CircuitSection& section, TrackPoint p);

struct StartPlacement {
    TrackPoint point;
    float heading = 0.0f;  // in the vehicle's convention (180: along world +x)
};

// Where the vehicle starts: `usual` when it lies on the road (or there is no section at all);
// otherwise the middle of the first section, heading toward the middle of the second (or
// keeping the usual heading when there is no second one).
StartPlacement start_placement(const std::vector<CircuitSection>& sections,
                               const StartPlacement& usual);

}  // namespace korvex
