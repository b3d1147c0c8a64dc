// The program's start: banner, window, the OpenGL state the whole run keeps, and the reshape
// callback that serves both screens.
#pragma once

#include "common/messages.h"

#include <string>

namespace korvex {

constexpr char BANNER[] = "Korvex: Un simulateur 3D de base mais alors de base en OpenGL...\n";
constexpr char CREDITS[] = "R\351alis\351 par l'\351quipe de d\351veloppement de Korvex.\n\n";
constexpr const char* WINDOW_ERROR = WINDOW_CREATION_FAILED;

constexpr int WINDOW_X = 20;
constexpr int WINDOW_Y = 20;
constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 480;
constexpr double FRUSTUM_NEAR = 3.0;
constexpr double FRUSTUM_FAR = 5000.0;

// The frustum does not follow the window's shape: a window that is not square shows its
// picture stretched.
void reshape_view(int width, int height);

// Clear values, blending, the one light fixed relative to the eye, depth test.
void init_run_gl_state();

// What a failure to get a window prints before the banner is out: banner, credits, message.
std::string startup_failure_text();

// After glutInit: finds the world and the circuit named in argv, prints the banner and runs
// the program. Returns only when the window cannot be made (status 1).
int run_korvex(int argc, char** argv);

}  // namespace korvex
