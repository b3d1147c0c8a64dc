// What the right-button menu's entries do, and the console dialogues they hold, without GL.
#include "tracelay/menu.h"

#include "common/messages.h"
#include "tracelay/circuit_io.h"
#include "tracelay/console_input.h"
#include "tracelay/edit_history.h"
#include "tracelay/gl_services.h"
#include "tracelay/recovery.h"
#include "tracelay/track_model.h"
#include "tracelay/view_state.h"

#include <cerrno>
#include <cstdlib>

namespace tracelay {

namespace {

void say(const char* text)
{
    // The prompts end without a newline and a read of the console follows, so without the flush a
    // buffered prompt could stay unseen while the program waits for the name.
    std::fputs(text, stdout);
    std::fflush(stdout);
}

void load_circuit_dialogue(std::FILE* input)
{
    say("CHARGEMENT D'UN CIRCUIT :\nEntrer le nom de fichier \340 charger :");
    const auto name = ask_name(input);
    if (!name) return;
    int loaded = 0;
    int error = 0;
    // A file that cannot be read changes nothing, so it makes no step.
    circuit_step("chargement du circuit " + *name, UNDO_NO_KEY, [&] {
        loaded = load_circuit(*name);
        // errno is copied before the lambda returns: circuit_step still has its own work to do
        // after the change, which could overwrite the reason the load failed.
        error = errno;
    });
    if (loaded) {
        // This has to follow circuit_step. Marked earlier, the circuit from before the load would
        // count as the saved one, and the loaded one as unsaved.
        circuit_history.mark_saved();  // the circuit is now the file's
        say("Chargement OK !");
        return;
    }
    say("Le chargement ne s'est pas d\351roul\351 correctement.\n");
    print_read_refusal(*name, error);
}

void save_circuit_dialogue(std::FILE* input)
{
    say("SAUVEGARDE DE FICHIER :\nEntrer le nom du fchier de sauvegarde :");
    const auto name = ask_name(input);
    if (!name) return;
    if (save_circuit(*name)) {
        // Reached on success only: after a failed save the circuit still counts as unsaved, so
        // leaving the editor still writes the recovery file.
        circuit_history.mark_saved();
        say("Sauvegarde termin\351e. \n");
    } else say("Le nom de fichier est incorrect\n. Sauvegarde annul\351e.\n");
}

void import_object_dialogue(std::FILE* input)
{
    say("CHARGEMENT D'UN OBJET :\nEntrer le nom du fichier \340 charger :");
    const auto name = ask_name(input);
    if (!name) return;
    bool placed = false;
    // Without the GL half the pointer is null, the && leaves `placed` false, and the user reads
    // the failure message.
    circuit_step("import de l'objet " + *name, UNDO_NO_KEY,
                 [&] { placed = gl_services.import_object && gl_services.import_object(*name); });
    if (placed) say("Objet charge correctemement");
    else say("Le chargement ne s'est pas deroule correctement. \n");
}

// A fresh circuit: no road, no objects, and drawing starts again from the origin.
void clear_circuit()
{
    release_objects();  // the model alone would only forget the display lists
    track = TrackModel{};
}

}  // namespace

MenuOutcome menu_action(int value, std::FILE* input)
{
    // Runs for every entry, a change of view included, so a key pressed after the menu starts a
    // new step instead of continuing the one before it.
    end_circuit_run();
    switch (value) {
    case MENU_LOAD_CIRCUIT: load_circuit_dialogue(input); break;
    case MENU_SAVE_CIRCUIT: save_circuit_dialogue(input); break;
    case MENU_QUIT: return MenuOutcome::QUIT;
    case MENU_FULL_SCREEN:
        // The state flips first and the outcome is read from the new value: 0 becomes 1 and asks
        // to enter, 1 becomes 0 and asks to leave.
        menu_state.full_screen = menu_state.full_screen == 0 ? 1 : 0;
        return menu_state.full_screen ? MenuOutcome::ENTER_FULL_SCREEN
                                      : MenuOutcome::LEAVE_FULL_SCREEN;
    case MENU_CLEAR_CIRCUIT:
        circuit_step("effacement du circuit", UNDO_NO_KEY, clear_circuit);
        break;
    case MENU_VIEW_THREE_QUARTER: view_state.view_mode = VIEW_THREE_QUARTER; break;
    case MENU_VIEW_TOP: view_state.view_mode = VIEW_TOP; break;
    case MENU_VIEW_SIDE: view_state.view_mode = VIEW_SIDE; break;
    case MENU_IMPORT_OBJECT: import_object_dialogue(input); break;
    default: break;
    }
    return MenuOutcome::NONE;
}

void menu_select(int value)
{
    switch (menu_action(value, stdin)) {
    case MenuOutcome::NONE: break;
    // The recovery file must be written before exit, which does not return. prepare_to_leave also
    // sets the flag that keeps a close callback during the exit from saving a second time.
    case MenuOutcome::QUIT: prepare_to_leave(); std::exit(QUIT_STATUS);
    case MenuOutcome::ENTER_FULL_SCREEN:
        if (gl_services.set_full_screen) gl_services.set_full_screen(true);
        break;
    case MenuOutcome::LEAVE_FULL_SCREEN:
        if (gl_services.set_full_screen) gl_services.set_full_screen(false);
        break;
    }
}

}  // namespace tracelay
