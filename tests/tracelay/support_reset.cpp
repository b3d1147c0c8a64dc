#include "tests/tracelay/support_reset.h"

#include "tracelay/controls.h"
#include "tracelay/menu.h"
#include "tracelay/track_model.h"
#include "tracelay/view_state.h"

namespace tracelay_test {

void reset_editor()
{
    tracelay::reset_track_model();
    tracelay::reset_view_state();
    tracelay::reset_controls();
    tracelay::full_screen = 0;
}

}  // namespace tracelay_test
