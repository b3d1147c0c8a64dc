// tracelay: the circuit editor. Lays a track section by section, places objects beside it,
// and loads and saves circuit files.
#include "tracelay/controls.h"
#include "tracelay/menu.h"
#include "tracelay/track_view.h"
#include "tracelay/usage.h"

#include "common/glut_failure.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <string>

namespace {

constexpr char BANNER[] = "Korvex: Un editeur 3D de base mais alors de base en OpenGL...\n"
                          "Editeur de circuit de la suite Korvex.\n\n";
constexpr char WINDOW_ERROR[] = "Erreur lors de la cr\xE9" "ation de la fen\xEAtre !\n\n";

}  // namespace

int main(int argc, char** argv)
{
    // --help, --version and a mistyped option are answered without a display.
    if (const int status = answer_command_line(argc, argv, tracelay::program_usage()); status >= 0)
        return status;
    // glutInit itself fails when there is no display or no GL: the program's own message then,
    // after the banner it would have printed first.
    set_glut_failure_text(std::string(BANNER) + WINDOW_ERROR);
    // freeglut needs the command line before anything else; the editor itself takes no
    // arguments.
    glutInit(&argc, argv);

    std::fputs(BANNER, stdout);
    std::fflush(stdout);
    set_glut_failure_text(WINDOW_ERROR);

    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(tracelay::WINDOW_X, tracelay::WINDOW_Y);
    glutInitWindowSize(tracelay::WINDOW_WIDTH, tracelay::WINDOW_HEIGHT);
    if (glutCreateWindow("Korvex - Editeur de circuit -") <= 0) {
        std::fputs(WINDOW_ERROR, stdout);
        std::fflush(stdout);
        return 1;
    }
    clear_glut_failure_text();

    tracelay::init_gl_state();
    tracelay::build_menus();
    tracelay::init_texture_state();

    glutReshapeFunc(tracelay::reshape_view);
    glutSpecialFunc(tracelay::special_key);
    glutKeyboardFunc(tracelay::key_pressed);
    glutMotionFunc(tracelay::mouse_drag);
    glutMouseFunc(tracelay::mouse_button);
    glutIdleFunc(tracelay::ease_tilt);
    glutDisplayFunc(tracelay::draw_scene);

    glShadeModel(GL_SMOOTH);
    glutMainLoop();
    return 0;
}
