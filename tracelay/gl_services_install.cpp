// Fills in the GL services as the program loads. Compiled into each target that links
// tracelay_gl rather than kept in its archive, which would leave it out where nothing names it.
#include "tracelay/circuit_framing.h"
#include "tracelay/circuit_io.h"
#include "tracelay/gl_services.h"
#include "tracelay/menu.h"
#include "tracelay/test_drive.h"

namespace tracelay {

namespace {

const bool installed = [] {
    gl_services =
        GlServices{object_points, place_object, import_object, test_drive_key, set_full_screen};
    return true;
}();

}  // namespace

}  // namespace tracelay
