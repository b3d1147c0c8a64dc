// facetor: the object editor; an optional argument names an object file to import at start.
#include "facetor/editor_windows.h"
#include "facetor/usage.h"

#include "common/glut_failure.h"
#include "common/window_geometry.h"

#include <GL/freeglut.h>

int main(int argc, char** argv)
{
    // --help, --version and a mistyped option are answered without a display.
    if (const int status = answer_command_line(argc, argv, facetor::program_usage()); status >= 0)
        return status;
    // glutInit itself fails when there is no display or no GL: the program's own message then,
    // after the banner it would have printed first.
    set_glut_failure_text(facetor::startup_failure_text());
    // freeglut takes its own options out of the command line; the program reads what remains.
    // The main window's -geometry is kept first, since glutInit removes it.
    note_window_geometry(argc, argv);
    glutInit(&argc, argv);
    return facetor::run_facetor(argc, argv);
}
