// The one instance of the editor's view state.
#include "facetor/view_state.h"

namespace facetor {

ViewState view_state;

}  // namespace facetor
