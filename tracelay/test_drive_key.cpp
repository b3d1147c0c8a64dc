// The F5 key: the test drive started beside the editor's window, where GLUT has it.
#include "tracelay/test_drive.h"

#include <GL/freeglut.h>

#include <string>

namespace tracelay {

void test_drive_key()
{
    const std::string geometry =
        beside_geometry(glutGet(GLUT_WINDOW_X), glutGet(GLUT_WINDOW_Y), glutGet(GLUT_WINDOW_WIDTH),
                        glutGet(GLUT_SCREEN_WIDTH));
    start_test_drive(glutGet(GLUT_ELAPSED_TIME), geometry);
}

}  // namespace tracelay
