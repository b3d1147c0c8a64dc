// The driving screen: its three views, its idle step and the hand-over into it.
#include "korvex/driving_screen.h"

#include "korvex/app_state.h"
#include "korvex/camera.h"
#include "korvex/circuit_scene.h"
#include "korvex/control_clock.h"
#include "korvex/dashboard.h"
#include "korvex/driven_circuit.h"
#include "korvex/engine_sound.h"
#include "korvex/ghost_view.h"
#include "korvex/render_menu.h"
#include "korvex/selection_screen.h"
#include "korvex/time_trial.h"
#include "korvex/world_folders.h"

#include <GL/freeglut.h>

#include <cstdlib>

namespace korvex {

DrivingScreen driving_screen;

namespace {

// GLUT's time counts whole milliseconds: a fast frame would step by 0.
IdleClock idle_clock;

// The chase view of the car stands back this much further than the motorbike's.
constexpr float FORMULA1_CHASE_BACK = 20.0f;

void draw_vehicle(ViewMode mode)
{
    if (vehicle_hooks.draw) vehicle_hooks.draw(mode);
}

// The pitch turns about (1, 1, 0), not (1, 0, 0), in every transform but the on-board
// world's: that tilt is the views' own look, which players know, not a slip to straighten.
void rotate_pitch_yaw()
{
    glRotatef(camera.camera_pitch, 1.0f, 1.0f, 0.0f);
    glRotatef(camera.camera_yaw, 0.0f, 1.0f, 0.0f);
}

// The ghost comes last in each view, over the vehicle as well as the circuit, in the world's
// frame of that view.
void draw_fixed_view(const VehicleState& v)
{
    rotate_pitch_yaw();
    draw_circuit();
    glPushMatrix();
    glTranslatef(-v.x, -v.y, -v.z);
    glRotatef(v.heading, 0.0f, -1.0f, 0.0f);
    glRotatef(v.lean, 1.0f, 0.0f, 0.0f);
    draw_vehicle(VIEW_FIXED);
    glPopMatrix();
    draw_ghost(VIEW_FIXED);
}

void chase_world_frame(const VehicleState& v)
{
    glTranslatef(0.0f, 0.0f, -app_state.camera_distance);
    rotate_pitch_yaw();
    glRotatef(v.heading, 0.0f, 1.0f, 0.0f);
    glTranslatef(v.x, v.y, v.z);
}

void draw_chase_view(const VehicleState& v)
{
    const float eye = vehicle_hooks.eye_height;
    if (vehicle_hooks.is_formula1) glTranslatef(0.0f, -2.0f * eye, -FORMULA1_CHASE_BACK);

    glPushMatrix();
    chase_world_frame(v);
    draw_circuit();
    glPopMatrix();

    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -app_state.camera_distance);
    rotate_pitch_yaw();
    glRotatef(v.lean, 1.0f, 0.0f, 0.0f);
    draw_vehicle(VIEW_CHASE);
    glPopMatrix();

    glPushMatrix();
    chase_world_frame(v);
    draw_ghost(VIEW_CHASE);
    glPopMatrix();
}

void onboard_world_frame(const VehicleState& v)
{
    glRotatef(camera.camera_pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(camera.camera_yaw, 0.0f, 1.0f, 0.0f);
    glRotatef(v.lean, -1.0f, 0.0f, 0.0f);
    glRotatef(v.heading, 0.0f, 1.0f, 0.0f);
    glTranslatef(v.x, v.y, v.z);
}

void draw_onboard_view(const VehicleState& v)
{
    glPushMatrix();
    onboard_world_frame(v);
    draw_circuit();
    glPopMatrix();

    // The vehicle stays upright in the picture while the world tilts.
    glPushMatrix();
    if (!vehicle_hooks.is_formula1) glTranslatef(0.0f, -vehicle_hooks.eye_height, 0.0f);
    rotate_pitch_yaw();
    draw_vehicle(VIEW_ONBOARD);
    glPopMatrix();

    glPushMatrix();
    onboard_world_frame(v);
    draw_ghost(VIEW_ONBOARD);
    glPopMatrix();
}

}  // namespace

void start_driving(VehicleKind kind)
{
    if (kind == VEHICLE_FORMULA1) formula1_install(vehicle_hooks);
    else motorbike_install(vehicle_hooks);
    vehicle_hooks.load_models(render_options.vehicle_textures);
    start_circuit();  // circuit_list, the vehicle's start on it, laps, file watch
    init_texture_state();
    start_engine_sound(kind);
}

void enter_driving(VehicleKind kind)
{
    glutSpecialFunc(drive_special);
    glutKeyboardFunc(drive_keyboard);
    glutMouseFunc(drive_mouse);
    glutMotionFunc(drive_motion);
    glutIdleFunc(drive_idle);
    glutDisplayFunc(drive_display);
    create_render_menu();
    start_driving(kind);
}

void draw_circuit()
{
    glPushMatrix();
    // 0 (no circuit file) and -1 (none built) name no list; calling 0 would raise a GL error
    // every frame while drawing nothing.
    // Only the placed objects in view are sent.
    draw_circuit_scene(driving_screen.circuit_list);
    glPopMatrix();
}

void draw_driving_frame()
{
    const VehicleState& v = vehicle_state;
    glPushMatrix();
    glTranslatef(0.0f, -vehicle_hooks.eye_height, 0.0f);
    switch (camera.view_mode) {
    case VIEW_FIXED: draw_fixed_view(v); break;
    case VIEW_CHASE: draw_chase_view(v); break;
    case VIEW_ONBOARD: draw_onboard_view(v); break;
    }
    glPopMatrix();
}

void drive_advance(int t_ms, double elapsed_ms)
{
    const float dt = static_cast<float>(elapsed_ms / 1000.0);
    if (vehicle_hooks.step) vehicle_hooks.step(dt);
    step_engine_sound(dt);
    follow_circuit(elapsed_ms);
    ease_camera(elapsed_ms);
    app_state.last_tick_ms = t_ms;
}

void drive_display()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_driving_frame();
    if (time_trial.dashboard_shown) draw_dashboard();
    glFlush();
    glutSwapBuffers();
}

void drive_idle()
{
    const int t_ms = glutGet(GLUT_ELAPSED_TIME);
    drive_advance(t_ms, idle_clock_elapsed_ms(idle_clock, std::chrono::steady_clock::now(),
                                              t_ms - app_state.last_tick_ms));
    glutPostRedisplay();
}

void drive_keyboard(unsigned char key, int x, int y)
{
    if (drive_handle_key(key, x, y) == DriveAction::QUIT) std::exit(0);
}

}  // namespace korvex
