// korvex: a basic 3-D driving simulator. Its data paths ("Objets/...", "Circuits/Velmo.cir")
// are relative to the working directory, or to the installed world when the working directory
// holds none; an optional argument names the circuit to drive instead of Velmo.
#include "korvex/engine_sound.h"
#include "korvex/startup.h"
#include "korvex/usage.h"

#include "common/glut_failure.h"
#include "common/window_geometry.h"

#include <GL/freeglut.h>

int main(int argc, char** argv)
{
    // korvex's own sound options, before the options every program shares are checked.
    korvex::set_sound_options(korvex::take_sound_options(argc, argv));
    // --help, --version and a mistyped option are answered without a display.
    if (const int status = answer_command_line(argc, argv, korvex::program_usage()); status >= 0)
        return status;
    // glutInit itself fails when there is no display or no GL: the program's own message then,
    // after the banner it would have printed first.
    set_glut_failure_text(korvex::startup_failure_text());
    // freeglut takes its own options out of the command line; the program reads what remains.
    // The main window's -geometry is kept first, since glutInit removes it.
    note_window_geometry(argc, argv);
    glutInit(&argc, argv);
    return korvex::run_korvex(argc, argv);
}
