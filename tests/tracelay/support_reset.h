// Puts every program-wide value of the circuit editor back to how the program starts.
#pragma once

namespace tracelay_test {

void reset_editor();

}  // namespace tracelay_test
