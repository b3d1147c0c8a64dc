// Where a circuit's road, kerbs and placed objects lie in the world: the drops below the stored
// points, the kerb's width, and the transform that puts an object in place. No GL here; the
// drawing is circuit_drawing.h's, in common_gl.
#pragma once

#include "common/circuit_file.h"

#include <array>

constexpr double ROAD_DROP = 49.7;  // the road lies this far below the section points
constexpr double KERB_DROP = 49.8;  // the kerbs 0.1 under the road
constexpr double KERB_OVERHANG = 5.0;
constexpr int OBJECT_DROP = 55;  // placed objects stand this far below their stored y

using Vertex3d = std::array<double, 3>;

// The two vertices a strip takes at one section, left then right.
struct SectionVertices {
    Vertex3d left;
    Vertex3d right;
};

// The road's width at a section, in the ground plane: the sum of squares taken in 32-bit
// integers and its root kept as a float, the rounding the kerbs have always had. A section
// too wide for that sum (it would wrap and give a NaN root) takes the exact width instead.
float section_width(const CircuitSection& section);

// The road at a section: both points, `drop` below them.
SectionVertices road_vertices(const CircuitSection& section, double drop = ROAD_DROP);

// The kerb band at a section: the road widened by `overhang` beyond each point along the line
// through both, `drop` below the left point (both vertices take its height). Coinciding points
// give no direction to widen along: the band pinches to the points there instead of turning
// into infinite or NaN vertices.
SectionVertices kerb_vertices(const CircuitSection& section, double overhang = KERB_OVERHANG,
                              double drop = KERB_DROP);

// How an object is put in the world: glTranslated(x, y, z), glRotated(direction, 0, 1, 0) and
// glScalef(scale, scale, scale), in turn.
struct ObjectPlacement {
    double x = 0, y = 0, z = 0;
    double direction = 0;  // degrees about the vertical axis
    float scale = 1.0f;
};

// An object stored at `position`, standing `drop` below it (subtracted in 64-bit integers, so
// that a y near the bottom of the int range cannot wrap).
ObjectPlacement object_placement(const CircuitPoint& position, int direction, float scale,
                                 int drop);
// A circuit's placed object, OBJECT_DROP below its stored y.
ObjectPlacement object_placement(const CircuitObject& object);

// Where the placement puts a point of the model: scaled, turned about y, then moved.
Vertex3d place_point(const ObjectPlacement& placement, const Vertex3d& model);
