// The program's start: banner, window, the callbacks of the one window, and the main loop.
#pragma once

#include "common/messages.h"

#include <string>

namespace tracelay {

constexpr char BANNER[] = "Korvex: Un editeur 3D de base mais alors de base en OpenGL...\n"
                          "Editeur de circuit de la suite Korvex.\n\n";
constexpr const char* WINDOW_ERROR = WINDOW_CREATION_FAILED;

// What a failure to get a window prints before the banner is out: banner and message.
std::string startup_failure_text();

// After glutInit: prints the banner, makes the window, registers every callback and runs the
// editor. The editor takes no arguments. Returns 1 when the window cannot be made.
int run_tracelay(int argc, char** argv);

}  // namespace tracelay
