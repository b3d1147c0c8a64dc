// The X option -geometry WxH+X+Y for a program's main window. freeglut reads it in glutInit,
// but every program then sets its usual size and place, which would override it; so the
// option is read here before glutInit, and the main window gets the parts it gives, the
// usual ones for the rest.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a -geometry value asks for, by the X rules: [=][W{xX}H][{+-}X{+-}Y]. A size is given
// only with both numbers, a place only with both offsets, as freeglut takes them.
struct GeometryRequest {
    std::optional<int> width, height;  // both or neither, each at least 1
    std::optional<int> x, y;           // both or neither: offsets from the edges below
    bool x_from_right = false;         // "-X": X from the screen's right edge
    bool y_from_bottom = false;        // "-Y": Y from the screen's bottom edge
};

// Nothing for a value that does not follow the rules (X ignores it too) or whose numbers pass
// 32767, the largest X window coordinate.
std::optional<GeometryRequest> parse_geometry(std::string_view text);

// The value of the last -geometry on the command line (freeglut takes the last), if any.
std::optional<std::string> find_geometry_option(int argc, const char* const* argv);

struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlace&) const = default;
};

// Where the main window opens: the request's size and place where it gives them, `usual`
// for the rest; offsets from the right or bottom count on the window's size and the screen's.
WindowPlace main_window_place(const std::optional<GeometryRequest>& request,
                              const WindowPlace& usual, int screen_width, int screen_height);

// The main window's start, in common_gl (window_start.cpp): these three call GLUT.
// Keeps the -geometry request of the command line; call before glutInit, which removes it.
void note_window_geometry(int argc, const char* const* argv);
// glutInitWindowPosition and glutInitWindowSize for the main window, after glutInit: the
// usual place and size unless -geometry asked for others.
void init_main_window_place(const WindowPlace& usual);
// The size and place the main window was asked to open with, by init_main_window_place.
WindowPlace main_window_start();
