#include "common/texture_state.h"
#include "tests/support/gl_context.h"
#include "tests/tracelay/support_reset.h"
#include "tracelay/track_model.h"
#include "tracelay/track_view.h"
#include "tracelay/view_state.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tracelay;

namespace {

class TrackView : public ::testing::Test {
protected:
    void SetUp() override
    {
        tracelay_test::reset_editor();
        reset_gl_state();
    }
    void TearDown() override
    {
        tracelay_test::reset_editor();
        reset_gl_state();
        glDisable(GL_LIGHT1);
        glDisable(GL_NORMALIZE);
    }
};

struct Point3 {
    double x, y, z;
};

// The track seen from straight above (world y toward the eye), as the top view shows it,
// so that no strip lies edge-on: world (x, y, z) is eye (x, -z, y).
std::vector<FeedbackPrimitive> capture_from_above()
{
    glPushMatrix();
    glRotatef(90, 1, 0, 0);
    auto prims = capture_feedback(draw_track);
    glPopMatrix();
    return prims;
}

bool has_vertex(const std::vector<FeedbackVertex>& vertices, const FeedbackView& view,
                const Point3& p, double tolerance = 0.02)
{
    for (const FeedbackVertex& v : vertices) {
        const FeedbackVertex m = view.to_model(v);
        const Point3 world{m.x, m.z, -m.y};
        if (std::fabs(world.x - p.x) < tolerance && std::fabs(world.y - p.y) < tolerance &&
            std::fabs(world.z - p.z) < tolerance)
            return true;
    }
    return false;
}

// The border strip is lit white, the road grey: split what was drawn by colour.
void split_by_colour(const std::vector<FeedbackPrimitive>& prims,
                     std::vector<FeedbackVertex>& border, std::vector<FeedbackVertex>& road)
{
    for (const FeedbackVertex& v : all_vertices(prims)) (v.r > 0.9f ? border : road).push_back(v);
}

TEST_F(TrackView, NothingDrawnWithoutSectionsAndOneSectionMakesNoQuad)
{
    FeedbackView view(400);
    EXPECT_TRUE(capture_feedback(draw_track).empty());
    add_section_at({0, 50, 0}, 300, 0, 0);
    EXPECT_TRUE(capture_feedback(draw_track).empty());
}

TEST_F(TrackView, BorderAndRoadStripsOverEverySection)
{
    FeedbackView view(400);
    init_gl_state();  // lights placed under the identity modelview of the view
    // The offset would shift the feedback depth, which gives the heights back here.
    glPolygonOffset(0, 0);
    track.track_sections = {
        {{0, 50, 74}, {0, 50, -74}, 0},
        {{99, 50, 74}, {100, 50, -74}, 0},
        // A right point higher than the left: the border takes the left height.
        {{150, 40, 60}, {150, 60, -60}, 0},
    };
    std::vector<FeedbackVertex> border, road;
    split_by_colour(capture_from_above(), border, road);
    ASSERT_FALSE(border.empty());
    ASSERT_FALSE(road.empty());

    const double k1 = 10.0 / static_cast<float>(std::sqrt(1.0 + 148.0 * 148.0));
    const Point3 border_points[] = {
        {0, 54, 84},   {0, 54, -84},   {99 - k1, 54, 74 + k1 * 148}, {100 + k1, 54, -74 - k1 * 148},
        {150, 44, 70}, {150, 44, -70},
    };
    for (const Point3& p : border_points)
        EXPECT_TRUE(has_vertex(border, view, p)) << p.x << " " << p.y << " " << p.z;
    const Point3 road_points[] = {{0, 55, 74},    {0, 55, -74},  {99, 55, 74},
                                  {100, 55, -74}, {150, 45, 60}, {150, 65, -60}};
    for (const Point3& p : road_points)
        EXPECT_TRUE(has_vertex(road, view, p)) << p.x << " " << p.y << " " << p.z;
    // The road is lit with its grey material; both strips come out opaque.
    for (const FeedbackVertex& v : road) {
        EXPECT_NEAR(v.r, 0.34f, 0.02f);
        EXPECT_EQ(v.a, 1.0f);
    }
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    // The border's two passes leave depth and colour writes on for what follows.
    GLboolean depth_write = GL_FALSE, colour_write[4] = {};
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_write);
    glGetBooleanv(GL_COLOR_WRITEMASK, colour_write);
    EXPECT_TRUE(depth_write);
    for (GLboolean c : colour_write) EXPECT_TRUE(c);
}

