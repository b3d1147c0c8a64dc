#include "korvex/app_state.h"

namespace korvex {

float camera_distance = CAMERA_DISTANCE_START;
int last_tick_ms = 0;
int mouse_x = 0;
int mouse_y = 0;

}  // namespace korvex
