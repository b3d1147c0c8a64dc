// Each vehicle's module state and its key and step hooks, without GL: the controls and the
// speed line; the drawing and the models are in formula1.cpp and motorbike.cpp.
#include "korvex/formula1.h"
#include "korvex/motorbike.h"

#include <cstdio>

namespace korvex {

Formula1State formula1_state;

MotorbikeState moto_state;

void formula1_special_key(int key, int, int)
{
    formula1_control(vehicle_state, formula1_state.formula1_controls, key);
}

void formula1_key(unsigned char, int, int) {}

void formula1_step(float dt)
{
    formula1_physics(vehicle_state, formula1_state.formula1_controls, dt);
    std::fputs(formula1_speed_line(vehicle_state.speed).c_str(), stdout);
    std::fflush(stdout);
}

void moto_special_key(int key, int, int)
{
    motorbike_control(vehicle_state, moto_state.moto_controls, key);
}

void moto_key(unsigned char, int, int) {}

void moto_step(float dt)
{
    motorbike_physics(vehicle_state, moto_state.moto_controls, dt);
    std::fputs(motorbike_speed_line(vehicle_state.speed).c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace korvex
