// The edit window's right-button menu, and its commands on the windows: the render flags and
// the colour window.
#include "facetor/colour_window.h"
#include "facetor/edit_history.h"
#include "facetor/edit_menu.h"
#include "facetor/edit_window.h"
#include "facetor/object_model.h"
#include "facetor/view_state.h"

#include <GL/freeglut.h>

namespace facetor {

namespace {

void new_colour_command()
{
    // Without a selection there is no colour to start from, so the window opens on opaque black.
    if (!object_model.selected_polygon) {
        open_colour_window(0, 0, 0, 1);
        return;
    }
    const ColourEntry& c =
        object_model.colour_table[static_cast<std::size_t>(object_model.selected_polygon->colour)];
    open_colour_window(c.r, c.g, c.b, c.a);
}

}  // namespace

// glutAddMenuEntry adds to the current menu, which is the one created last, so each group of
// entries must directly follow its glutCreateMenu. All the menus share one callback that receives
// only the value, so values must differ across sub-menus too.
void build_edit_menu()
{
    const int object_menu = glutCreateMenu(on_edit_menu);
    glutAddMenuEntry("Nouveau", MENU_NEW);
    glutAddMenuEntry("Importer...", MENU_IMPORT);
    glutAddMenuEntry("Exporter...", MENU_EXPORT);

    const int render_menu = glutCreateMenu(on_edit_menu);
    glutAddMenuEntry("Mode trac\351 Filiaire/Plein", MENU_WIREFRAME);
    glutAddMenuEntry("Supprimer/Dessiner faces arri\350res", MENU_CULL_BACK_FACES);
    glutAddMenuEntry("Activer/D\351sactiver Lissage", MENU_SMOOTH_SHADING);
    glutAddMenuEntry("Activer/D\351sactiver Transparence", MENU_BLENDING);
    glutAddMenuEntry("Activer/D\351sactiver Textures", MENU_TEXTURES);

    const int tools_menu = glutCreateMenu(on_edit_menu);
    glutAddMenuEntry("Afficher/Masquer le rep\350re", MENU_AXES);
    glutAddMenuEntry("Cr\351er une nouvelle couleur...", MENU_NEW_COLOUR);
    glutAddMenuEntry("Importer une texture...", MENU_IMPORT_TEXTURE);

    // Created last because it needs the three sub-menu identifiers, and so that it is the current
    // menu when glutAttachMenu runs.
    glutCreateMenu(on_edit_menu);
    glutAddSubMenu("Objet", object_menu);
    glutAddSubMenu("Rendu", render_menu);
    glutAddSubMenu("Outils", tools_menu);
    glutAddMenuEntry("Quitter", MENU_QUIT);
    // Binds to the current window, so the edit window must still be current here;
    // create_editor_windows calls this before making the palette.
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void on_edit_menu(int value)
{
    switch (value) {
    case MENU_WIREFRAME:
        end_edit_run();
        view_state.wireframe = !view_state.wireframe;
        // Flipping the flag changes only view_state; this call passes it on to OpenGL, whose state
        // then holds for later frames.
        apply_render_flags();
        break;
    case MENU_CULL_BACK_FACES:
        end_edit_run();
        view_state.cull_back_faces = !view_state.cull_back_faces;
        apply_render_flags();
        break;
    case MENU_SMOOTH_SHADING:
        end_edit_run();
        view_state.smooth_shading = !view_state.smooth_shading;
        apply_render_flags();
        break;
    case MENU_BLENDING:
        end_edit_run();
        view_state.blending = !view_state.blending;
        apply_render_flags();
        break;
    case MENU_NEW_COLOUR:
        end_edit_run();
        new_colour_command();
        break;
    // The texture and axes switches can go this way because drawing reads their flags each frame.
    // The edit run is ended on the other side.
    default: edit_menu_command(value); break;
    }
}

}  // namespace facetor
