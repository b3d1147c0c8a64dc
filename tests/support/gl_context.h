// A real OpenGL context for GL tests, and feedback-mode capture of what a routine draws.
//
// Link `test_support_gl`; its main() opens one freeglut window on $DISPLAY (Xvfb in the test
// run) before the tests, so every test has a current context:
//
//     TEST(Loader, VertexOrder) {
//         FeedbackView view(100);                 // model coords -100..100 on every axis
//         auto prims = capture_feedback([] { glCallList(list); });
//         FeedbackVertex v = view.to_model(prims[0].vertices[0]);
//     }
#pragma once

#include <GL/gl.h>

#include <functional>
#include <vector>

constexpr int GL_TEST_WINDOW_SIZE = 256;

struct FeedbackVertex {
    float x, y, z;     // window coordinates (z is the depth, 0..1)
    float r, g, b, a;  // the vertex colour after lighting
    float s, t, p, q;  // texture coordinate
};

struct FeedbackPrimitive {
    GLenum token;  // GL_POLYGON_TOKEN, GL_LINE_TOKEN, GL_LINE_RESET_TOKEN, GL_POINT_TOKEN, ...
    std::vector<FeedbackVertex> vertices;
};

// Runs `draw` in GL_FEEDBACK mode with GL_3D_COLOR_TEXTURE and returns what reached the
// rasteriser, primitive by primitive. Primitives clipped away are absent.
std::vector<FeedbackPrimitive> capture_feedback(const std::function<void()>& draw,
                                                int capacity_floats = 1 << 22);

// Mesa hands a filled GL_POLYGON of n points to feedback as n - 2 triangles (v1 v2 v0),
// (v2 v3 v0), ..., so the polygon's own order is lost. capture_polygons draws with
// glPolygonMode(GL_FRONT_AND_BACK, GL_LINE) instead: each polygon (or triangle, quad, strip
// piece) then arrives as its outline from its first vertex, and comes back here as its
// vertices in drawing order. `draw` must not change the polygon mode itself. Lines drawn as
// GL_LINES come back as two-vertex "polygons"; back faces are culled as usual when culling is on.
// The lists common/compiled_objects.h makes draw triangles with edge flags, and Mesa's
// feedback drops every edge of those in line mode: read such lists with capture_feedback.
std::vector<std::vector<FeedbackVertex>> capture_polygons(const std::function<void()>& draw,
                                                          int capacity_floats = 1 << 22);

// All vertices of all primitives, in order.
std::vector<FeedbackVertex> all_vertices(const std::vector<FeedbackPrimitive>& primitives);

// Sets an orthographic projection and identity modelview in which model coordinates in
// [-extent, extent] on each axis map linearly to the window, and converts feedback positions
// back to model coordinates. Restores nothing: tests set the state they need.
class FeedbackView {
public:
    explicit FeedbackView(double extent);
    FeedbackVertex to_model(const FeedbackVertex& v) const;

private:
    double extent_;
};

// Resets the state a previous test may have changed: matrices, lighting, texturing,
// culling, polygon mode, and clears the error flag.
void reset_gl_state();
