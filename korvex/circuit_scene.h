// The circuit scene: one display list holding the ground, the road, the kerbs and every
// placed object of a circuit file.
#pragma once

#include "common/circuit_file.h"

#include <string>

namespace korvex {

constexpr double ROAD_DROP = 49.7;  // the road lies this far below the section points
constexpr double KERB_DROP = 49.8;  // the kerbs 0.1 under the road
constexpr double KERB_OVERHANG = 5.0;
constexpr int OBJECT_DROP = 55;  // placed objects stand this far below their stored y
constexpr float GROUND_Y = -0.5f;

struct KerbVertices {
    double left[3];
    double right[3];
};

// The two kerb vertices of a section: the road widened by KERB_OVERHANG beyond each point
// along the line through both, at the left point's height.
KerbVertices kerb_vertices(const CircuitSection& section);

// Builds the scene list of a circuit and returns its number. Needs a current GL context and
// no list being compiled.
int build_circuit_scene(const Circuit& circuit);
// The same from a circuit file; 0 (no list made, nothing printed) when it cannot be read.
int build_circuit_scene(const std::string& path);

}  // namespace korvex
