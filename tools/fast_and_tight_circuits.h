// The sample world's two other circuits, laid by the circuit editor's keys like Velmo, each
// with its scenery. Both start at their first section, which korvex takes as the start when
// its usual start point is not on the road, and both go round anticlockwise seen from above.
//
// Each lap is two halves, the second the first turned half round: the halves' turns add up to
// 360 degrees and their courses cancel, so the lap closes onto its first section but for the
// cursor's rounding, which a lane change and a kink in the second half take up.
#pragma once

#include "common/circuit_file.h"
#include "tools/track_keys.h"

#include <vector>

namespace world {

// Fasta: fast. Long straights, wide sweepers of 10 degrees a section, fast esses.
std::vector<KeyPresses> fasta_key_presses();
Circuit fasta_circuit();

// Zephyr: tight and technical. Chicanes, hairpins and square corners of up to 22 degrees a
// section, short straights between them.
std::vector<KeyPresses> zephyr_key_presses();
Circuit zephyr_circuit();

}  // namespace world
