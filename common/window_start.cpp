// The -geometry request kept before glutInit and applied to the main window, in the GL half.
#include "common/window_geometry.h"

#include <GL/freeglut.h>

namespace {

std::optional<GeometryRequest> noted_request;
WindowPlace started_place;

}  // namespace

void note_window_geometry(int argc, const char* const* argv)
{
    const std::optional<std::string> value = find_geometry_option(argc, argv);
    noted_request = value ? parse_geometry(*value) : std::nullopt;
}

void init_main_window_place(const WindowPlace& usual)
{
    started_place = main_window_place(noted_request, usual, glutGet(GLUT_SCREEN_WIDTH),
                                      glutGet(GLUT_SCREEN_HEIGHT));
    glutInitWindowPosition(started_place.x, started_place.y);
    glutInitWindowSize(started_place.width, started_place.height);
}

WindowPlace main_window_start() { return started_place; }
