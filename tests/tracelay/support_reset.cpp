/*
 * Replaces the editor's shared globals in place and resets its circuit history, so state set by
 * one test doesn't carry into the next.
 */
#include "tests/tracelay/support_reset.h"

#include "tracelay/controls.h"
#include "tracelay/edit_history.h"
#include "tracelay/menu.h"
#include "tracelay/track_model.h"
#include "tracelay/view_state.h"

namespace tracelay_test {

void reset_editor()
{
    // Assigning a whole new object also covers members added to the type later.
    tracelay::track = tracelay::TrackModel{};
    tracelay::view_state = tracelay::ViewState{};
    tracelay::pointer_state = tracelay::PointerState{};
    tracelay::menu_state = tracelay::MenuState{};
    tracelay::reset_circuit_history();
}

}  // namespace tracelay_test
