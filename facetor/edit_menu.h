// The edit window's right-button menu: object, render and tool commands, with the console
// prompts of the commands that need a file name.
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
// The menu callback; values without an entry do nothing.
void on_edit_menu(int value);

// "Nouveau": the object becomes one black 20 x 20 square in the plane z = 0, not selected.
void new_object();

}  // namespace facetor
