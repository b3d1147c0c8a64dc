// The circuit drawn with GL from its geometry (circuit_geometry.h): the road with its kerbs,
// and the transform of a placed object. korvex's scene and `ogltool render` draw with these.
#pragma once

#include "common/circuit_geometry.h"

#include <vector>

constexpr float ROAD_DIFFUSE[4] = {0.7f, 0.7f, 0.7f, 1.0f};
constexpr float KERB_DIFFUSE[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The kerbs through `kerbs` and the road through `road` (the same sections in a well-formed
// file), each one quad strip: the kerbs painted without touching the depth buffer, so that
// the road drawn next covers them wherever they overlap, however far away (0.1 apart, the two
// soon share one depth); then the kerbs' depth alone, so that what lies behind them stays
// hidden. Leaves the kerb material as the diffuse one.
void draw_circuit_track(const std::vector<CircuitSection>& road,
                        const std::vector<CircuitSection>& kerbs);

// Multiplies the current matrix by the placement's translation, turn and scale.
void apply_object_placement(const ObjectPlacement& placement);
