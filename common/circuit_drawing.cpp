// The circuit's road, kerbs and object placement as GL commands.
#include "common/circuit_drawing.h"

#include <GL/gl.h>

namespace {

// Each section adds its left and right vertices, so n sections give n - 1 quads and a single
// section draws nothing.
void draw_road(const std::vector<CircuitSection>& sections)
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, ROAD_DIFFUSE);
    glBegin(GL_QUAD_STRIP);
    for (const CircuitSection& s : sections) {
        const SectionVertices v = road_vertices(s);
        glVertex3dv(v.left.data());
        glVertex3dv(v.right.data());
    }
    glEnd();
}

void draw_kerb_vertices(const std::vector<CircuitSection>& sections)
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, KERB_DIFFUSE);
    glBegin(GL_QUAD_STRIP);
    for (const CircuitSection& s : sections) {
        const SectionVertices v = kerb_vertices(s);
        glVertex3dv(v.left.data());
        glVertex3dv(v.right.data());
    }
    glEnd();
}

}  // namespace

void draw_circuit_track(const std::vector<CircuitSection>& road,
                        const std::vector<CircuitSection>& kerbs)
{
    glDepthMask(GL_FALSE);
    draw_kerb_vertices(kerbs);
    // Must be back on before the road, which has to write its own depth.
    glDepthMask(GL_TRUE);
    draw_road(road);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    draw_kerb_vertices(kerbs);
    // Turns every channel on rather than restoring an earlier mask.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// GL applies the last call to the vertex first: scale, turn, then translation. With scale 2,
// direction 90 and x = 10, the vertex (1, 0, 0) goes to (2, 0, 0), (0, 0, -2), then (10, 0, -2).
void apply_object_placement(const ObjectPlacement& p)
{
    glTranslated(p.x, p.y, p.z);
    glRotated(p.direction, 0.0, 1.0, 0.0);
    glScalef(p.scale, p.scale, p.scale);
}
