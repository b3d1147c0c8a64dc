// The motorbike: its five hooks, its drawing routines and its module state. The state and the
// key and step hooks are in vehicle_drive.cpp (no GL), the rest in motorbike.cpp.
// Model frame before the draw hook's 0.5 scale: nose along -x, +y up, +z to the left; rear
// wheel centre at (12, -13, 0), steering head at (-17.5, -12, 0).
#pragma once

#include "korvex/vehicle.h"
#include "korvex/vehicle_physics.h"

namespace korvex {

struct MotorbikeState {
    int moto_body_list = -1;   // "Objets/moto.ogl", -1 when none
    int moto_pilot_list = -1;  // "Objets/pilote.ogl", -1 when none
    MotorbikeControls moto_controls;
};

extern MotorbikeState moto_state;  // defined in vehicle_drive.cpp

// Both wheels roll by this many degrees per unit of distance.
constexpr float MOTO_WHEEL_DEGREES_PER_UNIT = 12.0f;

void moto_draw(ViewMode view_mode);
void moto_special_key(int key, int x, int y);
void moto_key(unsigned char key, int x, int y);
void moto_step(float dt);
void moto_load_models(bool with_textures);

void moto_draw_body();
void moto_draw_pilot();
// Fork, front wheel, handlebar and grips, in the frame turned by the steering.
void moto_draw_front_assembly();
// Tyre, rim, axle, hub cap(s) and three spokes; axle along z, centred on the origin.
void moto_draw_rear_wheel(float r, float w);
void moto_draw_front_wheel(float r, float w);

}  // namespace korvex
