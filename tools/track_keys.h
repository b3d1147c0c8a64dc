// Laying a track by the circuit editor's own keys: the presses a user would make, replayed on
// the editor's track model through its key handlers, and the patterns the sample circuits are
// made of.
#pragma once

#include "common/circuit_file.h"

#include <initializer_list>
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

// `press` `times` times (nothing for 0 or less).
void add(std::vector<KeyPresses>& keys, Press press, int times = 1);

// A corner pressed one turn at a time, the turn step set before each press with 'a' and 'z'
// (steps move by 3, so each is 10 plus a multiple of 3), and put back to 10 after it.
void corner(std::vector<KeyPresses>& keys, Press turn, std::initializer_list<int> steps);

// Before any section is laid: the cursor moved `hundreds` hundred units along +z, the heading
// back along +x. A turn followed by the down arrow only turns (the section it made is taken
// back), and the down arrow alone walks the cursor backwards: face -z, walk, face +x again.
void walk_along_z(std::vector<KeyPresses>& keys, int hundreds);

// A lane change on a straight: turn by `step` degrees towards `side`, `straight` sections, turn
// back; the road moves across by some 100 sin(step) a section.
void lane_change(std::vector<KeyPresses>& keys, Press side, int straight, int step);

// A fast kink that shortens a straight: two turns towards `side`, four back, two again.
void kink(std::vector<KeyPresses>& keys, Press side, int step);

// The sections the presses make from the editor's initial state, through its key handlers;
// the editor's model is left as it starts.
std::vector<CircuitSection> lay_track(const std::vector<KeyPresses>& keys);

}  // namespace world
