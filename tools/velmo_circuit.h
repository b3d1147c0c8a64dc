// The Velmo circuit: its track laid in the circuit editor's model by the keys a user would
// press there, and the scenery placed along it.
#pragma once

#include "common/circuit_file.h"
#include "tools/scenery_placer.h"
#include "tools/track_keys.h"

#include <vector>

namespace world {

// Where the vehicles start (korvex's fixed start), heading +x.
inline constexpr CircuitPoint START_POINT{3300, 0, 1200};

// The whole editing session, from the editor's initial state to the closed track.
std::vector<KeyPresses> velmo_key_presses();

// The sections those presses make, through the editor's own key handlers.
std::vector<CircuitSection> lay_velmo_track();

// The track and the scenery, as the circuit file holds them.
Circuit velmo_circuit();

}  // namespace world
