// File names typed on the console in answer to a menu prompt.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace tracelay {

// read_console_name, and on a name too long or the end of the input a message saying the
// operation is cancelled; nothing is returned then.
std::optional<std::string> ask_name(std::FILE* in);

}  // namespace tracelay
