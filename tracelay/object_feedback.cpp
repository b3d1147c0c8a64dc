// What the placed objects draw, gathered in GL feedback for the Home key's framing.
#include "tracelay/circuit_framing.h"

#include "common/circuit_drawing.h"
#include "tracelay/track_model.h"
#include "tracelay/track_view.h"

#include <GL/gl.h>

#include <cstddef>

namespace tracelay {

namespace {

// The box read back in feedback: objects beyond it are left out of the framing, and they
// lie far beyond the far plane anyway.
constexpr double WORLD_REACH = 1048576.0;
constexpr std::size_t FIRST_BUFFER = std::size_t{1} << 16;
constexpr std::size_t LAST_BUFFER = std::size_t{1} << 24;  // some 5 million vertices

void draw_placed_objects()
{
    for (const PlacedObject& object : track.placed_objects) {
        if (object.display_list == NO_LIST) continue;  // its file was not found: nothing to draw
        glPushMatrix();
        apply_object_placement(placement_of(object));
        glCallList(static_cast<GLuint>(object.display_list));
        glPopMatrix();
    }
}

// Feedback of the objects under an orthographic box of the whole world; the vertices come
// back in window coordinates, a linear map of the world's. Empty when even the largest
// buffer overflows.
std::vector<GLfloat> capture_objects(std::size_t& used)
{
    std::vector<GLfloat> buffer;
    for (std::size_t size = FIRST_BUFFER; size <= LAST_BUFFER; size *= 2) {
        buffer.assign(size, 0.0f);
        glFeedbackBuffer(static_cast<GLsizei>(size), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw_placed_objects();
        const GLint count = glRenderMode(GL_RENDER);
        if (count >= 0) {
            used = static_cast<std::size_t>(count);
            return buffer;
        }
    }
    used = 0;
    return {};
}

}  // namespace

std::vector<WorldPoint> object_points()
{
    std::vector<WorldPoint> points;
    if (track.placed_objects.empty()) return points;

    // Every face counts, whichever way it turns; the selected object's wire frame as well.
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_VIEWPORT_BIT);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) {
        viewport[0] = viewport[1] = 0;
        viewport[2] = viewport[3] = 1;
        glViewport(0, 0, 1, 1);
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-WORLD_REACH, WORLD_REACH, -WORLD_REACH, WORLD_REACH, -WORLD_REACH, WORLD_REACH);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    std::size_t used = 0;
    const std::vector<GLfloat> buffer = capture_objects(used);

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();

    const auto to_world = [&](const GLfloat* v) {
        const double x = (v[0] - viewport[0]) / viewport[2] * 2 - 1;
        const double y = (v[1] - viewport[1]) / viewport[3] * 2 - 1;
        // The box's depth runs from z = +reach (depth 0) to -reach (depth 1).
        const double z = 1 - 2 * static_cast<double>(v[2]);
        return WorldPoint{x * WORLD_REACH, y * WORLD_REACH, z * WORLD_REACH};
    };
    std::size_t i = 0;
    while (i < used) {
        const auto token = static_cast<GLint>(buffer[i++]);
        std::size_t count = 0;
        switch (token) {
        case GL_POLYGON_TOKEN: count = i < used ? static_cast<std::size_t>(buffer[i++]) : 0; break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN: count = 2; break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN: count = 1; break;
        case GL_PASS_THROUGH_TOKEN: ++i; continue;
        default: return points;  // not a token: stop rather than misread
        }
        for (std::size_t k = 0; k < count && i + 3 <= used; ++k, i += 3)
            points.push_back(to_world(&buffer[i]));
    }
    return points;
}

}  // namespace tracelay
