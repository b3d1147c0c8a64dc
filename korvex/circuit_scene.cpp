// Building the circuit's display list: ground, road, kerbs and the placed objects.
#include "korvex/circuit_scene.h"

#include "common/object_file.h"
#include "korvex/render_menu.h"

#include <GL/gl.h>

#include <climits>
#include <cmath>
#include <cstdint>

namespace korvex {

namespace {

constexpr GLfloat GROUND_DIFFUSE[4] = {0.0f, 0.7f, 0.0f, 1.0f};
constexpr GLfloat ROAD_DIFFUSE[4] = {0.7f, 0.7f, 0.7f, 1.0f};
constexpr GLfloat KERB_DIFFUSE[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The third corner's x is -10000: the ground has always been this shape, and circuits are
// laid out on it.
constexpr GLfloat GROUND_CORNERS[4][2] = {
    {20000.0f, 20000.0f}, {-20000.0f, 20000.0f}, {-10000.0f, -20000.0f}, {20000.0f, -20000.0f}};

// The road's width at a section, in the ground plane. The sum of squares is taken in 32-bit
// integers and its root kept as a float, as the kerbs were always drawn; a section too wide
// for that sum (it would wrap and give a NaN root) takes the exact width instead.
float section_width(std::int64_t dx, std::int64_t dz)
{
    constexpr std::int64_t LIMIT = INT_MAX;
    if (std::llabs(dx) <= 46340 && std::llabs(dz) <= 46340) {
        const std::int64_t sum = dx * dx + dz * dz;
        if (sum <= LIMIT) return static_cast<float>(std::sqrt(static_cast<double>(sum)));
    }
    return static_cast<float>(std::hypot(static_cast<double>(dx), static_cast<double>(dz)));
}

void draw_ground()
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, GROUND_DIFFUSE);
    glBegin(GL_POLYGON);
    for (const auto& corner : GROUND_CORNERS) glVertex3f(corner[0], GROUND_Y, corner[1]);
    glEnd();
}

void draw_road(const std::vector<CircuitSection>& sections)
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, ROAD_DIFFUSE);
    glBegin(GL_QUAD_STRIP);
    for (const CircuitSection& s : sections) {
        glVertex3d(s.left.x, s.left.y - ROAD_DROP, s.left.z);
        glVertex3d(s.right.x, s.right.y - ROAD_DROP, s.right.z);
    }
    glEnd();
}

void draw_kerb_vertices(const std::vector<CircuitSection>& sections)
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, KERB_DIFFUSE);
    glBegin(GL_QUAD_STRIP);
    for (const CircuitSection& s : sections) {
        const KerbVertices k = kerb_vertices(s);
        glVertex3dv(k.left);
        glVertex3dv(k.right);
    }
    glEnd();
}

// The kerbs are painted without touching the depth buffer, so the road drawn next covers
// them wherever they overlap, however far away: 0.1 apart, the two soon share one depth.
void draw_kerbs(const std::vector<CircuitSection>& sections)
{
    glDepthMask(GL_FALSE);
    draw_kerb_vertices(sections);
    glDepthMask(GL_TRUE);
}

// Then the kerbs' depth, with colours left alone, so that what lies behind them stays hidden.
void draw_kerb_depth(const std::vector<CircuitSection>& sections)
{
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    draw_kerb_vertices(sections);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void place_objects(const std::vector<CircuitObject>& objects)
{
    // One for the whole list: an object that starts with the image the one before it ended
    // with does not define it again. Nothing else in the list defines a texture.
    ListTexture list_texture;
    for (const CircuitObject& o : objects) {
        glPushMatrix();
        // 64-bit, so that a y near the bottom of the int range cannot wrap.
        const std::int64_t y = std::int64_t{o.position.y} - OBJECT_DROP;
        glTranslated(o.position.x, static_cast<double>(y), o.position.z);
        glRotated(o.direction, 0.0, 1.0, 0.0);
        glScalef(o.scale, o.scale, o.scale);
        load_object(o.file_name, render_options.scenery_textures, list_texture);
        glPopMatrix();
    }
}

}  // namespace

KerbVertices kerb_vertices(const CircuitSection& s)
{
    const std::int64_t dx = std::int64_t{s.right.x} - s.left.x;
    const std::int64_t dz = std::int64_t{s.right.z} - s.left.z;
    const float w = section_width(dx, dz);
    // Coinciding points give no direction to widen along: the kerb pinches to the point
    // there instead of turning into infinite or NaN vertices.
    const double k = w > 0.0f ? KERB_OVERHANG / w : 0.0;
    const double y = s.left.y - KERB_DROP;
    const double ddx = static_cast<double>(dx);
    const double ddz = static_cast<double>(dz);
    return KerbVertices{{s.left.x - k * ddx, y, s.left.z - k * ddz},
                        {s.right.x + k * ddx, y, s.right.z + k * ddz}};
}

int build_circuit_scene(const std::string& path)
{
    const std::optional<Circuit> circuit = read_circuit_file(path);
    return circuit ? build_circuit_scene(*circuit) : 0;
}

int build_circuit_scene(const Circuit& circuit)
{
    // The road and the kerbs run through the same sections, read once.
    const std::vector<CircuitSection>& road = circuit.sections;
    const std::vector<CircuitSection>& kerbs = circuit.sections;
    const std::vector<CircuitObject>& objects = circuit.objects;

    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glPushMatrix();
    draw_ground();
    draw_kerbs(kerbs);
    draw_road(road);
    draw_kerb_depth(kerbs);
    place_objects(objects);
    glPopMatrix();
    glEndList();
    return static_cast<int>(list);
}

}  // namespace korvex