TEST_F(TrackView, ZeroWidthSectionsDrawFiniteBorder)
{
    FeedbackView view(400);
    init_gl_state();
    glPolygonOffset(0, 0);
    // Each degenerate section sits between ordinary ones, so that the quads beside it keep
    // an area and reach the feedback.
    track.track_sections = {
        {{0, 50, 74}, {0, 50, -74}, 0},
        {{100, 50, 0}, {100, 50, 0}, 0},
        {{200, 50, 60}, {200, 80, 60}, 0},  // the same x and z, different heights
        {{300, 50, 74}, {300, 50, -74}, 0},
    };
    const auto prims = capture_from_above();
    ASSERT_FALSE(prims.empty());
    for (const FeedbackVertex& v : all_vertices(prims)) {
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
    std::vector<FeedbackVertex> border, road;
    split_by_colour(prims, border, road);
    // Without an across-track direction the border stays on the points.
    EXPECT_TRUE(has_vertex(border, view, {100, 54, 0}));
    EXPECT_TRUE(has_vertex(border, view, {200, 54, 60}));
    EXPECT_TRUE(has_vertex(border, view, {0, 54, 84}));
    EXPECT_TRUE(has_vertex(border, view, {300, 54, -84}));
}

TEST_F(TrackView, FixedStateAfterInit)
{
    init_gl_state();
    setup_texture_state();
    GLfloat f[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, f);
    EXPECT_FLOAT_EQ(f[0], 0.8f);
    EXPECT_FLOAT_EQ(f[1], 0.8f);
    EXPECT_FLOAT_EQ(f[2], 1.0f);
    EXPECT_FLOAT_EQ(f[3], 0.0f);
    for (GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
        EXPECT_TRUE(glIsEnabled(light));
        glGetLightfv(light, GL_DIFFUSE, f);
        EXPECT_EQ((std::vector<float>(f, f + 4)), (std::vector<float>{1, 1, 1, 1}));
    }
    // Directional lights, stored in eye coordinates (the modelview was the identity).
    glGetLightfv(GL_LIGHT0, GL_POSITION, f);
    EXPECT_EQ((std::vector<float>(f, f + 4)), (std::vector<float>{0, -150, 0, 0}));
    glGetLightfv(GL_LIGHT1, GL_POSITION, f);
    EXPECT_EQ((std::vector<float>(f, f + 4)), (std::vector<float>{0, 0, 150, 0}));
    for (GLenum cap : {GL_LIGHTING, GL_DEPTH_TEST, GL_NORMALIZE}) EXPECT_TRUE(glIsEnabled(cap));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, f);
    EXPECT_EQ(f[0], BORDER_OFFSET_FACTOR);
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, f);
    EXPECT_EQ(f[0], BORDER_OFFSET_UNITS);

    GLint i = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &i);
    EXPECT_EQ(i, 1);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &i);
    EXPECT_EQ(i, GL_DECAL);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &i);
    EXPECT_EQ(i, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &i);
    EXPECT_EQ(i, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &i);
    EXPECT_EQ(i, GL_REPEAT);
}

