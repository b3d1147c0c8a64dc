// The selection screen's entries, keys, spin and drawing, and its GLUT callbacks.
#include "korvex/selection_screen.h"

#include "common/object_file.h"
#include "common/texture_state.h"
#include "korvex/app_state.h"
#include "korvex/driving_screen.h"
#include "korvex/startup.h"
#include "korvex/vehicle_choice.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace korvex {

SelectionScreen selection_screen;

namespace {

// Entry i stands at x = ENTRY_X0 + ENTRY_STEP_X * i, the head of the list leftmost.
constexpr float ENTRY_X0 = -30.0f;
constexpr float ENTRY_STEP_X = 60.0f;
constexpr float ENTRY_Y = 30.0f;
constexpr float ENTRY_Z = -180.0f;
constexpr float TURNTABLE_LEAN = 20.0f;  // the turntable's axis leans toward the viewer
constexpr float VEHICLE_TIP = 5.0f;      // and the vehicle is tipped a little more on it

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

bool add_vehicle_entry(const std::string& path, VehicleKind kind)
{
    const int list = load_object(path, true, true);
    if (list == -1) return false;
    selection_screen.vehicle_list.push_front(VehicleEntry{list, 0.0f, kind});
    selection_screen.current_vehicle = &selection_screen.vehicle_list.front();
    return true;
}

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

void draw_selection()
{
    int i = 0;
    for (const VehicleEntry& entry : selection_screen.vehicle_list) {
        glPushMatrix();
        glTranslatef(ENTRY_X0 + ENTRY_STEP_X * static_cast<float>(i), ENTRY_Y, ENTRY_Z);
        glRotatef(TURNTABLE_LEAN, 1.0f, 0.0f, 0.0f);
        glRotatef(entry.angle, 0.0f, 1.0f, 0.0f);
        glRotatef(VEHICLE_TIP, 1.0f, 0.0f, 0.0f);
        glCallList(static_cast<GLuint>(entry.list));
        glPopMatrix();
        ++i;
    }
}

void init_texture_state()
{
    glShadeModel(GL_SMOOTH);
    setup_texture_state();
}

void selection_display()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_selection();
    glFlush();
    glutSwapBuffers();
}

void selection_idle()
{
    selection_advance(glutGet(GLUT_ELAPSED_TIME));
    glutPostRedisplay();
}

void selection_keyboard(unsigned char key, int /*x*/, int /*y*/)
{
    switch (selection_handle_key(key)) {
    case SelectionAction::START_DRIVING:
        drive_vehicle(selection_screen.current_vehicle->kind);
        break;
    case SelectionAction::QUIT: std::exit(0);
    case SelectionAction::NONE: break;
    }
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

void run_selection_screen()
{
    init_texture_state();
    glutReshapeFunc(reshape_view);
    glutKeyboardFunc(selection_keyboard);
    glutMouseFunc(selection_mouse);
    glutMotionFunc(selection_motion);
    glutIdleFunc(selection_idle);
    glutDisplayFunc(selection_display);
    add_vehicle_entry("Objets/moto.ogl", VEHICLE_MOTORBIKE);
    add_vehicle_entry("Objets/formula1.ogl", VEHICLE_FORMULA1);
    glutMainLoop();
    std::exit(0);  // freeglut returns here only when told to; the program ends with its loop
}

}  // namespace korvex
