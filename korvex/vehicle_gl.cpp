// Quadrics kept for the whole run, materials and the rod both vehicles draw with.
#include "korvex/vehicle_gl.h"

#include "korvex/vehicle.h"

#include "common/compiled_objects.h"

#include <cmath>
#include <numbers>

namespace korvex {

GLUquadric* ensure_quadric(Quadric& quadric)
{
    if (!quadric) quadric.reset(gluNewQuadric());
    return quadric.get();
}

void set_material(GLenum face, GLenum parameter, float r, float g, float b)
{
    const GLfloat colour[4] = {r, g, b, 1.0f};
    glMaterialfv(face, parameter, colour);
}

void set_rubber_material()
{
    set_material(GL_FRONT, GL_AMBIENT, 0.05375f, 0.05f, 0.06625f);
    set_material(GL_FRONT_AND_BACK, GL_DIFFUSE, 0.2f, 0.2f, 0.2f);
    set_material(GL_FRONT, GL_SPECULAR, 0.332741f, 0.328634f, 0.346435f);
    glMaterialf(GL_FRONT, GL_SHININESS, 38.4f);
}

void delete_list(int& list)
{
    // With its texture objects: the lists come from load_object.
    if (list != -1) unload_object(list);
    list = -1;
}

void draw_rod(double x1, double y1, double x2, double y2, double z, double radius)
{
    static Quadric quadric;
    const double angle = std::atan2(y2 - y1, x2 - x1) * 180.0 / std::numbers::pi;
    const double length = std::hypot(x2 - x1, y2 - y1);
    GLUquadric* q = ensure_quadric(quadric);
    if (!q) return;
    glPushMatrix();
    // The cylinder's axis (+z) is turned onto the direction from the second point to the first.
    glTranslated(x2, y2, z);
    glRotated(90.0 - angle, 0.0, 0.0, -1.0);
    glRotated(90.0, 1.0, 0.0, 0.0);
    gluQuadricDrawStyle(q, GLU_FILL);
    gluQuadricNormals(q, GLU_SMOOTH);
    gluCylinder(q, radius, radius, length, 10, 1);
    glPopMatrix();
}

}  // namespace korvex
