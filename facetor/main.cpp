// facetor: the object editor.
#include "facetor/editor_windows.h"
#include "facetor/object_io.h"
#include "facetor/object_model.h"
#include "facetor/usage.h"

#include <GL/freeglut.h>

#include <cstdio>

int main(int argc, char** argv)
{
    // --help, --version and a mistyped option are answered without a display.
    if (const int status = answer_command_line(argc, argv, facetor::program_usage()); status >= 0)
        return status;
    // freeglut takes its own options out of the command line; the object file is what remains.
    glutInit(&argc, argv);
    std::fputs(facetor::banner_text(), stdout);
    std::fflush(stdout);

    facetor::init_colour_table();
    if (!facetor::create_editor_windows()) return 0;
    if (argc > 1) facetor::import_object_file(argv[1]);
    glutMainLoop();
    return 0;
}
