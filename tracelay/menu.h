// The circuit editor's right-button menu: circuit and object files, full screen, clearing the
// circuit, the three views, and leaving. What the entries do is in menu.cpp (no GL), the GLUT
// menu and its full screen in menu_gl.cpp.
#pragma once

#include <cstdio>

namespace tracelay {

enum MenuValue : int {
    MENU_LOAD_CIRCUIT = 1,
    MENU_SAVE_CIRCUIT = 2,
    MENU_QUIT = 3,
    MENU_FULL_SCREEN = 4,
    MENU_CLEAR_CIRCUIT = 5,
    MENU_VIEW_THREE_QUARTER = 6,
    MENU_VIEW_TOP = 7,
    MENU_VIEW_SIDE = 8,
    MENU_IMPORT_OBJECT = 9,
};

// "Quitter" ends with this status, Escape with 0.
constexpr int QUIT_STATUS = 1;

struct MenuState {
    int full_screen = 0;
};

extern MenuState menu_state;  // defined in input_state.cpp

// What a menu entry asks of GLUT once the model has been changed.
enum class MenuOutcome { NONE, QUIT, ENTER_FULL_SCREEN, LEAVE_FULL_SCREEN };

void build_menus();
// Everything an entry does but the GLUT calls; names are read from `input`.
MenuOutcome menu_action(int value, std::FILE* input);
// The callback of every menu: menu_action on standard input, then the GLUT side (full screen
// through gl_services.set_full_screen).
void menu_select(int value);
// Full screen on, or the window back to the size it opened with (menu_gl.cpp, GLUT).
void set_full_screen(bool on);

}  // namespace tracelay
