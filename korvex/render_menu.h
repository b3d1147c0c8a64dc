// The driving screen's right-button menu: "Rendu" with six render options, and "Quitter".
#pragma once

namespace korvex {

enum RenderMenuValue : int {
    MENU_WIREFRAME = 4,
    MENU_CULL_BACK_FACES = 5,
    MENU_SMOOTH_SHADING = 6,
    MENU_BLENDING = 7,
    MENU_SCENERY_TEXTURES = 8,
    MENU_VEHICLE_TEXTURES = 9,
    MENU_QUIT = 20,
};

// Flags of the options; each menu entry flips one and applies it at once.
struct RenderOptions {
    bool wireframe = false;
    bool cull_back_faces = false;
    bool smooth_shading = false;  // starts false although the shade model starts smooth
    bool blending = true;         // starts true: the start-up enables blending
    // Whether placed objects are loaded with their textures; read at each build of the circuit.
    bool scenery_textures = true;
    // Whether the vehicle's body and driver are loaded with their textures; start_driving
    // passes it to load_models, and flipping it reloads them.
    bool vehicle_textures = true;
};

extern RenderOptions render_options;  // defined in render_menu.cpp

// Builds both menus and attaches the main one to the right button of the current window.
void create_render_menu();

// Flips and applies one option; true when the value asks to end the program.
bool apply_render_option(int value);

// The GLUT menu callback of both menus.
void render_menu_select(int value);

}  // namespace korvex
