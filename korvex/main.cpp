// korvex: a basic 3-D driving simulator. Takes no options; its data paths ("Objets/...",
// "Circuits/Velmo.cir") are relative to the working directory it is started in.
#include "korvex/startup.h"

#include <GL/freeglut.h>

int main(int argc, char** argv)
{
    glutInit(&argc, argv);  // freeglut needs it before any other GLUT call
    korvex::run_korvex();
}
