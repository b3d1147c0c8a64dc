// The editor's window shell: the banner, the edit window with its palette sub-window, and the
// callbacks that are not about drawing or keys (reshape, idle, motion).
#pragma once

#include <string>

namespace facetor {

constexpr int EDIT_WINDOW_X = 20;
constexpr int EDIT_WINDOW_Y = 20;
constexpr int EDIT_WINDOW_WIDTH = 700;
constexpr int EDIT_WINDOW_HEIGHT = 480;
constexpr int PALETTE_WIDTH = 60;
constexpr int PALETTE_HEIGHT = 480;
constexpr double FRUSTUM_NEAR = 3.0;
constexpr double FRUSTUM_FAR = 5000.0;

// The three banner lines, in Windows-1252.
const char* banner_text();

// What start-up prints when the edit window or the palette cannot be made.
constexpr char MAIN_WINDOW_ERROR[] =
    "Erreur lors de la cr\351ation de la fen\352tre principale !\n\n";
constexpr char PALETTE_WINDOW_ERROR[] =
    "Erreur lors de la cr\351ation de la fen\352tre d'edition!\n\n";

// Creates the edit window and the palette with their state, callbacks and menu. On failure
// prints the window's message and returns false; a failure freeglut finds itself prints the
// same message and ends the program with status 1.
bool create_editor_windows();

// What a failure to get a window prints before the banner is out: banner and message.
std::string startup_failure_text();

// After glutInit: prints the banner, makes the windows, imports the object file named in argv
// and runs the editor. Returns 1 when a window cannot be made.
int run_facetor(int argc, char** argv);

// glutReshapeFunc of every window: whole-window viewport, the square frustum.
void on_reshape(int width, int height);
// The one glutIdleFunc: advances the palette spin and redraws every window.
void on_idle();
// glutMotionFunc of the edit window: the pointer position in pixels is the view angles.
void on_motion(int x, int y);

}  // namespace facetor
