// What the editor's keys, menu and circuit load ask of its GL half: the vertices the placed
// objects draw (for the Home key's framing), an object file compiled into a placement's list,
// an object imported afresh, F5's test drive started beside the window, and the menu's full
// screen. tracelay_gl fills them in as the program, or a test of the GL half, loads
// (gl_services_install.cpp, compiled into every target that links tracelay_gl); without it, as
// in the pure tests, the framing takes the sections alone, every object file is one that was
// not found, and F5 and full screen do nothing.
#pragma once

#include "tracelay/circuit_io.h"
#include "tracelay/view_fit.h"

#include <string>
#include <vector>

namespace tracelay {

struct GlServices {
    std::vector<WorldPoint> (*object_points)() = nullptr;
    PlaceObjectFn place_object = nullptr;
    bool (*import_object)(const std::string& file_name) = nullptr;
    void (*test_drive_key)() = nullptr;
    void (*set_full_screen)(bool on) = nullptr;
};

extern GlServices gl_services;  // defined in gl_services.cpp

}  // namespace tracelay