TEST_F(TrackView, ReshapeKeepsSquareFrustumWhateverTheWindow)
{
    for (const auto& size : {std::pair{256, 256}, std::pair{300, 100}}) {
        reshape_view(size.first, size.second);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], size.first);
        EXPECT_EQ(viewport[3], size.second);
        GLdouble m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, m);
        const double n = 3, f = 30000;
        EXPECT_DOUBLE_EQ(m[0], n);
        EXPECT_DOUBLE_EQ(m[5], n);
        EXPECT_NEAR(m[10], -(f + n) / (f - n), 1e-6);
        EXPECT_NEAR(m[14], -2 * f * n / (f - n), 1e-5);
        EXPECT_DOUBLE_EQ(m[11], -1);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
}

// What a frame put in the back buffer, read before any swap.
std::uint32_t pixel_at(int x, int y)
{
    unsigned char rgb[3];
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
}

bool is_grey(std::uint32_t c)
{
    const int r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r == g && g == b && r > 40 && r < 160;
}

TEST_F(TrackView, RoadShowsOverItsBorderInEveryView)
{
    init_gl_state();
    reshape_view(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
    // A straight road through the scene centre, along x, its surface at height 0.
    for (int x = -1000; x <= 1000; x += 100) add_section_at({x, -5, 0}, 300, 0, 0);
    view_state.pan_x = 0;
    for (float tilt : {90.0f, 30.0f, 6.0f}) {
        SCOPED_TRACE(tilt);
        view_state.view_tilt = tilt;
        view_state.view_distance = 700;
        render_scene();
        const int c = GL_TEST_WINDOW_SIZE / 2;
        // At the centre of the window the eye looks at the road's middle.
        EXPECT_TRUE(is_grey(pixel_at(c, c))) << std::hex << pixel_at(c, c);
    }
    // Seen from straight above, the white border lies beside the road on both sides, then
    // the clear colour. The road spans z -74..74; the border reaches 10 further, 1 lower.
    view_state.view_tilt = 90;
    render_scene();
    const int c = GL_TEST_WINDOW_SIZE / 2;
    auto row_of = [&](double z, double y) {
        return static_cast<int>(std::lround(c - z * 3 / (700 - y) * c));
    };
    EXPECT_EQ(pixel_at(c, row_of(79, -1)), 0xFFFFFFu);
    EXPECT_EQ(pixel_at(c, row_of(-79, -1)), 0xFFFFFFu);
    EXPECT_EQ(pixel_at(c, row_of(95, -1)), 0xCCCCFFu);
    EXPECT_EQ(pixel_at(c, row_of(-95, -1)), 0xCCCCFFu);
    EXPECT_TRUE(is_grey(pixel_at(c, row_of(60, 0))));
    EXPECT_TRUE(is_grey(pixel_at(c, row_of(-60, 0))));
}

TEST_F(TrackView, EmptySceneShowsClearColourOnly)
{
    init_gl_state();
    reshape_view(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
    render_scene();
    for (int y : {0, 64, 128, 255})
        for (int x : {0, 100, 200, 255}) EXPECT_EQ(pixel_at(x, y), 0xCCCCFFu) << x << "," << y;
}

GLuint square_list()
{
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    glVertex3i(-20, 0, -20);
    glVertex3i(20, 0, -20);
    glVertex3i(20, 0, 20);
    glVertex3i(-20, 0, 20);
    glEnd();
    glEndList();
    return list;
}

TEST_F(TrackView, SelectedObjectAloneIsDrawnAsLines)
{
    init_gl_state();
    reshape_view(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
    view_state.view_tilt = 90;
    const GLuint list = square_list();
    // Left of the centre the older object, right of it the newer.
    track.placed_objects.push_front(PlacedObject{"gauche.ogl", {-150, 0, 0}, 1.0f, 0, int(list)});
    track.placed_objects.push_front(PlacedObject{"droite.ogl", {150, 0, 0}, 1.0f, 0, int(list)});

    struct Drawn {
        int left_lines = 0, left_fills = 0, right_lines = 0, right_fills = 0;
    };
    auto capture = [] {
        Drawn d;
        for (const FeedbackPrimitive& p : capture_feedback(draw_scene)) {
            const bool left = p.vertices[0].x < GL_TEST_WINDOW_SIZE / 2.0;
            const bool line = p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN;
            (left ? (line ? d.left_lines : d.left_fills)
                  : (line ? d.right_lines : d.right_fills))++;
        }
        return d;
    };

    Drawn none = capture();
    EXPECT_GT(none.left_fills, 0);
    EXPECT_GT(none.right_fills, 0);
    EXPECT_EQ(none.left_lines + none.right_lines, 0);

    track.selected_object = &track.placed_objects.back();  // the older, on the left
    track.object_mode = 1;
    Drawn one = capture();
    EXPECT_GT(one.left_lines, 0);
    EXPECT_EQ(one.left_fills, 0);
    EXPECT_GT(one.right_fills, 0);
    EXPECT_EQ(one.right_lines, 0);
    GLint mode[2];
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    EXPECT_EQ(mode[1], GL_FILL);

    track.selected_object = nullptr;
    track.object_mode = 0;
    Drawn after = capture();
    EXPECT_EQ(after.left_lines + after.right_lines, 0);
    glDeleteLists(list, 1);
}

TEST_F(TrackView, BorderHidesAnObjectBelowIt)
{
    init_gl_state();
    reshape_view(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
    view_state.view_tilt = 90;
    for (int x = -1000; x <= 1000; x += 100) add_section_at({x, -5, 0}, 300, 0, 0);
    // A flat square 30 units under the track, reaching from under the road (z 60) to beyond
    // the border (z 100).
    const GLfloat red[] = {1, 0, 0, 1};
    const GLuint square = square_list();
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, red);
    glCallList(square);
    glEndList();
    track.placed_objects.push_front(PlacedObject{"dessous.ogl", {0, -30, 80}, 1.0f, 0, int(list)});
    render_scene();
    const int c = GL_TEST_WINDOW_SIZE / 2;
    auto row_of = [&](double z, double y) {
        return static_cast<int>(std::lround(c - z * 3 / (700 - y) * c));
    };
    EXPECT_EQ(pixel_at(c, row_of(79, -1)), 0xFFFFFFu);          // the border, over the square
    EXPECT_TRUE(is_grey(pixel_at(c, row_of(66, 0))));           // the road, over the square
    const std::uint32_t beyond = pixel_at(c, row_of(96, -30));  // nothing covers the square
    EXPECT_EQ(beyond >> 16, 0xFFu) << std::hex << beyond;
    EXPECT_LT(beyond & 0xFFFF, 0x2020u) << std::hex << beyond;
    glDeleteLists(list, 1);
    glDeleteLists(square, 1);
}

TEST_F(TrackView, ObjectsPlacedTurnedAndScaled)
{
    FeedbackView view(400);
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_POINTS);
    glVertex3i(10, 0, 0);
    glEnd();
    glEndList();
    // draw_scene pushes the view transform first; cancel it to see model coordinates.
    view_state.view_distance = 0;
    view_state.view_tilt = 0;
    track.placed_objects.push_front(PlacedObject{"p.ogl", {20, 5, -30}, 2.0f, 90, int(list)});
    const auto prims = capture_feedback(draw_scene);
    ASSERT_EQ(prims.size(), 1u);
    const FeedbackVertex m = view.to_model(prims[0].vertices[0]);
    // (10, 0, 0) scaled by 2, turned 90 degrees about y to (0, 0, -20), then moved.
    EXPECT_NEAR(m.x, 20, 0.05);
    EXPECT_NEAR(m.y, 5, 0.05);
    EXPECT_NEAR(m.z, -50, 0.05);
    glDeleteLists(list, 1);
}

TEST_F(TrackView, EaseTiltStepsAndKeepsRunning)
{
    view_state.view_mode = VIEW_SIDE;
    for (int i = 0; i < 60; ++i) ease_tilt();
    EXPECT_EQ(view_state.view_tilt, 6.0f);
}

}  // namespace
