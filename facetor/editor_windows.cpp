// The editor's start and window shell: banner, edit window, palette, and their callbacks.
#include "facetor/editor_windows.h"

#include "facetor/edit_keys.h"
#include "facetor/edit_menu.h"
#include "facetor/edit_window.h"
#include "facetor/object_io.h"
#include "facetor/object_model.h"
#include "facetor/palette.h"
#include "facetor/recovery.h"
#include "facetor/view_state.h"

#include "common/glut_failure.h"
#include "common/glut_modifiers.h"
#include "common/key_modifiers.h"
#include "common/window_geometry.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace facetor {

namespace {

constexpr const char* BANNER =
    "Korvex: Un editeur d'objets 3D de base mais alors de base en OpenGL...\n"
    "     par l'equipe de developpement Korvex\n"
    "     Pressez la touche [F1] pour obtenir l'aide.\n\n";

}  // namespace

const char* banner_text() { return BANNER; }

// GLUT registers window callbacks on the current window, and creating a window makes it current.
// The first group of registrations therefore belongs to the edit window and the second to the
// palette, and neither can move across a creation call.
bool create_editor_windows()
{
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    init_main_window_place({EDIT_WINDOW_X, EDIT_WINDOW_Y, EDIT_WINDOW_WIDTH, EDIT_WINDOW_HEIGHT});
    // Closing the colour window from its frame must not end the editor with the work unsaved;
    // the edit window's close callback still ends it.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);

    // Set before the creation call, since freeglut can end the program inside it. The text is
    // replaced before the palette is made and cleared once both windows exist.
    set_glut_failure_text(MAIN_WINDOW_ERROR);
    view_state.edit_window = glutCreateWindow("Facetor");
    if (view_state.edit_window <= 0) {
        std::fputs(MAIN_WINDOW_ERROR, stdout);
        std::fflush(stdout);
        return false;
    }
    setup_edit_gl();
    build_edit_menu();
    glutReshapeFunc(on_reshape);
    glutSpecialFunc(on_special_key);
    glutMotionFunc(on_motion);
    glutKeyboardFunc(on_key);
    set_shift_query(glut_shift_held);  // on_key's undo keys read Shift through GLUT
    glutIdleFunc(on_idle);
    glutDisplayFunc(display_edit_window);
    glutCloseFunc(on_edit_window_closed);

    set_glut_failure_text(PALETTE_WINDOW_ERROR);
    view_state.palette_window =
        glutCreateSubWindow(view_state.edit_window, 0, 0, PALETTE_WIDTH, PALETTE_HEIGHT);
    if (view_state.palette_window <= 0) {
        std::fputs(PALETTE_WINDOW_ERROR, stdout);
        std::fflush(stdout);
        return false;
    }
    clear_glut_failure_text();
    setup_palette_gl();
    // The sub-window receives its own events, so keys pressed over the palette need the same
    // handlers registered again. Dragging and the menu stay with the edit window.
    glutReshapeFunc(on_reshape);
    glutSpecialFunc(on_special_key);
    glutKeyboardFunc(on_key);
    // GLUT keeps a single idle callback for the program, so this sets the same function again and
    // does not add a second call.
    glutIdleFunc(on_idle);
    glutDisplayFunc(display_palette);
    return true;
}

void on_reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The visible half-width is a third of the distance: 1 at the near plane, 10 at distance 30.
    // The window's proportions are not used, so a 700 x 480 window shows the scene stretched
    // sideways.
    glFrustum(-1, 1, -1, 1, FRUSTUM_NEAR, FRUSTUM_FAR);
    // Drawing relies on this being left current and at identity: draw_edit_scene multiplies its
    // view onto it without loading one.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void on_idle()
{
    view_state.motif_angle += MOTIF_STEP_DEGREES;
    // glutPostRedisplay marks only the current window, hence the switch before each call.
    glutSetWindow(view_state.edit_window);
    glutPostRedisplay();
    glutSetWindow(view_state.palette_window);
    glutPostRedisplay();
    if (view_state.colour_window != 0) {
        glutSetWindow(view_state.colour_window);
        glutPostRedisplay();
    }
}

void on_motion(int x, int y)
{
    // Positions are absolute, not differences: dragging at (90, 45) gives angles of 90 and 45
    // degrees, wherever the drag began.
    view_state.view_angle_x = static_cast<float>(x);
    view_state.view_angle_y = static_cast<float>(y);
}

std::string startup_failure_text() { return std::string(banner_text()) + MAIN_WINDOW_ERROR; }

int run_facetor(int argc, char** argv)
{
    std::fputs(banner_text(), stdout);
    std::fflush(stdout);
    report_recovery();

    // Comes before the import, which looks up and adds colours in this table.
    init_colour_table();
    if (!create_editor_windows()) return 1;
    // A failed read prints its own message and the editor still starts, so the result is not
    // needed.
    if (argc > 1) import_object_file(argv[1]);
    glutMainLoop();
    return 0;
}

}  // namespace facetor
