// The selection screen's state, keys, spin and pointer, without GL.
#include "korvex/selection_screen.h"

#include "korvex/app_state.h"

#include <GL/freeglut.h>

#include <cstdio>

namespace korvex {

SelectionScreen selection_screen;

namespace {

constexpr char NO_VEHICLE_MESSAGE[] =
    "Aucun v\351hicule n'a pu \352tre charg\351 : impossible de d\351marrer.\n";

// The entry after the current one, or the head of the list after the last one.
VehicleEntry* following_entry(const VehicleEntry* entry)
{
    for (auto it = selection_screen.vehicle_list.begin(); it != selection_screen.vehicle_list.end();
         ++it) {
        if (&*it != entry) continue;
        const auto next = std::next(it);
        return next != selection_screen.vehicle_list.end() ? &*next
                                                           : &selection_screen.vehicle_list.front();
    }
    return selection_screen.vehicle_list.empty() ? nullptr : &selection_screen.vehicle_list.front();
}

}  // namespace

SelectionAction selection_handle_key(unsigned char key)
{
    switch (key) {
    case KEY_TAB:
        if (!selection_screen.vehicle_list.empty() && selection_screen.current_vehicle)
            selection_screen.current_vehicle = following_entry(selection_screen.current_vehicle);
        return SelectionAction::NONE;
    case KEY_ENTER:
        if (selection_screen.current_vehicle) return SelectionAction::START_DRIVING;
        // The hand-over needs a vehicle kind, and none loaded: say so and stay here.
        std::fputs(NO_VEHICLE_MESSAGE, stdout);
        std::fflush(stdout);
        return SelectionAction::NONE;
    case KEY_ESC: return SelectionAction::QUIT;
    case KEY_PLUS: zoom_in(); return SelectionAction::NONE;
    case KEY_MINUS: zoom_out(); return SelectionAction::NONE;
    default: return SelectionAction::NONE;
    }
}

void selection_advance(int t_ms)
{
    if (selection_screen.current_vehicle)
        selection_screen.current_vehicle->angle +=
            static_cast<float>(t_ms - app_state.last_tick_ms) / SPIN_MS_PER_DEGREE;
    app_state.last_tick_ms = t_ms;
}

void selection_mouse(int button, int state, int x, int y)
{
    if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) return;
    app_state.mouse_x = x;
    app_state.mouse_y = y;
}

void selection_motion(int x, int y)
{
    app_state.mouse_x = x;
    app_state.mouse_y = y;
}

}  // namespace korvex
