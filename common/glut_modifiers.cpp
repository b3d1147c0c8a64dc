// The Shift state as GLUT reports it for the key being handled.
#include "common/glut_modifiers.h"

#include <GL/freeglut.h>

bool glut_shift_held()
{
    return glutGet(GLUT_INIT_STATE) != 0 && (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
}
