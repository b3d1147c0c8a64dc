// The Formula 1 car: its five hooks, its drawing routines and its module state. The state and
// the key and step hooks are in vehicle_drive.cpp (no GL), the rest in formula1.cpp.
// Model frame: nose along -x, +y up, +z to the left; front wheels at x = -15, rear at x = +20.
#pragma once

#include "korvex/vehicle.h"
#include "korvex/vehicle_physics.h"

namespace korvex {

struct Formula1State {
    int formula1_body_list = -1;   // "Objets/formula1.ogl", -1 when none
    int formula1_pilot_list = -1;  // "Objets/piloteF1.ogl", -1 when none
    Formula1Controls formula1_controls;
};

extern Formula1State formula1_state;  // defined in vehicle_drive.cpp

void formula1_draw(ViewMode view_mode);
void formula1_special_key(int key, int x, int y);
void formula1_key(unsigned char key, int x, int y);
void formula1_step(float dt);
void formula1_load_models(bool with_textures);

void formula1_draw_body();
void formula1_draw_pilot();
// A tyre of outer radius r and width w round a hub of radius r/3, axle along z, centre 3 up.
void formula1_draw_wheel(float r, float w);

}  // namespace korvex
