// Keyboard and mouse controls of the circuit editor: the arrow keys lay the track or move the
// selected object, letter keys set the turn step and the width, Tab walks the objects, and a
// left-button drag pans the view. The GLUT callbacks forward to functions tests call directly.
#pragma once

namespace tracelay {

// Character codes handled by key_pressed.
enum KeyCode : unsigned char {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ESCAPE = 27,
    KEY_ZOOM_IN = ')',
    KEY_ZOOM_OUT = '=',
    KEY_SCALE_UP = '*',
    KEY_SCALE_DOWN = '/',
    KEY_TURN_MORE = '+',
    KEY_TURN_LESS = '-',
    KEY_MORE_ANGLE = 'a',
    KEY_LESS_ANGLE = 'z',
    KEY_WIDER = 'o',
    KEY_NARROWER = 'p',
    KEY_CLOSE_TRACK = 'e',
};

constexpr int CURSOR_STEP = 100;  // units per arrow press
constexpr int OBJECT_STEP = 10;   // units in x or z per key
constexpr int OBJECT_LIFT = 1;    // units in y per page key
constexpr double SCALE_FACTOR = 1.1;
constexpr int OBJECT_TURN = 10;      // degrees
constexpr int TURN_STEP_CHANGE = 3;  // degrees
constexpr int WIDTH_CHANGE = 25;
constexpr double ZOOM_FACTOR = 1.3;

// Window position of the last left-button event; a drag pans by the distance from it.
struct PointerState {
    int press_x = -1;
    int press_y = 0;
};

extern PointerState pointer_state;  // defined in input_state.cpp

// What a key asks of the program beyond the model.
enum class KeyOutcome { CONTINUE, QUIT };

// The glutSpecialFunc callback: track drawing, or moving the selected object; Home frames
// the whole circuit and F5 starts the test drive in either case.
void special_key(int key, int x, int y);
// Every ordinary key. Escape releases the sections and answers Quit.
KeyOutcome handle_key(unsigned char key);
// The glutKeyboardFunc callback: handle_key, and exit status 0 on Quit.
void key_pressed(unsigned char key, int x, int y);
void mouse_button(int button, int state, int x, int y);
void mouse_drag(int x, int y);

// Tab: the newest object, then each older one, then back to drawing.
void select_next_object();

}  // namespace tracelay
