// The pointer's and the menu's state, which the callbacks share and the tests reset, in a file
// without GL of their own.
#include "tracelay/controls.h"
#include "tracelay/menu.h"

namespace tracelay {

PointerState pointer_state;
MenuState menu_state;

}  // namespace tracelay
