// korvex: a basic 3-D driving simulator. Its data paths ("Objets/...", "Circuits/Velmo.cir")
// are relative to the working directory, or to the installed world when the working directory
// holds none; an optional argument names the circuit to drive instead of Velmo.
#include "korvex/startup.h"
#include "korvex/world_folders.h"

#include <GL/freeglut.h>

int main(int argc, char** argv)
{
    glutInit(&argc, argv);  // freeglut needs it before any other GLUT call
    korvex::find_world(korvex::circuit_argument(argc, argv));
    korvex::run_korvex();
}
