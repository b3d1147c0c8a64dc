// The render options' state, and the menu that flips and applies them.
#include "korvex/render_menu.h"

#include "korvex/circuit_scene.h"
#include "korvex/driven_circuit.h"
#include "korvex/driving_screen.h"
#include "korvex/vehicle.h"

#include <GL/freeglut.h>

#include <cstdlib>

namespace korvex {

// Holds the render options and carries out the menu's choices. Both GLUT menus share one callback,
// which hands the chosen value to apply_render_option; that flips a flag, then either sets the
// matching GL state or has models rebuilt. GL state stays in force for later frames, whereas a
// texture choice takes effect only when models are loaded again.
RenderOptions render_options;

namespace {

struct MenuEntry {
    const char* text;
    RenderMenuValue value;
};

// The texts are Windows-1252 bytes.
constexpr MenuEntry RENDER_ENTRIES[] = {
    {"Mode trac\351 Filiaire/Plein", MENU_WIREFRAME},
    {"Supprimer/Dessiner faces arri\350res", MENU_CULL_BACK_FACES},
    {"Activer/D\351sactiver Lissage", MENU_SMOOTH_SHADING},
    {"Activer/D\351sactiver Transparence", MENU_BLENDING},
    {"Activer/D\351sactiver textures Decors", MENU_SCENERY_TEXTURES},
    {"Activer/D\351sactiver textures V\351hicule", MENU_VEHICLE_TEXTURES},
};

void set_capability(GLenum capability, bool on)
{
    if (on) glEnable(capability);
    else glDisable(capability);
}

// From the circuit as it was last read, not from the file, which may have changed or gone
// since: the old list is deleted only once the new one exists.
void rebuild_scenery()
{
    if (!driven_circuit.circuit) return;  // no circuit read: there is no list to rebuild
    const int list = build_circuit_scene(*driven_circuit.circuit);
    if (list <= 0) return;
    delete_circuit_scene(driving_screen.circuit_list);
    driving_screen.circuit_list = list;
}

}  // namespace

void create_render_menu()
{
    // glutCreateMenu makes the new menu current and glutAddMenuEntry acts on the current one, so
    // the submenu is filled before the main menu is created.
    const int sub = glutCreateMenu(render_menu_select);
    for (const MenuEntry& e : RENDER_ENTRIES) glutAddMenuEntry(e.text, e.value);
    const int main_menu = glutCreateMenu(render_menu_select);
    glutAddSubMenu("Rendu", sub);
    glutAddMenuEntry("Quitter", MENU_QUIT);
    glutSetMenu(main_menu);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

bool apply_render_option(int value)
{
    switch (value) {
    case MENU_WIREFRAME:
        render_options.wireframe = !render_options.wireframe;
        glPolygonMode(GL_FRONT_AND_BACK, render_options.wireframe ? GL_LINE : GL_FILL);
        return false;
    case MENU_CULL_BACK_FACES:
        render_options.cull_back_faces = !render_options.cull_back_faces;
        set_capability(GL_CULL_FACE, render_options.cull_back_faces);
        return false;
    case MENU_SMOOTH_SHADING:
        render_options.smooth_shading = !render_options.smooth_shading;
        glShadeModel(render_options.smooth_shading ? GL_SMOOTH : GL_FLAT);
        return false;
    case MENU_BLENDING:
        render_options.blending = !render_options.blending;
        set_capability(GL_BLEND, render_options.blending);
        return false;
    case MENU_SCENERY_TEXTURES:
        render_options.scenery_textures = !render_options.scenery_textures;
        // The flag has to be flipped first, because the circuit build reads it.
        rebuild_scenery();
        return false;
    case MENU_VEHICLE_TEXTURES:
        render_options.vehicle_textures = !render_options.vehicle_textures;
        // With no hook installed only the flag changes, and it applies at the next load that is
        // given it.
        if (vehicle_hooks.load_models) vehicle_hooks.load_models(render_options.vehicle_textures);
        return false;
    case MENU_QUIT: return true;
    default: return false;
    }
}

void render_menu_select(int value)
{
    // The exit is kept out of apply_render_option, which only reports the request, so its callers
    // decide how to end.
    if (apply_render_option(value)) std::exit(0);
}

}  // namespace korvex
