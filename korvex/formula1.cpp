// The Formula 1 car's drawing, models and hooks: body, driver and wheels.
#include "korvex/formula1.h"

#include "common/object_file.h"

#include "korvex/vehicle_gl.h"

#include <GL/freeglut.h>

#include <cmath>

namespace korvex {

// Draws the car from two display lists, the body and the driver, plus wheels and rods built from
// GL calls on each draw. formula1_install publishes the functions through the VehicleHooks table,
// and the load hook has to store list numbers in formula1_state before the draw hook has a body to
// show. The steering angle is read from vehicle_state at draw time, so it is never baked into a
// list. Each drawing routine pushes and pops the matrix, so none of its transforms reach the
// caller. The assertion stops the build if the ARROW constants drift from GLUT's key codes.
static_assert(ARROW_LEFT == GLUT_KEY_LEFT && ARROW_UP == GLUT_KEY_UP &&
              ARROW_RIGHT == GLUT_KEY_RIGHT && ARROW_DOWN == GLUT_KEY_DOWN);

namespace {

constexpr float F1_EYE_HEIGHT = 9.0f;
constexpr float WHEEL_CENTRE_HEIGHT = 3.0f;

struct RodPlacement {
    float z, a, b;  // offset along the axle, then turns about x and about z
};
constexpr RodPlacement FRONT_RODS[] = {{4, -90, 15}, {4, -90, -15}, {-4, 90, -15}, {-4, 90, 15}};
constexpr float REAR_ROD_TURNS[] = {90, -90};

}  // namespace

void formula1_install(VehicleHooks& hooks)
{
    hooks.draw = formula1_draw;
    hooks.special_key = formula1_special_key;
    hooks.key = formula1_key;
    hooks.step = formula1_step;
    hooks.load_models = formula1_load_models;
    hooks.eye_height = F1_EYE_HEIGHT;
    hooks.is_formula1 = true;
}

void formula1_draw(ViewMode view_mode)
{
    glPushMatrix();
    formula1_draw_body();
    // On board the eye is inside the driver's head.
    if (view_mode != VIEW_ONBOARD) formula1_draw_pilot();
    glPopMatrix();
}

void formula1_draw_body()
{
    glPushMatrix();
    // With no model loaded the -1 becomes the largest GLuint, and GL ignores a call to a list that
    // does not exist, so the wheels and rods still appear.
    glCallList(static_cast<GLuint>(formula1_state.formula1_body_list));
    for (const float z : {-5.0f, 5.0f}) {
        glPushMatrix();
        glTranslatef(-15.0f, 0.0f, z);
        // Turning after the translation pivots the wheel about its own vertical axis; the other
        // order would swing it round the car's origin.
        glRotatef(vehicle_state.steer_angle, 0.0f, 1.0f, 0.0f);
        formula1_draw_wheel(3.0f, 3.0f);
        glPopMatrix();
    }
    for (const float z : {-7.0f, 7.0f}) {
        glPushMatrix();
        glTranslatef(20.0f, 0.0f, z);
        formula1_draw_wheel(3.0f, 5.0f);
        glPopMatrix();
    }
    for (const RodPlacement& rod : FRONT_RODS) {
        glPushMatrix();
        glTranslatef(-15.0f, WHEEL_CENTRE_HEIGHT, rod.z);
        glRotatef(rod.a, 1.0f, 0.0f, 0.0f);
        glRotatef(rod.b, 0.0f, 0.0f, 1.0f);
        draw_rod(0, 0, 0, 4, 0, 0.2);
        glPopMatrix();
    }
    for (const float a : REAR_ROD_TURNS) {
        glPushMatrix();
        glTranslatef(20.0f, WHEEL_CENTRE_HEIGHT, 0.0f);
        glRotatef(a, 1.0f, 0.0f, 0.0f);
        draw_rod(0, 0, 0, 5, 0, 0.2);
        glPopMatrix();
    }
    glPopMatrix();
}

void formula1_draw_pilot()
{
    glPushMatrix();
    // GL applies these to the model in reverse: halved, lifted by 5, then tilted. The lift is
    // tilted too, so the model's origin lands near x = 0.87, y = 4.92.
    glRotatef(-10.0f, 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, 5.0f, 0.0f);
    glScalef(0.5f, 0.5f, 0.5f);
    glCallList(static_cast<GLuint>(formula1_state.formula1_pilot_list));
    glPopMatrix();
}

void formula1_draw_wheel(float r, float w)
{
    const float hub = r / 3.0f;
    const float half = w / 2.0f;
    glPushMatrix();
    glTranslatef(0.0f, WHEEL_CENTRE_HEIGHT, 0.0f);

    // The hub cap keeps the diffuse colour last set; the angle runs a little past the full
    // turn so the disc closes.
    set_material(GL_FRONT, GL_AMBIENT, 0.7f, 0.7f, 0.7f);
    glBegin(GL_POLYGON);
    for (float t = 0.0f; t < 6.38; t += 0.1f)
        glVertex3f(hub * std::cos(t), hub * std::sin(t), 0.0f);
    glEnd();

    set_rubber_material();
    // Hub, tread, inner side, outer side: each pair in the order the strips are wound.
    const auto strip = [](float r1, float z1, float r2, float z2) {
        glBegin(GL_QUAD_STRIP);
        for (float t = 0.0f; t < 6.38; t += 0.2f) {
            const float c = std::cos(t);
            const float s = std::sin(t);
            glVertex3f(r1 * c, r1 * s, z1);
            glVertex3f(r2 * c, r2 * s, z2);
        }
        glEnd();
    };
    strip(hub, half, hub, -half);
    strip(r, half, r, -half);
    strip(r, -half, hub, -half);
    strip(r, half, hub, half);
    glPopMatrix();
}

void formula1_load_models(bool with_textures)
{
    // The old lists go first, so that loading again, with or without textures, does not leave them
    // allocated.
    delete_list(formula1_state.formula1_body_list);
    delete_list(formula1_state.formula1_pilot_list);
    formula1_state.formula1_body_list = load_object("Objets/formula1.ogl", with_textures, true);
    formula1_state.formula1_pilot_list = load_object("Objets/piloteF1.ogl", with_textures, true);
}

}  // namespace korvex
