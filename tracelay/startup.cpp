// The program's start: the window and the registration of all its callbacks.
#include "tracelay/startup.h"

#include "tracelay/controls.h"
#include "tracelay/menu.h"
#include "tracelay/recovery.h"
#include "tracelay/test_drive.h"
#include "tracelay/track_view.h"

#include "common/glut_failure.h"
#include "common/glut_modifiers.h"
#include "common/key_modifiers.h"
#include "common/texture_state.h"
#include "common/window_geometry.h"

#include <GL/freeglut.h>

#include <cstdio>

namespace tracelay {

namespace {

// The idle callback: the test drive's rewrite while korvex runs, then the tilt easing and the
// redisplay. With no test drive running it is the easing alone.
void editor_idle()
{
    if (test_drive.pid > 0) follow_test_drive(glutGet(GLUT_ELAPSED_TIME));
    ease_tilt();
}

}  // namespace

// Brings the editor from an initialised GLUT to its main loop. The combined text serves failures
// before run_tracelay has printed the banner; from then on the window message alone is enough. The
// window must exist before the GL state, the menus and the callbacks are set up, since they all
// act on the current window or its context.
std::string startup_failure_text() { return std::string(BANNER) + WINDOW_ERROR; }

int run_tracelay(int /*argc*/, char** /*argv*/)
{
    std::fputs(BANNER, stdout);
    std::fflush(stdout);
    report_recovery();
    set_glut_failure_text(WINDOW_ERROR);

    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    init_main_window_place({WINDOW_X, WINDOW_Y, WINDOW_WIDTH, WINDOW_HEIGHT});
    if (glutCreateWindow("Korvex - Editeur de circuit -") <= 0) {
        std::fputs(WINDOW_ERROR, stdout);
        std::fflush(stdout);
        return 1;
    }
    clear_glut_failure_text();

    init_gl_state();
    build_menus();
    setup_texture_state();

    glutReshapeFunc(reshape_view);
    glutSpecialFunc(special_key);
    glutKeyboardFunc(key_pressed);
    set_shift_query(glut_shift_held);  // the undo keys read Shift through GLUT
    glutMotionFunc(mouse_drag);
    glutMouseFunc(mouse_button);
    glutIdleFunc(editor_idle);
    glutDisplayFunc(draw_scene);
    glutCloseFunc(on_window_closed);

    glShadeModel(GL_SMOOTH);
    glutMainLoop();
    return 0;
}

}  // namespace tracelay
