// The one instance of the values both screens share.
#include "korvex/app_state.h"

namespace korvex {

AppState app_state;

}  // namespace korvex
