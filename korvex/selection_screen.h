// The vehicle selection screen: the vehicles that loaded, side by side on leaning turntables,
// the selected one turning. TAB selects the next one, ENTER drives it, ESC quits. The state, the
// keys, the spin and the pointer are in selection_input.cpp (no GL), the rest in
// selection_screen.cpp.
#pragma once

#include "korvex/vehicle.h"

#include <forward_list>
#include <string>

namespace korvex {

// Milliseconds per degree of the selected vehicle's spin: 20 degrees per second.
constexpr float SPIN_MS_PER_DEGREE = 50.0f;

struct VehicleEntry {
    int list = 0;        // display list of the vehicle's object
    float angle = 0.0f;  // spin about the turntable's axis, degrees, never wrapped
    VehicleKind kind = VEHICLE_MOTORBIKE;
};

struct SelectionScreen {
    // Newest first: the entry made last is drawn leftmost. Entries live until the program ends.
    std::forward_list<VehicleEntry> vehicle_list;
    VehicleEntry* current_vehicle = nullptr;  // none until an entry is made
};

extern SelectionScreen selection_screen;  // defined in selection_input.cpp

// Loads the vehicle's object into a display list and puts a new entry at the head of the
// list, as the current one. False (and no entry) when the file cannot be opened.
bool add_vehicle_entry(const std::string& path, VehicleKind kind);

enum class SelectionAction { NONE, START_DRIVING, QUIT };

// The screen's keys, without the program-level effects the GLUT callback carries out.
// ENTER with no vehicle loaded prints why and stays on the screen.
SelectionAction selection_handle_key(unsigned char key);

// One idle step at GLUT time t_ms: the current vehicle turns by the time since the last step.
void selection_advance(int t_ms);

// Draws the entries on their turntables (no clear, no swap).
void draw_selection();

// Smooth shading and the suite's texture state (common/texture_state.h); both screens set it.
void init_texture_state();

// GLUT callbacks of the screen.
void selection_display();
void selection_idle();
void selection_keyboard(unsigned char key, int x, int y);
void selection_mouse(int button, int state, int x, int y);
void selection_motion(int x, int y);

// Sets up the screen, loads both vehicles and enters the GLUT main loop; does not return.
[[noreturn]] void run_selection_screen();

}  // namespace korvex
