// The "l", "p" and "vw" statements an OBJ file cannot hold: the import's line reading
// (obj_lines.h) refuses a file that holds one, as the loader it was first built on did.
#pragma once

#include <string>

namespace ogltool {

// An "l" or "p" statement (the whole line, from its keyword) whose corners v, v/t, v//n or
// v/t/n are each readable: no index 0 or without a number as atoi reads it.
bool corners_readable(const std::string& statement);

// A "vw" statement (the whole line): a vertex, then joints and weights, no joint negative (a
// joint that is no number taken as -1), each read in single precision.
bool joints_readable(const std::string& statement);

}  // namespace ogltool
