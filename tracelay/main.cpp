// tracelay: the circuit editor. Lays a track section by section, places objects beside it,
// and loads and saves circuit files.
#include "tracelay/startup.h"
#include "tracelay/usage.h"

#include "common/glut_failure.h"
#include "common/window_geometry.h"

#include <GL/freeglut.h>

int main(int argc, char** argv)
{
    // --help, --version and a mistyped option are answered without a display.
    if (const int status = answer_command_line(argc, argv, tracelay::program_usage()); status >= 0)
        return status;
    // glutInit itself fails when there is no display or no GL: the program's own message then,
    // after the banner it would have printed first.
    set_glut_failure_text(tracelay::startup_failure_text());
    // freeglut takes its own options out of the command line; the program reads what remains.
    // The main window's -geometry is kept first, since glutInit removes it.
    note_window_geometry(argc, argv);
    glutInit(&argc, argv);
    return tracelay::run_tracelay(argc, argv);
}
