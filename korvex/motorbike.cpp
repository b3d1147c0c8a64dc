// The motorbike's drawing, models and hooks: frame, exhausts, wheels, bars and rider.
#include "korvex/motorbike.h"

#include "common/object_file.h"

#include "korvex/vehicle_gl.h"

#include <GL/freeglut.h>

#include <cmath>

namespace korvex {

namespace {

constexpr float MOTO_EYE_HEIGHT = 8.5f;

Quadric body_quadric;
Quadric rear_wheel_quadric;
Quadric front_wheel_quadric;
Quadric front_assembly_quadric;

// One piece of an exhaust pipe, placed relative to the piece before it.
struct PipePiece {
    float angle, ax, ay;  // rotation about (ax, ay, 0)
    float tx, ty, tz;     // then this translation
    float base, top, height;
    int slices;
};

// From the silencer forward; piece 6 is mirrored for the right-hand pipe.
constexpr PipePiece PIPE_PIECES[] = {
    {-25, 1, 0, 0, -0.25f, -2.5f, 0.5f, 1.6f, 3.1f, 20},  // cone joining pipe and silencer
    {-23, 1, 0, 0, 0, -8, 0.5f, 0.5f, 9, 10},
    {30, 1, 0, 0, 0, -0.8f, 0.5f, 0.5f, 1, 10},
    {35, 1, 0, 0, 0, -8.8f, 0.5f, 0.5f, 9, 10},
    {40, 1, 0, 0, 0, -0.8f, 0.5f, 0.5f, 1, 10},
    {50, 1, -0.5f, 0, 0, -4.8f, 0.5f, 0.5f, 5, 10},
    {50, 1, 0, 0, 0.1f, -1.3f, 0.5f, 0.5f, 1.5f, 10},
};
constexpr int MIRRORED_PIECE = 5;

void draw_exhaust(GLUquadric* q, bool right)
{
    set_material(GL_FRONT_AND_BACK, GL_DIFFUSE, 0.7f, 0.7f, 0.7f);
    if (right) {
        glTranslatef(5.0f, -8.0f, -3.5f);
        glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
        glRotatef(-90.0f, 0.0f, 1.0f, 0.2f);
    } else {
        glTranslatef(5.0f, -8.0f, 3.5f);
        glRotatef(90.0f, 0.0f, 1.0f, 0.2f);
    }
    gluCylinder(q, 1.5, 1.5, 10, 20, 1);  // silencer
    for (int i = 0; i < static_cast<int>(std::size(PIPE_PIECES)); ++i) {
        const PipePiece& p = PIPE_PIECES[i];
        const float ay = right && i == MIRRORED_PIECE ? -p.ay : p.ay;
        glRotatef(p.angle, p.ax, ay, 0.0f);
        glTranslatef(p.tx, p.ty, p.tz);
        gluCylinder(q, p.base, p.top, p.height, p.slices, 1);
    }
}

// A flat disc of radius `radius` in the plane z = `z`.
void hub_cap(float radius, float z)
{
    glBegin(GL_POLYGON);
    for (float t = 0.0f; t < 6.28; t += 0.2f)
        glVertex3f(radius * std::cos(t), radius * std::sin(t), z);
    glEnd();
}

struct AxleShape {
    float offset, length;
};

// What the two wheels share; they differ in their axle and their hub caps.
void draw_wheel(GLUquadric* q, float r, float w, AxleShape axle, bool front)
{
    glPushMatrix();
    set_rubber_material();
    // The inner radius comes out negative for both wheels; the torus is drawn with it as is.
    glutSolidTorus(r - w, r, 10, 20);

    set_material(GL_FRONT, GL_AMBIENT, 0.7375f, 0.7f, 0.8625f);
    set_material(GL_FRONT, GL_DIFFUSE, 1.0f, 1.0f, 1.0f);
    set_material(GL_FRONT, GL_SPECULAR, 0.0f, 0.0f, 0.0f);
    glMaterialf(GL_FRONT, GL_SHININESS, 3.6f);
    glutSolidTorus(-1.0, r - 1.0f, 10, 30);  // rim

    glPushMatrix();
    glTranslatef(0.0f, 0.0f, axle.offset);
    gluCylinder(q, 1.2, 1.2, axle.length, 10, 1);
    glPopMatrix();

    set_material(GL_FRONT_AND_BACK, GL_DIFFUSE, 1.0f, 1.0f, 0.5f);
    if (front) {
        hub_cap(r / 2.0f, 1.0f);
        hub_cap(r / 2.0f, -1.0f);
    } else {
        hub_cap(r / 3.0f, 1.0f);
    }

    set_material(GL_FRONT, GL_AMBIENT, 0.05f, 0.05f, 0.05f);
    set_material(GL_FRONT, GL_DIFFUSE, 0.5f, 0.5f, 0.5f);
    set_material(GL_FRONT, GL_SPECULAR, 0.7f, 0.7f, 0.7f);
    glMaterialf(GL_FRONT, GL_SHININESS, 10.0f);
    for (float t = 0.0f; t < 6.28; t += 2.1f)
        draw_rod(0, 0, r * std::cos(t), r * std::sin(t), 0, w / 10.0f);
    glPopMatrix();
}

// A half of the handlebar or a grip: a cylinder at the steering head's height, turned
// about the upright.
struct BarPiece {
    float x, z, sweep;
    double radius, length;
    int slices;
};

void bar_piece(GLUquadric* q, const BarPiece& p)
{
    glPushMatrix();
    glTranslatef(p.x, 20.0f, p.z);
    glRotatef(p.sweep, 0.0f, 1.0f, 0.0f);
    gluCylinder(q, p.radius, p.radius, p.length, p.slices, 1);
    glPopMatrix();
}

float wheel_turn() { return vehicle_state.distance * MOTO_WHEEL_DEGREES_PER_UNIT; }

}  // namespace

void motorbike_install(VehicleHooks& hooks)
{
    hooks.draw = moto_draw;
    hooks.special_key = moto_special_key;
    hooks.key = moto_key;
    hooks.step = moto_step;
    hooks.load_models = moto_load_models;
    hooks.eye_height = MOTO_EYE_HEIGHT;
    hooks.is_formula1 = false;
}

void moto_draw(ViewMode view_mode)
{
    glPushMatrix();
    glScalef(0.5f, 0.5f, 0.5f);
    glTranslatef(0.0f, 20.0f, 0.0f);
    // The rider goes first; on board the eye is in the rider's head.
    if (view_mode != VIEW_ONBOARD) moto_draw_pilot();
    moto_draw_body();
    glPopMatrix();
}

void moto_draw_pilot()
{
    glPushMatrix();
    glRotatef(2.0f, 0.0f, -1.0f, 1.0f);
    glScalef(1.3f, 1.3f, 1.3f);
    glCallList(static_cast<GLuint>(moto_state.moto_pilot_list));
    glPopMatrix();
}

void moto_draw_body()
{
    GLUquadric* q = ensure_quadric(body_quadric);
    if (!q) return;
    glPushMatrix();
    glRotatef(3.0f, 0.0f, 0.0f, 1.0f);  // the bike sits nose-down, the rider does not

    for (const bool right : {false, true}) {
        glPushMatrix();
        draw_exhaust(q, right);
        glPopMatrix();
    }

    glPushMatrix();
    glTranslatef(12.0f, -13.0f, 0.0f);
    glRotatef(wheel_turn(), 0.0f, 0.0f, 1.0f);
    moto_draw_rear_wheel(6.5f, 8.2f);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(-17.5f, -12.0f, 0.0f);
    glRotatef(vehicle_state.steer_angle, 0.0f, 1.0f, 0.0f);
    glTranslatef(-6.5f, 0.0f, 0.0f);
    moto_draw_front_assembly();
    glPopMatrix();

    glCallList(static_cast<GLuint>(moto_state.moto_body_list));
    glPopMatrix();
}

void moto_draw_rear_wheel(float r, float w)
{
    GLUquadric* q = ensure_quadric(rear_wheel_quadric);
    if (!q) return;
    draw_wheel(q, r, w, {-1.5f, 2.0f}, false);
}

void moto_draw_front_wheel(float r, float w)
{
    GLUquadric* q = ensure_quadric(front_wheel_quadric);
    if (!q) return;
    draw_wheel(q, r, w, {-0.9f, 1.8f}, true);
}

void moto_draw_front_assembly()
{
    GLUquadric* q = ensure_quadric(front_assembly_quadric);
    if (!q) return;

    glPushMatrix();
    glRotatef(wheel_turn(), 0.0f, 0.0f, 1.0f);
    moto_draw_front_wheel(6.0f, 7.4f);
    glPopMatrix();

    // Fork legs from the axle up to the steering head, one each side.
    draw_rod(0, 0, 8, 19, 1.6, 0.5);
    draw_rod(0, 0, 8, 19, -1.6, 0.5);

    // The handlebar keeps the spoke material the wheel left in force.
    bar_piece(q, {7.0f, 0.5f, 20.0f, 0.5, 7, 10});
    bar_piece(q, {9.5f, -7.0f, -20.0f, 0.5, 7, 10});

    set_rubber_material();
    bar_piece(q, {8.15f, 3.6f, 20.0f, 0.65, 3, 5});  // grips
    bar_piece(q, {9.32f, -6.5f, -20.0f, 0.65, 3, 5});
}

void moto_load_models(bool with_textures)
{
    delete_list(moto_state.moto_body_list);
    delete_list(moto_state.moto_pilot_list);
    moto_state.moto_body_list = load_object("Objets/moto.ogl", with_textures, true);
    moto_state.moto_pilot_list = load_object("Objets/pilote.ogl", with_textures, true);
}

}  // namespace korvex
