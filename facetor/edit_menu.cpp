// The edit menu's commands on the object, the view and the files, with the console dialogues
// of the file commands, without GL.
#include "facetor/edit_menu.h"

#include "facetor/console_prompt.h"
#include "facetor/edit_history.h"
#include "facetor/object_io.h"
#include "facetor/object_model.h"
#include "facetor/recovery.h"
#include "facetor/view_state.h"

#include <cstdio>
#include <cstdlib>

namespace facetor {

namespace {

// Builds the nested right-button menu and carries out whichever entry is picked. The three
// sub-menus and the top menu share one callback, on_edit_menu, so their entry values must stay
// distinct for its single switch to tell them apart. Render entries flip a flag in view_state, and
// those backed by GL state then call apply_render_flags. File entries print a prompt, flushed so
// it shows at once, and pass the name they get to the import or export code.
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

}  // namespace

void new_object()
{
    // Clearing comes first so that the square is the only polygon left. add_point takes no polygon
    // argument, so the points must follow the add_polygon call they belong to.
    clear_object();
    add_polygon(0, -1, false);
    // The corners run round the edge from -10 to 10, giving sides of 20; swapping two neighbours
    // would make the outline cross itself.
    add_point(-10, -10, 0);
    add_point(-10, 10, 0);
    add_point(10, 10, 0);
    add_point(10, -10, 0);
}

void edit_menu_command(int value)
{
    end_edit_run();
    switch (value) {
    case MENU_NEW: edit_step("nouvel objet", UNDO_NO_KEY, new_object); break;
    case MENU_IMPORT: import_object_command(); break;
    case MENU_EXPORT: export_object_command(); break;
    case MENU_TEXTURES: view_state.show_textures = !view_state.show_textures; break;
    case MENU_AXES: view_state.show_axes = !view_state.show_axes; break;
    case MENU_IMPORT_TEXTURE: import_texture_command(); break;
    case MENU_QUIT: leave_facetor(0);
    default: break;
    }
}

}  // namespace facetor
