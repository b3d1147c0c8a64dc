// The Velmo circuit: its track laid in the circuit editor's model by the keys a user would
// press there, and the scenery placed along it.
#pragma once

#include "common/circuit_file.h"

#include <vector>

namespace world {

// The circuit editor's keys that lay a track.
enum class Press {
    UP,    // advance and add a section
    LEFT,  // turn by the turn step, advance, add a section
    RIGHT,
    DOWN,        // step back; takes the last section back
    MORE_ANGLE,  // 'a': turn step + 3
    LESS_ANGLE,  // 'z': turn step - 3
    WIDER,       // 'o': width + 25
    NARROWER,    // 'p': width - 25
    CLOSE,       // 'e': repeat the first section, back to the start of the drawing state
};

struct KeyPresses {
    Press press;
    int times;
};

// Where the vehicles start (korvex's fixed start), heading +x.
inline constexpr CircuitPoint START_POINT{3300, 0, 1200};

// Placed objects stand 55 below their stored height in korvex; stored at 55, their own y = 0
// is the ground.
inline constexpr int OBJECT_BASE_Y = 55;

// The whole editing session, from the editor's initial state to the closed track.
std::vector<KeyPresses> velmo_key_presses();

// The sections those presses make, through the editor's own key handlers.
std::vector<CircuitSection> lay_velmo_track();

// The track and the scenery, as the circuit file holds them.
Circuit velmo_circuit();

}  // namespace world
