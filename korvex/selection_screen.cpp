// The selection screen's entries and drawing, and its GLUT callbacks.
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

namespace {

// Entry i stands at x = ENTRY_X0 + ENTRY_STEP_X * i, the head of the list leftmost.
constexpr float ENTRY_X0 = -30.0f;
constexpr float ENTRY_STEP_X = 60.0f;
constexpr float ENTRY_Y = 30.0f;
constexpr float ENTRY_Z = -180.0f;
constexpr float TURNTABLE_LEAN = 20.0f;  // the turntable's axis leans toward the viewer
constexpr float VEHICLE_TIP = 5.0f;      // and the vehicle is tipped a little more on it

}  // namespace

bool add_vehicle_entry(const std::string& path, VehicleKind kind)
{
    const int list = load_object(path, true, true);
    if (list == -1) return false;
    selection_screen.vehicle_list.push_front(VehicleEntry{list, 0.0f, kind});
    selection_screen.current_vehicle = &selection_screen.vehicle_list.front();
    return true;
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
