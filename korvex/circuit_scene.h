// The circuit scene: one display list holding the ground, the road, the kerbs and every
// placed object of a circuit file.
#pragma once

#include "common/circuit_file.h"

#include <string>
#include <vector>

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
//
// Each distinct object file is compiled once into a list of its own (common/compiled_objects.h)
// that the scene list calls per placement; the scene keeps those lists and their textures
// until delete_circuit_scene.

// The same from a circuit already read: the road and the kerbs from their section parts (the
// same ones in a well-formed file), then the objects.
int build_circuit_scene(const std::vector<CircuitSection>& road,
                        const std::vector<CircuitSection>& kerbs,
                        const std::vector<CircuitObject>& objects);

// Draws what glCallList(list) draws, sending only the placed objects whose bounding sphere
// meets the view (the current projection and modelview): the same pixels, fewer objects.
// A list not made by build_circuit_scene is simply called. Returns how many placed objects
// were sent.
int draw_circuit_scene(int list);

// Deletes a scene list with the object lists and textures it calls; any other list alone.
void delete_circuit_scene(int list);

// Whether `list` is a scene whose objects are tested against the view; an object whose
// pixels depend on what was drawn before it makes the whole scene drawn as one list.
bool circuit_scene_culls(int list);

}  // namespace korvex
