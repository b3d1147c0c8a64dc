// Building the circuit's display list: ground, road, kerbs and the placed objects.
#include "korvex/circuit_scene.h"

#include "common/compiled_objects.h"
#include "korvex/render_menu.h"

#include <GL/gl.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <map>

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

struct Placement {
    double x, y, z, direction;
    float scale;
    const CompiledObject* object;
    BoundingSphere sphere;  // in the scene's coordinates
};

struct BuiltScene {
    int static_list = 0;  // ground, kerbs and road
    ObjectLibrary library;
    std::vector<Placement> placements;
    bool culls = true;
    // What the whole list leaves as the diffuse material and the texture coordinate, put
    // back after a frame that skipped objects.
    std::array<float, 4> last_colour{KERB_DIFFUSE[0], KERB_DIFFUSE[1], KERB_DIFFUSE[2],
                                     KERB_DIFFUSE[3]};
    bool sets_tex_coord = false;
    std::array<double, 2> last_tex_coord{0, 0};
};

// The scenery's images, kept from one build to the next: the texture switch and every live
// reload find them defined already.
ImageTextures scenery_images;

// Scenes by the number of their list.
std::map<int, BuiltScene>& scenes()
{
    static std::map<int, BuiltScene> built;
    return built;
}

void place(const Placement& p, ObjectBatch& batch)
{
    glPushMatrix();
    glTranslated(p.x, p.y, p.z);
    glRotated(p.direction, 0.0, 1.0, 0.0);
    glScalef(p.scale, p.scale, p.scale);
    batch.call(*p.object);
    glPopMatrix();
}

Placement placement_of(const CircuitObject& o, const CompiledObject* object)
{
    // 64-bit, so that a y near the bottom of the int range cannot wrap.
    const std::int64_t y = std::int64_t{o.position.y} - OBJECT_DROP;
    Placement p{static_cast<double>(o.position.x),
                static_cast<double>(y),
                static_cast<double>(o.position.z),
                static_cast<double>(o.direction),
                o.scale,
                object,
                {}};
    p.sphere = placed_sphere(object->bounds, p.x, p.y, p.z, p.direction, o.scale);
    return p;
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
    return build_circuit_scene(circuit.sections, circuit.sections, circuit.objects);
}

int build_circuit_scene(const std::vector<CircuitSection>& road,
                        const std::vector<CircuitSection>& kerbs,
                        const std::vector<CircuitObject>& objects)
{
    BuiltScene scene;
    scene.library = ObjectLibrary(&scenery_images);
    // Every object file once, before any list of the scene is opened: compiling one makes
    // lists and texture objects of its own.
    for (const CircuitObject& o : objects) {
        const CompiledObject* object =
            scene.library.compile(o.file_name, render_options.scenery_textures);
        if (!object) continue;  // the loader has said why; the object is left out
        scene.placements.push_back(placement_of(o, object));
        scene.culls = scene.culls && object->self_contained;
        if (object->sets_colour) scene.last_colour = object->last_colour;
        if (object->sets_tex_coord) {
            scene.sets_tex_coord = true;
            scene.last_tex_coord = object->last_tex_coord;
        }
    }

    scene.static_list = static_cast<int>(glGenLists(1));
    glNewList(static_cast<GLuint>(scene.static_list), GL_COMPILE);
    glPushMatrix();
    draw_ground();
    draw_kerbs(kerbs);
    draw_road(road);
    draw_kerb_depth(kerbs);
    glPopMatrix();
    glEndList();

    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glCallList(static_cast<GLuint>(scene.static_list));
    ObjectBatch batch;
    for (const Placement& p : scene.placements) place(p, batch);
    batch.end();
    glEndList();
    scenes()[static_cast<int>(list)] = std::move(scene);
    return static_cast<int>(list);
}

int draw_circuit_scene(int list)
{
    if (list <= 0) return 0;
    const auto it = scenes().find(list);
    if (it == scenes().end()) {
        glCallList(static_cast<GLuint>(list));
        return 0;
    }
    const BuiltScene& scene = it->second;
    const ViewPlanes view = current_view_planes();
    if (!scene.culls || !view.valid) {
        glCallList(static_cast<GLuint>(list));
        return static_cast<int>(scene.placements.size());
    }
    glCallList(static_cast<GLuint>(scene.static_list));
    int sent = 0;
    ObjectBatch batch;
    for (const Placement& p : scene.placements) {
        // An object that draws nothing still sets its material: the end puts that back.
        if (p.sphere.radius < 0 || sphere_outside(view, p.sphere)) continue;
        // The sphere of a long object reaches far beyond it: its box is tested too.
        if (box_outside(view, p.object->box, p.x, p.y, p.z, p.direction, p.scale)) continue;
        place(p, batch);
        ++sent;
    }
    batch.end();
    if (sent == static_cast<int>(scene.placements.size())) return sent;
    // Left as the whole list leaves them, for whatever is drawn next.
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, scene.last_colour.data());
    if (scene.sets_tex_coord) glTexCoord2d(scene.last_tex_coord[0], scene.last_tex_coord[1]);
    return sent;
}

void delete_circuit_scene(int list)
{
    if (list <= 0) return;
    const auto it = scenes().find(list);
    if (it != scenes().end()) {
        glDeleteLists(static_cast<GLuint>(it->second.static_list), 1);
        scenes().erase(it);  // the library deletes the object lists and textures
    }
    glDeleteLists(static_cast<GLuint>(list), 1);
}

bool circuit_scene_culls(int list)
{
    const auto it = scenes().find(list);
    return it != scenes().end() && it->second.culls;
}

}  // namespace korvex
