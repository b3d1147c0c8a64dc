// The circuit scene: one display list holding the ground, the road, the kerbs and every
// placed object of a circuit file.
#pragma once

#include "common/circuit_file.h"
#include "common/circuit_geometry.h"

#include <string>
#include <vector>

namespace korvex {

// The road, kerbs and object drops are the circuit's geometry (common/circuit_geometry.h).
constexpr float GROUND_Y = -0.5f;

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
