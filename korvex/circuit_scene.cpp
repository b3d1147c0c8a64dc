// Building the circuit's display list: ground, road, kerbs and the placed objects.
#include "korvex/circuit_scene.h"

#include "common/circuit_drawing.h"
#include "common/compiled_objects.h"
#include "korvex/render_menu.h"

#include <GL/gl.h>

#include <map>

namespace korvex {

namespace {

constexpr GLfloat GROUND_DIFFUSE[4] = {0.0f, 0.7f, 0.0f, 1.0f};

// The third corner's x is -10000, not -20000: the ground has always been this shape,
// not a square, and circuits are laid out on it.
constexpr GLfloat GROUND_CORNERS[4][2] = {
    {20000.0f, 20000.0f}, {-20000.0f, 20000.0f}, {-10000.0f, -20000.0f}, {20000.0f, -20000.0f}};

void draw_ground()
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, GROUND_DIFFUSE);
    glBegin(GL_POLYGON);
    for (const auto& corner : GROUND_CORNERS) glVertex3f(corner[0], GROUND_Y, corner[1]);
    glEnd();
}

struct Placement {
    ObjectPlacement where;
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
    apply_object_placement(p.where);
    batch.call(*p.object);
    glPopMatrix();
}

Placement placement_of(const CircuitObject& o, const CompiledObject* object)
{
    const ObjectPlacement where = object_placement(o);
    return {where, object, placed_sphere(object->bounds, where)};
}

}  // namespace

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
    draw_circuit_track(road, kerbs);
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
        if (box_outside(view, p.object->box, p.where)) continue;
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
