// facetor: the object editor.
#include "facetor/editor_windows.h"
#include "facetor/object_io.h"
#include "facetor/object_model.h"
#include "facetor/usage.h"

#include "common/glut_failure.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    // --help, --version and a mistyped option are answered without a display.
    if (const int status = answer_command_line(argc, argv, facetor::program_usage()); status >= 0)
        return status;
    // glutInit itself fails when there is no display or no GL: the program's own message then,
    // after the banner it would have printed first.
    set_glut_failure_text(std::string(facetor::banner_text()) + facetor::MAIN_WINDOW_ERROR);
    // freeglut takes its own options out of the command line; the object file is what remains.
    glutInit(&argc, argv);
    std::fputs(facetor::banner_text(), stdout);
    std::fflush(stdout);

    facetor::init_colour_table();
    if (!facetor::create_editor_windows()) return 1;
    if (argc > 1) facetor::import_object_file(argv[1]);
    glutMainLoop();
    return 0;
}
