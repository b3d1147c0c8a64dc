// The program's start: the window, the run-long GL state and the shared reshape callback.
#include "korvex/startup.h"

#include "korvex/driven_circuit.h"
#include "korvex/engine_sound.h"
#include "korvex/selection_screen.h"
#include "korvex/time_trial.h"
#include "korvex/vehicle_choice.h"
#include "korvex/world_folders.h"

#include "common/command_line.h"
#include "common/glut_failure.h"
#include "common/window_geometry.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace korvex {

namespace {
// Brings the program up in a fixed order: the world search, the banner, the window, the GL state
// and then the selection screen, which never returns. GLUT must be initialised beforehand, and the
// GL calls need the context that creating the window makes current.
constexpr GLfloat LIGHT_DIFFUSE[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// A direction (w = 0), set while the modelview is the identity: from above and behind the eye.
constexpr GLfloat LIGHT_POSITION[4] = {0.0f, 100.0f, 100.0f, 0.0f};
}  // namespace

void reshape_view(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1.0, 1.0, -1.0, 1.0, FRUSTUM_NEAR, FRUSTUM_FAR);
    // Leaves the modelview matrix selected, so that drawing code running after a resize does not
    // alter the projection.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void init_run_gl_state()
{
    glClearDepth(1.0);
    glClearColor(0.8f, 0.8f, 1.0f, 0.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, LIGHT_DIFFUSE);
    glLightfv(GL_LIGHT0, GL_POSITION, LIGHT_POSITION);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    // Normals are brought back to unit length after the modelview transform; without this, scaled
    // objects would be lit too brightly or too darkly.
    glEnable(GL_NORMALIZE);
}

std::string startup_failure_text() { return std::string(BANNER) + CREDITS + WINDOW_ERROR; }

int run_korvex(int argc, char** argv)
{
    find_world(circuit_argument(argc, argv));
    time_trial_from_command_line(argc, argv);
    std::fputs(BANNER, stdout);
    std::fputs(CREDITS, stdout);
    std::fflush(stdout);
    // A circuit named on the command line that cannot be driven ends the program here, before
    // a window opens on nothing.
    if (!read_start_circuit()) return 1;
    set_glut_failure_text(WINDOW_ERROR);

    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    init_main_window_place({WINDOW_X, WINDOW_Y, WINDOW_WIDTH, WINDOW_HEIGHT});
    if (glutCreateWindow("Korvex") <= 0) {
        std::fputs(WINDOW_ERROR, stdout);
        std::fflush(stdout);
        return 1;
    }
    clear_glut_failure_text();
    open_sound();  // silent until driving starts
    init_run_gl_state();
    glutReshapeFunc(reshape_view);
    if (const auto kind = vehicle_from_name(option_value(argc, argv, VEHICLE_OPTION)))
        run_driving_at_once(*kind);
    run_selection_screen();
}

}  // namespace korvex
