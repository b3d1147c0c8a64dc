// The keyboard commands of the edit window and the palette: selection walks, moves, colour
// cycle, duplication, deletion, point reordering and zoom. They act on the object model and the
// view state only, so they run the same with or without a window.
#pragma once

namespace facetor {

// Character codes that on_key acts on (the key is taken as an unsigned 8-bit character).
enum EditKey : unsigned char {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_ZOOM_OUT = ')',
    KEY_ZOOM_IN = '=',
    KEY_SHIFT_POINTS = 'd',
    KEY_REVERSE_POINTS = 'r',
    KEY_DELETE = 127,
    KEY_PREVIOUS = 178,  // "²" in Windows-1252
};

// glutKeyboardFunc of both windows; ESC ends the program with status 0.
void on_key(unsigned char key, int x, int y);
// glutSpecialFunc of both windows.
void on_special_key(int key, int x, int y);

// The commands behind the keys.
void select_next();          // TAB
void select_previous();      // "²"
void toggle_point_mode();    // SPACE
void cycle_colour();         // BACKSPACE
void delete_selection();     // DELETE
void duplicate_selection();  // INSERT
// An arrow or page key's step as it applies to the object or the selected polygon; in point
// mode the x step is reversed.
void move_selection(int dx, int dy, int dz);

}  // namespace facetor
