// The driving screen: one vehicle on the circuit, seen through the camera of the current view
// mode, driven with the arrow keys through the vehicle's hooks. There is no way back. The keys
// and the pointer are in drive_input.cpp (no GL), the rest in driving_screen.cpp.
#pragma once

#include "korvex/vehicle.h"

namespace korvex {

constexpr char CIRCUIT_PATH[] = "Circuits/Velmo.cir";

struct DrivingScreen {
    // The circuit scene's display list: -1 before driving, 0 when the circuit file was missing.
    int circuit_list = -1;
};

extern DrivingScreen driving_screen;  // defined in driving_screen.cpp

// The hand-over from the selection screen: driving callbacks, render menu, start_driving.
void enter_driving(VehicleKind kind);
// Installs the vehicle's hooks, loads its models, builds the circuit scene, sets the GL state.
void start_driving(VehicleKind kind);

void draw_circuit();
// Everything drive_display draws, between the clear and the flush; the buffers are not swapped.
void draw_driving_frame();

enum class DriveAction { NONE, QUIT };

// The screen's keys; keys it does not handle go to the vehicle's key hook.
DriveAction drive_handle_key(unsigned char key, int x, int y);
// One idle step at GLUT time t_ms, `elapsed_ms` after the previous one (measured finer than
// GLUT's whole milliseconds): physics step with the elapsed seconds, then camera easing.
void drive_advance(int t_ms, double elapsed_ms);

// GLUT callbacks of the screen.
void drive_display();
void drive_idle();
void drive_keyboard(unsigned char key, int x, int y);
void drive_special(int key, int x, int y);
void drive_mouse(int button, int state, int x, int y);
void drive_motion(int x, int y);

}  // namespace korvex
