/*
 * Records the geometry that drawing code sends to the rasteriser, through OpenGL's feedback mode,
 * and decodes the float stream into vertices that tests can compare. The polygon capture builds on
 * the plain one by drawing outlines and joining their edges again. FeedbackView sets up a known
 * projection before drawing and inverts it afterwards. All of this needs a current context, which
 * main creates before the tests run.
 */
#include "tests/support/gl_context.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>

std::vector<FeedbackPrimitive> capture_feedback(const std::function<void()>& draw,
                                                int capacity_floats)
{
    std::vector<GLfloat> buffer(static_cast<size_t>(capacity_floats));
    // The buffer has to be named before feedback mode is entered, and must stay alive until the
    // switch back to GL_RENDER.
    glFeedbackBuffer(capacity_floats, GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative value if they did
    // not fit.
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<FeedbackPrimitive> primitives;
    if (used < 0) {
        ADD_FAILURE() << "feedback buffer overflow";
        return primitives;
    }
    constexpr int per_vertex = 11;  // x y z, r g b a, s t p q
    auto vertex_at = [&](int i) {
        FeedbackVertex v;
        GLfloat* f = &buffer[static_cast<size_t>(i)];
        v = {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]};
        return v;
    };
    int i = 0;
    // Each record is a token, a vertex count for polygons only, then 11 floats per vertex. A
    // triangle takes 1 + 1 + 3 * 11 = 35 floats, after which i stands on the next token.
    while (i < used) {
        const auto token = static_cast<GLenum>(buffer[static_cast<size_t>(i++)]);
        FeedbackPrimitive prim{token, {}};
        int count = 0;
        switch (token) {
        case GL_POLYGON_TOKEN: count = static_cast<int>(buffer[static_cast<size_t>(i++)]); break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN: count = 2; break;
        case GL_POINT_TOKEN:
        case GL_BITMAP_TOKEN:
        case GL_DRAW_PIXEL_TOKEN:
        case GL_COPY_PIXEL_TOKEN: count = 1; break;
        // A pass-through marker carries one float and no vertices: skip it and go on with the next
        // record.
        case GL_PASS_THROUGH_TOKEN: ++i; continue;
        // The length of an unknown record is unknown too, so decoding stops and returns what it
        // has.
        default: ADD_FAILURE() << "unknown feedback token " << token; return primitives;
        }
        for (int k = 0; k < count; ++k, i += per_vertex) prim.vertices.push_back(vertex_at(i));
        primitives.push_back(std::move(prim));
    }
    return primitives;
}

std::vector<std::vector<FeedbackVertex>> capture_polygons(const std::function<void()>& draw,
                                                          int capacity_floats)
{
    GLint saved[2];
    // The query returns two values, front mode then back mode, which are restored separately
    // below.
    glGetIntegerv(GL_POLYGON_MODE, saved);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    const auto primitives = capture_feedback(draw, capacity_floats);
    glPolygonMode(GL_FRONT, static_cast<GLenum>(saved[0]));
    glPolygonMode(GL_BACK, static_cast<GLenum>(saved[1]));
    std::vector<std::vector<FeedbackVertex>> polygons;
    for (const auto& p : primitives) {
        // A reset token marks the first edge of an outline, so it opens a new polygon.
        if (p.token == GL_LINE_RESET_TOKEN || polygons.empty()) polygons.emplace_back();
        if (p.token == GL_LINE_RESET_TOKEN || p.token == GL_LINE_TOKEN) {
            auto& outline = polygons.back();
            // Each edge repeats the end of the one before, so only its second vertex is added. A
            // triangle a b c arrives as a-b, b-c, c-a and is collected as a b c a.
            if (outline.empty()) outline.push_back(p.vertices[0]);
            outline.push_back(p.vertices[1]);
        } else {
            polygons.back() = p.vertices;
            polygons.emplace_back();
        }
    }
    // An outline ends where it began: drop the closing vertex.
    for (auto& outline : polygons) {
        // Two-vertex lines are left whole.
        if (outline.size() > 2) {
            const auto& a = outline.front();
            const auto& b = outline.back();
            if (a.x == b.x && a.y == b.y && a.z == b.z) outline.pop_back();
        }
    }
    std::erase_if(polygons, [](const auto& o) { return o.empty(); });
    return polygons;
}

std::vector<FeedbackVertex> all_vertices(const std::vector<FeedbackPrimitive>& primitives)
{
    std::vector<FeedbackVertex> out;
    for (const auto& p : primitives) out.insert(out.end(), p.vertices.begin(), p.vertices.end());
    return out;
}

FeedbackView::FeedbackView(double extent) : extent_(extent)
{
    glViewport(0, 0, GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-extent, extent, -extent, extent, -extent, extent);
    // Modelview stays the current matrix mode, so transforms made by the drawing code act on the
    // model and not on the projection.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

FeedbackVertex FeedbackView::to_model(const FeedbackVertex& v) const
{
    FeedbackVertex m = v;
    const double size = GL_TEST_WINDOW_SIZE;
    m.x = static_cast<float>(v.x / size * 2 * extent_ - extent_);
    m.y = static_cast<float>(v.y / size * 2 * extent_ - extent_);
    // glOrtho with near -e and far e: depth = (1 - z / e) / 2.
    m.z = static_cast<float>(extent_ * (1 - 2 * v.z));
    return m;
}

void reset_gl_state()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColor4f(1, 1, 1, 1);
    glViewport(0, 0, GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
    // One call may clear only one of several recorded errors, so this repeats until none is left.
    while (glGetError() != GL_NO_ERROR) {}
}

int main(int argc, char** argv)
{
    // glutInit removes the options it knows from argv before googletest parses the rest.
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
    // Window ids start at 1. The new window's context becomes current and stays so for the tests,
    // which run without a GLUT main loop.
    if (glutCreateWindow("gl-test") <= 0) {
        std::fprintf(stderr, "cannot create a GL window (is DISPLAY set?)\n");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
