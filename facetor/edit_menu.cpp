// The edit window's right-button menu and the console dialogues of its file commands.
#include "facetor/edit_menu.h"

#include "facetor/colour_window.h"
#include "facetor/console_prompt.h"
#include "facetor/edit_history.h"
#include "facetor/edit_window.h"
#include "facetor/object_io.h"
#include "facetor/object_model.h"
#include "facetor/recovery.h"
#include "facetor/view_state.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace facetor {

namespace {

void say(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

void import_object_command()
{
    say("\n  - Importer un objet \340 partir d'un fichier de donn\351es... -\n");
    const auto name = ask_file_name();
    if (!name) return;
    // A file that cannot be read changes nothing, so it makes no step.
    bool read = false;
    edit_step("import de l'objet " + *name, UNDO_NO_KEY, [&] { read = import_object_file(*name); });
    // The object is now the file's.
    if (read) edit_history.mark_saved();
}

void export_object_command()
{
    say("\n  - Exporter l'objet courant dans un fichier de donn\351es... -\n");
    if (const auto name = ask_file_name(); name && export_object_file(*name))
        edit_history.mark_saved();
}

void import_texture_command()
{
    say("\n  - Importer une texture \340 partir d'un fichier bitmap RGB 256x256... -\n");
    const auto name = ask_file_name();
    if (!name) return;
    edit_step("import de la texture " + *name, UNDO_NO_KEY, [&] { find_or_add_texture(*name); });
    // Printed whatever the outcome: a failed read has said why already.
    say("Texture import\351e.\n");
}

void new_colour_command()
{
    if (!object_model.selected_polygon) {
        open_colour_window(0, 0, 0, 1);
        return;
    }
    const ColourEntry& c =
        object_model.colour_table[static_cast<std::size_t>(object_model.selected_polygon->colour)];
    open_colour_window(c.r, c.g, c.b, c.a);
}

}  // namespace

void new_object()
{
    clear_object();
    add_polygon(0, -1, false);
    add_point(-10, -10, 0);
    add_point(-10, 10, 0);
    add_point(10, 10, 0);
    add_point(10, -10, 0);
}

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

    glutCreateMenu(on_edit_menu);
    glutAddSubMenu("Objet", object_menu);
    glutAddSubMenu("Rendu", render_menu);
    glutAddSubMenu("Outils", tools_menu);
    glutAddMenuEntry("Quitter", MENU_QUIT);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void on_edit_menu(int value)
{
    end_edit_run();
    switch (value) {
    case MENU_NEW: edit_step("nouvel objet", UNDO_NO_KEY, new_object); break;
    case MENU_IMPORT: import_object_command(); break;
    case MENU_EXPORT: export_object_command(); break;
    case MENU_WIREFRAME:
        view_state.wireframe = !view_state.wireframe;
        apply_render_flags();
        break;
    case MENU_CULL_BACK_FACES:
        view_state.cull_back_faces = !view_state.cull_back_faces;
        apply_render_flags();
        break;
    case MENU_SMOOTH_SHADING:
        view_state.smooth_shading = !view_state.smooth_shading;
        apply_render_flags();
        break;
    case MENU_BLENDING:
        view_state.blending = !view_state.blending;
        apply_render_flags();
        break;
    case MENU_TEXTURES: view_state.show_textures = !view_state.show_textures; break;
    case MENU_AXES: view_state.show_axes = !view_state.show_axes; break;
    case MENU_NEW_COLOUR: new_colour_command(); break;
    case MENU_IMPORT_TEXTURE: import_texture_command(); break;
    case MENU_QUIT: leave_facetor(0);
    default: break;
    }
}

}  // namespace facetor
