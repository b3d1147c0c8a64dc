// The edit window's right-button menu: object, render and tool commands, with the console
// prompts of the commands that need a file name. The GLUT menu and the commands on the windows
// are in edit_menu_gl.cpp, the rest in edit_menu.cpp (no GL).
#pragma once

namespace facetor {

enum EditMenuValue : int {
    MENU_NEW = 1,
    MENU_IMPORT = 2,
    MENU_EXPORT = 3,
    MENU_WIREFRAME = 4,
    MENU_CULL_BACK_FACES = 5,
    MENU_SMOOTH_SHADING = 6,
    MENU_BLENDING = 7,
    MENU_TEXTURES = 8,
    MENU_AXES = 9,
    MENU_NEW_COLOUR = 10,
    MENU_IMPORT_TEXTURE = 11,
    MENU_QUIT = 20,
};

// The sub-menus "Objet", "Rendu" and "Outils" and the entry "Quitter", on the right button of
// the current window (the edit window).
void build_edit_menu();
// The menu callback; values without an entry do nothing. The render flags and the colour
// window are its own (edit_menu_gl.cpp); every other value goes to edit_menu_command.
void on_edit_menu(int value);
// The menu's commands on the object, the view and the files (edit_menu.cpp, no GL): any other
// value ends the edit run and does nothing.
void edit_menu_command(int value);

// "Nouveau": the object becomes one black 20 x 20 square in the plane z = 0, not selected.
void new_object();

}  // namespace facetor
