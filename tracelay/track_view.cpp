// The window's fixed GL state, the per-frame scene and the projection.
#include "tracelay/track_view.h"

#include "common/circuit_drawing.h"
#include "common/compiled_objects.h"
#include "tracelay/circuit_io.h"
#include "tracelay/track_model.h"
#include "tracelay/view_state.h"

#include <GL/freeglut.h>

#include <algorithm>

namespace tracelay {

namespace {

const GLfloat WHITE[] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat LIGHT0_POSITION[] = {0.0f, -150.0f, 0.0f, 0.0f};
const GLfloat LIGHT1_POSITION[] = {0.0f, 0.0f, 150.0f, 0.0f};
const GLfloat ROAD_COLOUR[] = {0.3f, 0.3f, 0.3f, 1.0f};
const GLfloat BORDER_COLOUR[] = {1.0f, 1.0f, 1.0f, 1.0f};

void draw_border_vertices()
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, BORDER_COLOUR);
    glBegin(GL_QUAD_STRIP);
    for (const CircuitSection& s : track.track_sections) {
        const BorderEdge edge = border_edge(s);
        glVertex3fv(edge.left);
        glVertex3fv(edge.right);
    }
    glEnd();
}

// The border is painted without touching the depth buffer, so the road drawn next covers it
// wherever they overlap, however far away: 1 unit apart, the two soon share one depth value.
void draw_border_strip()
{
    glEnable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_FALSE);
    draw_border_vertices();
    glDepthMask(GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Then the border's depth, with colours left alone, so that objects behind it stay hidden.
void draw_border_depth()
{
    glEnable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    draw_border_vertices();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void vertex_as_float(const Vertex3d& v)
{
    glVertex3f(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

void draw_road_strip()
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, ROAD_COLOUR);
    glBegin(GL_QUAD_STRIP);
    for (const CircuitSection& s : track.track_sections) {
        const SectionVertices v = road_edge(s);
        vertex_as_float(v.left);
        vertex_as_float(v.right);
    }
    glEnd();
}

}  // namespace

void init_gl_state()
{
    glClearDepth(1.0);
    glClearColor(0.8f, 0.8f, 1.0f, 0.0f);
    glColor3f(1.0f, 1.0f, 1.0f);

    // Set while the modelview is the identity, so both are directional lights fixed to the
    // eye: light 0 from below, light 1 from the viewer.
    glLightfv(GL_LIGHT0, GL_DIFFUSE, WHITE);
    glLightfv(GL_LIGHT0, GL_POSITION, LIGHT0_POSITION);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, WHITE);
    glLightfv(GL_LIGHT1, GL_POSITION, LIGHT1_POSITION);

    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);

    // Takes effect only where the border strip enables GL_POLYGON_OFFSET_FILL. The border
    // lies just 1 unit under the road, so it is pushed away from the eye: pulled toward it,
    // it would cover the road in every oblique view, where the depth slope term outweighs
    // that 1 unit.
    glPolygonOffset(BORDER_OFFSET_FACTOR, BORDER_OFFSET_UNITS);
}

void draw_track()
{
    if (track.track_sections.empty()) return;
    draw_border_strip();
    draw_road_strip();
    draw_border_depth();
}

void render_scene()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -view_state.view_distance);
    glRotatef(view_state.view_tilt, 1.0f, 0.0f, 0.0f);
    glTranslated(view_state.pan_x, 0.0, view_state.pan_z);

    draw_track();

    // Objects wholly out of view are not sent, unless one of them takes what was drawn
    // before it.
    const bool cull = std::all_of(track.placed_objects.begin(), track.placed_objects.end(),
                                  [](const PlacedObject& o) {
                                      const ObjectCulling* c = object_culling(o.display_list);
                                      return o.display_list == NO_LIST || (c && c->cullable);
                                  });
    const ViewPlanes view = cull ? current_view_planes() : ViewPlanes{};
    ObjectBatch batch;
    for (const PlacedObject& object : track.placed_objects) {
        if (object.display_list == NO_LIST) continue;  // its file was not found: nothing to draw
        const ObjectCulling* known = object_culling(object.display_list);
        const ObjectPlacement where = placement_of(object);
        if (view.valid) {
            const BoundingSphere sphere = placed_sphere(known->bounds, where);
            if (sphere_outside(view, sphere)) continue;
            // The sphere of a long object reaches far beyond it: its box is tested too.
            if (known->object && box_outside(view, known->object->box, where)) continue;
        }
        glPushMatrix();
        apply_object_placement(where);
        // The object under edit is the only wire frame.
        const bool selected = &object == track.selected_object;
        if (selected) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        // Its list calls the compiled object's and nothing else.
        if (known && known->object) {
            batch.call(*known->object);
        } else {
            batch.end();
            glCallList(static_cast<GLuint>(object.display_list));
        }
        if (selected) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glPopMatrix();
    }
    batch.end();

    glPopMatrix();
    glFlush();
}

void draw_scene()
{
    render_scene();
    glutSwapBuffers();
}

void ease_tilt()
{
    step_tilt();
    glutPostRedisplay();
}

void reshape_view(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The frustum ignores the window's shape: a wide window stretches the picture.
    glFrustum(-1.0, 1.0, -1.0, 1.0, NEAR_PLANE, FAR_PLANE);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace tracelay
