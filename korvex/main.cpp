// korvex: a basic 3-D driving simulator. Takes no options; its data paths ("Objets/...",
// "Circuits/Velmo.cir") are relative to the working directory it is started in.
#include "korvex/startup.h"

#include "common/glut_failure.h"

#include <GL/freeglut.h>

#include <string>

int main(int argc, char** argv)
{
    // glutInit itself fails when there is no display or no GL: the program's own message then,
    // after the banner it would have printed first.
    set_glut_failure_text(std::string(korvex::BANNER) + korvex::CREDITS + korvex::WINDOW_ERROR);
    glutInit(&argc, argv);  // freeglut needs it before any other GLUT call but the one above
    korvex::run_korvex();
}
