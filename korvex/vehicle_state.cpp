// The one vehicle's hooks and state.
#include "korvex/vehicle.h"

namespace korvex {

VehicleHooks vehicle_hooks;
VehicleState vehicle_state;

}  // namespace korvex
