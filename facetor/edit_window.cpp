// The edit window's GL state and frame: axes, polygons in colour or texture, markers.
#include "facetor/edit_window.h"

#include "facetor/view_state.h"

#include "common/object_file.h"
#include "common/sgi_image.h"
#include "common/texture_state.h"

#include <GL/freeglut.h>

namespace facetor {

void set_diffuse(const ColourEntry& colour)
{
    const GLfloat rgba[4] = {colour.r, colour.g, colour.b, colour.a};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, rgba);
}

void send_point(const PolygonPoint& point) { glVertex3i(point.x, point.z, point.y); }

bool drawn_textured(const Polygon& polygon)
{
    if (!view_state.show_textures || polygon.texture < 0 || !has_tex_coords(polygon.count()))
        return false;
    // An index with no loaded pixels behind it is drawn in colour rather than read as a texture.
    return polygon.texture < object_model.texture_count &&
           object_model.texture_table[static_cast<std::size_t>(polygon.texture)].pixels != nullptr;
}

void apply_render_flags()
{
    glPolygonMode(GL_FRONT_AND_BACK, view_state.wireframe ? GL_LINE : GL_FILL);
    if (view_state.cull_back_faces) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    glShadeModel(view_state.smooth_shading ? GL_SMOOTH : GL_FLAT);
    if (view_state.blending) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
}

void setup_front_and_back_lights()
{
    const GLfloat white[4] = {1, 1, 1, 1};
    const GLfloat front[4] = {0, 0, 1000, 1};
    const GLfloat back[4] = {0, 0, -1000, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_POSITION, front);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT1, GL_POSITION, back);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
}

void setup_edit_gl()
{
    glClearColor(0.8f, 0.8f, 1.0f, 0.0f);
    glClearDepth(1.0);
    glShadeModel(GL_FLAT);
    setup_front_and_back_lights();

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setup_texture_state();
    apply_render_flags();
}

void draw_axes(const ColourEntry& colour)
{
    set_diffuse(colour);
    const float h = AXIS_HALF_LENGTH;
    glBegin(GL_LINES);
    glVertex3f(-h, 0, 0);
    glVertex3f(h, 0, 0);
    glVertex3f(0, -h, 0);
    glVertex3f(0, h, 0);
    glVertex3f(0, 0, -h);
    glVertex3f(0, 0, h);
    glEnd();
}

namespace {

// `uploaded` is the texture index whose image the current texture holds in this frame, -1
// for none: a 256 x 256 upload per textured polygon would dominate the frame.
void draw_textured_polygon(const Polygon& polygon, int& uploaded)
{
    glEnable(GL_TEXTURE_2D);
    if (polygon.texture != uploaded) {
        const TextureEntry& texture =
            object_model.texture_table[static_cast<std::size_t>(polygon.texture)];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, TEXTURE_SIZE, TEXTURE_SIZE, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.pixels.get());
        uploaded = polygon.texture;
    }
    // No colour of its own: in GL_DECAL mode only transparent texels show what is current.
    // But the fragment's alpha is the material's too, so a translucent colour left by the
    // polygon before would make this one see-through: the current colour is kept, opaque.
    GLfloat diffuse[4] = {};
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    if (diffuse[3] != 1.0f) {
        diffuse[3] = 1.0f;
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    }
    glBegin(GL_POLYGON);
    for (int i = 0; i < polygon.count(); ++i) {
        const TexCoord st = polygon_tex_coord(polygon.count(), i);
        glTexCoord2d(st.s, st.t);
        send_point(polygon.points[static_cast<std::size_t>(i)]);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void draw_coloured_polygon(const Polygon& polygon)
{
    set_diffuse(object_model.colour_table[static_cast<std::size_t>(polygon.colour)]);
    glBegin(GL_POLYGON);
    for (const PolygonPoint& point : polygon.points) send_point(point);
    glEnd();
}

}  // namespace

void draw_object()
{
    glPushMatrix();
    int uploaded = -1;
    for (const Polygon& polygon : object_model.polygon_list) {
        if (drawn_textured(polygon)) draw_textured_polygon(polygon, uploaded);
        else draw_coloured_polygon(polygon);
    }
    glPopMatrix();
}

void draw_outline(const Polygon* polygon, const ColourEntry& colour)
{
    if (!polygon || polygon->points.empty()) return;
    set_diffuse(colour);
    glBegin(GL_LINE_STRIP);
    for (const PolygonPoint& point : polygon->points) send_point(point);
    send_point(polygon->points.front());
    glEnd();
}

void draw_point_marker(const Polygon* polygon, int index, const ColourEntry& colour)
{
    if (!polygon || index < 0 || index >= polygon->count()) return;
    const PolygonPoint& point = polygon->points[static_cast<std::size_t>(index)];
    glPushMatrix();
    glTranslatef(static_cast<float>(point.x), static_cast<float>(point.z),
                 static_cast<float>(point.y));
    set_diffuse(colour);
    glutSolidSphere(MARKER_RADIUS, MARKER_SLICES, MARKER_STACKS);
    glPopMatrix();
}

void draw_edit_scene()
{
    glPushMatrix();
    glTranslatef(0, 0, -view_state.view_distance);
    glRotatef(view_state.view_angle_y, 1, 1, 0);
    glRotatef(view_state.view_angle_x, 0, 1, 0);

    if (view_state.show_axes) draw_axes(MARKER_COLOUR);
    draw_object();
    if (object_model.selected_polygon) {
        // The selection's markers stay visible through the object.
        glDisable(GL_DEPTH_TEST);
        draw_outline(object_model.selected_polygon, MARKER_COLOUR);
        if (object_model.selected_point != -1)
            draw_point_marker(object_model.selected_polygon, object_model.selected_point,
                              MARKER_COLOUR);
        glEnable(GL_DEPTH_TEST);
    }

    glPopMatrix();
}

void display_edit_window()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_edit_scene();
    glFlush();
    glutSwapBuffers();
}

}  // namespace facetor
