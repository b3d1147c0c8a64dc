// What the edit window sends to OpenGL: the polygons with their colours or textures, the axes,
// the selection's outline and sphere, and its fixed state and render flags.
#include "facetor/edit_menu.h"
#include "facetor/edit_window.h"
#include "facetor/editor_windows.h"
#include "tests/facetor/ui_objects.h"
#include "tests/support/gl_context.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace facetor;
using namespace facetor_test;

namespace {

constexpr ColourEntry GREEN{0, 1, 0, 1};
constexpr GLfloat MAGENTA[4] = {1, 0, 1, 1};
const unsigned char TEXEL[4] = {10, 200, 30, 255};

class EditWindowGL : public testing::Test {
protected:
    void SetUp() override
    {
        reset_gl_state();
        reset_editor();
        glNormal3f(0, 0, 1);
        glTexCoord4f(0, 0, 0, 1);
    }
    void TearDown() override
    {
        reset_editor();
        reset_gl_state();
    }
};

GLint integer(GLenum name)
{
    GLint v[4] = {};
    glGetIntegerv(name, v);
    return v[0];
}

std::array<float, 4> current_diffuse()
{
    std::array<float, 4> rgba{};
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, rgba.data());
    return rgba;
}

// ---------------------------------------------------------------------------------------
// Polygons

// Mesa hands a polygon to feedback as triangles; these are its distinct corners, in model
// coordinates, in the order they first appear.
std::vector<FeedbackVertex> corners(const FeedbackView& view,
                                    const std::vector<FeedbackPrimitive>& prims)
{
    std::vector<FeedbackVertex> out;
    for (const FeedbackVertex& raw : all_vertices(prims)) {
        const FeedbackVertex v = view.to_model(raw);
        bool seen = false;
        for (const FeedbackVertex& o : out)
            seen = seen || (std::abs(o.x - v.x) < 1e-3 && std::abs(o.y - v.y) < 1e-3 &&
                            std::abs(o.z - v.z) < 1e-3);
        if (!seen) out.push_back(v);
    }
    return out;
}

// The corner at OpenGL position (x, y, z), or none.
const FeedbackVertex* corner_at(const std::vector<FeedbackVertex>& corners, float x, float y,
                                float z)
{
    for (const FeedbackVertex& v : corners)
        if (std::abs(v.x - x) < 1e-3 && std::abs(v.y - y) < 1e-3 && std::abs(v.z - z) < 1e-3)
            return &v;
    return nullptr;
}

TEST_F(EditWindowGL, TexturedSquareTakesTheCornerCoordinatesInPointOrder)
{
    const int texture = add_plain_texture("carreau.rgb", TEXEL);
    add_polygon_with({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 0, texture);
    FeedbackView view(100);
    const auto prims = capture_feedback([] { draw_object(); });

    const auto found = corners(view, prims);
    ASSERT_EQ(found.size(), 4u);
    // Sent as (x, z, y): the square stands upright in the view plane, z up, and point i takes
    // texture coordinate i.
    const float expected_xy[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const float expected_st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const FeedbackVertex* v = corner_at(found, expected_xy[i][0], expected_xy[i][1], 0);
        ASSERT_NE(v, nullptr) << "point " << i;
        EXPECT_FLOAT_EQ(v->s, expected_st[i][0]) << "point " << i;
        EXPECT_FLOAT_EQ(v->t, expected_st[i][1]) << "point " << i;
    }
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // The upload is a full 256 x 256 image.
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 256);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(EditWindowGL, PointsGoToOpenGLAsXZY)
{
    add_polygon_with({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 1);
    FeedbackView view(100);
    const auto found = corners(view, capture_feedback([] { draw_object(); }));
    ASSERT_EQ(found.size(), 3u);
    EXPECT_NE(corner_at(found, 1, 3, 2), nullptr);
    EXPECT_NE(corner_at(found, 4, 6, 5), nullptr);
    EXPECT_NE(corner_at(found, 7, 9, 8), nullptr);
}

struct TexturedCase {
    const char* name;
    int points;
    bool show;
    bool textured;
};

class TexturedOrNot : public EditWindowGL, public testing::WithParamInterface<TexturedCase> {};

// A textured polygon sets no material, so the one current before it stays; one drawn in colour
// sets its own.
TEST_P(TexturedOrNot, OnlyThreeToEightPointsWithTexturesShownUseTheTexture)
{
    const TexturedCase& c = GetParam();
    const int green = find_or_add_colour(GREEN.r, GREEN.g, GREEN.b, GREEN.a);
    const int texture = add_plain_texture("t.rgb", TEXEL);
    std::vector<PolygonPoint> points;
    for (int i = 0; i < c.points; ++i) {
        const double a = 2 * M_PI * i / c.points;
        points.push_back({static_cast<int>(std::lround(20 * std::cos(a))), 0,
                          static_cast<int>(std::lround(20 * std::sin(a)))});
    }
    add_polygon_with(points, green, texture);
    view_state.show_textures = c.show;
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, MAGENTA);

    FeedbackView view(100);
    const auto prims = capture_feedback([] { draw_object(); });

    const std::array<float, 4> expected =
        c.textured ? std::array<float, 4>{1, 0, 1, 1} : std::array<float, 4>{0, 1, 0, 1};
    EXPECT_EQ(current_diffuse(), expected);
    if (c.points >= 3) {
        EXPECT_EQ(corners(view, prims).size(), static_cast<std::size_t>(c.points));
    }
}

const TexturedCase TEXTURED_CASES[] = {
    {"TwoPoints", 2, true, false},    {"ThreePoints", 3, true, true},
    {"EightPoints", 8, true, true},   {"NinePoints", 9, true, false},
    {"TexturesOff", 4, false, false},
};

INSTANTIATE_TEST_SUITE_P(Draw, TexturedOrNot, testing::ValuesIn(TEXTURED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditWindowGL, TexturedPolygonKeepsTheMaterialOfThePolygonBefore)
{
    // Lit with a white light straight on, the feedback colour is the diffuse material.
    const GLfloat white[4] = {1, 1, 1, 1};
    const GLfloat along_z[4] = {0, 0, 1, 0};
    const GLfloat none[4] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_POSITION, along_z);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);

    const int green = find_or_add_colour(GREEN.r, GREEN.g, GREEN.b, GREEN.a);
    const int texture = add_plain_texture("t.rgb", TEXEL);
    add_polygon_with({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, green);
    add_polygon_with({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 1, texture);
    FeedbackView view(100);
    const auto prims = capture_feedback([] { draw_object(); });
    ASSERT_EQ(prims.size(), 3u);  // a triangle, then the square as two
    for (const auto& prim : prims) {
        for (const FeedbackVertex& v : prim.vertices) {
            EXPECT_NEAR(v.r, 0, 1e-3);
            EXPECT_NEAR(v.g, 1, 1e-3);
            EXPECT_NEAR(v.b, 0, 1e-3);
        }
    }
}

// Polygons of two textures, interleaved with one in colour, each show their own image.
TEST_F(EditWindowGL, EachTexturedPolygonShowsItsOwnTexture)
{
    setup_edit_gl();
    on_reshape(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
    view_state.show_axes = false;
    view_state.view_distance = 20;
    const unsigned char red[4] = {255, 0, 0, 255};
    const unsigned char blue[4] = {0, 0, 255, 255};
    const int first = add_plain_texture("rouge.rgb", red);
    const int second = add_plain_texture("bleu.rgb", blue);
    // Side by side in the view plane, left to right, at eye distance 20.
    auto square = [](int left, int texture) {
        add_polygon_with({{left, 0, -1}, {left + 2, 0, -1}, {left + 2, 0, 1}, {left, 0, 1}}, 1,
                         texture);
    };
    square(-6, first);
    square(-3, second);
    square(0, -1);
    square(3, first);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_edit_scene();

    auto pixel = [](float model_x) {
        unsigned char rgb[3] = {};
        // The half-window spans 20 / 3 model units at this distance.
        const int x = static_cast<int>(std::lround(128 + 128 * model_x * 3 / 20));
        glReadBuffer(GL_BACK);
        glReadPixels(x, 128, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return std::array<int, 3>{rgb[0], rgb[1], rgb[2]};
    };
    EXPECT_EQ(pixel(-5), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixel(-2), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(pixel(4), (std::array<int, 3>{255, 0, 0}));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// A textured square drawn after a translucent one: its own texels opaque, whatever came before;
// where its texels are transparent, the colour current before it, lit, and opaque too.
TEST_F(EditWindowGL, TexturedPolygonAfterATranslucentOneIsOpaque)
{
    struct Square {
        int left;
        ColourEntry colour;
        const unsigned char* texel;  // all its texels; none: drawn in colour
    };
    // The pixel at the middle of the square right of the centre, after drawing `squares`.
    auto right_pixel = [](const std::vector<Square>& squares) {
        reset_editor();
        setup_edit_gl();  // blending on, as at start
        on_reshape(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
        view_state.show_axes = false;
        view_state.view_distance = 20;
        for (const Square& q : squares) {
            const int colour = find_or_add_colour(q.colour.r, q.colour.g, q.colour.b, q.colour.a);
            unsigned char texel[4] = {};
            if (q.texel) std::copy(q.texel, q.texel + 4, texel);
            const int texture = q.texel ? add_plain_texture("t.rgb", texel) : -1;
            add_polygon_with(
                {{q.left, 0, -1}, {q.left + 2, 0, -1}, {q.left + 2, 0, 1}, {q.left, 0, 1}}, colour,
                texture);
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw_edit_scene();
        unsigned char rgb[3] = {};
        glReadBuffer(GL_BACK);
        // Model x = 4 at eye distance 20, where the half-window spans 20 / 3 model units.
        glReadPixels(128 + 128 * 4 * 3 / 20, 128, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        return std::array<int, 3>{rgb[0], rgb[1], rgb[2]};
    };
    const unsigned char blue[4] = {0, 0, 255, 255};
    const unsigned char see_through[4] = {0, 0, 255, 0};
    constexpr ColourEntry TRANSLUCENT_YELLOW{1, 1, 0, 0.3f};
    constexpr ColourEntry YELLOW{1, 1, 0, 1};

    EXPECT_EQ(right_pixel({{-6, TRANSLUCENT_YELLOW, nullptr}, {3, GREEN, blue}}),
              (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(right_pixel({{-6, YELLOW, nullptr}, {3, GREEN, blue}}),
              (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(right_pixel({{-6, TRANSLUCENT_YELLOW, nullptr}, {3, GREEN, see_through}}),
              right_pixel({{3, YELLOW, nullptr}}));
}

// ---------------------------------------------------------------------------------------
// Axes and view

struct AxisCase {
    const char* name;
    int pointer_x, pointer_y;  // the drag position that sets the view
    int segment;               // which axis segment ends at the right-hand two-thirds mark
};

class AxisEnd : public EditWindowGL, public testing::WithParamInterface<AxisCase> {};

TEST_P(AxisEnd, AxisEndsTwoThirdsOfTheWayToTheRightEdge)
{
    const AxisCase& c = GetParam();
    on_reshape(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
    on_motion(c.pointer_x, c.pointer_y);
    const auto prims = capture_feedback([] { draw_edit_scene(); });
    ASSERT_EQ(prims.size(), 3u);  // the empty object adds nothing
    const FeedbackVertex end = prims[static_cast<std::size_t>(c.segment)].vertices[1];
    const float centre = GL_TEST_WINDOW_SIZE / 2.0f;
    // The near plane at 3 spans -1 .. 1: an end 20 units out at distance 90 lies at 3 * 20 / 90.
    EXPECT_NEAR(end.x, centre + centre * 3 * 20 / 90.0f, 0.05);
    EXPECT_NEAR(end.y, centre, 0.05);
}

const AxisCase AXIS_CASES[] = {
    {"StartView", 0, 0, 0},
    // Dragged to (90, 0): turned 90 degrees about the vertical axis, so +z points right.
    {"TurnedByPointerX", 90, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(View, AxisEnd, testing::ValuesIn(AXIS_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditWindowGL, AxesAreOneBatchOfThreeRedSegmentsAndCanBeHidden)
{
    FeedbackView view(100);
    const auto prims = capture_feedback([] { draw_axes(MARKER_COLOUR); });
    EXPECT_EQ(current_diffuse(), (std::array<float, 4>{1, 0, 0, 1}));
    ASSERT_EQ(prims.size(), 3u);
    const float ends[3][2][3] = {
        {{-20, 0, 0}, {20, 0, 0}}, {{0, -20, 0}, {0, 20, 0}}, {{0, 0, -20}, {0, 0, 20}}};
    for (int s = 0; s < 3; ++s) {
        for (int e = 0; e < 2; ++e) {
            const FeedbackVertex v = view.to_model(
                prims[static_cast<std::size_t>(s)].vertices[static_cast<std::size_t>(e)]);
            EXPECT_NEAR(v.x, ends[s][e][0], 1e-3);
            EXPECT_NEAR(v.y, ends[s][e][1], 1e-3);
            EXPECT_NEAR(v.z, ends[s][e][2], 1e-3);
        }
    }

    on_reshape(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
    view_state.show_axes = false;
    EXPECT_TRUE(capture_feedback([] { draw_edit_scene(); }).empty());
}

// ---------------------------------------------------------------------------------------
// Selection markers

struct OutlineCase {
    const char* name;
    std::vector<PolygonPoint> points;
    std::vector<std::array<float, 2>> path;  // the strip's vertices, in OpenGL x, y
};

class Outline : public EditWindowGL, public testing::WithParamInterface<OutlineCase> {};

TEST_P(Outline, StripGoesRoundAndBackToTheFirstPoint)
{
    const OutlineCase& c = GetParam();
    Polygon* polygon = add_polygon_with(c.points);
    FeedbackView view(100);
    const auto prims = capture_feedback([&] { draw_outline(polygon, MARKER_COLOUR); });
    ASSERT_EQ(prims.size(), c.path.size() - 1);
    for (std::size_t i = 0; i + 1 < c.path.size(); ++i) {
        const FeedbackVertex a = view.to_model(prims[i].vertices[0]);
        const FeedbackVertex b = view.to_model(prims[i].vertices[1]);
        EXPECT_NEAR(a.x, c.path[i][0], 1e-3) << "segment " << i;
        EXPECT_NEAR(a.y, c.path[i][1], 1e-3) << "segment " << i;
        EXPECT_NEAR(b.x, c.path[i + 1][0], 1e-3) << "segment " << i;
        EXPECT_NEAR(b.y, c.path[i + 1][1], 1e-3) << "segment " << i;
    }
    EXPECT_EQ(current_diffuse(), (std::array<float, 4>{1, 0, 0, 1}));
}

const OutlineCase OUTLINES[] = {
    {"Triangle", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
    {"TwoPointsAreALine", {{0, 0, 0}, {10, 0, 5}}, {{0, 0}, {10, 5}, {0, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Markers, Outline, testing::ValuesIn(OUTLINES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditWindowGL, NoOutlineWithoutPolygonOrPoints)
{
    Polygon* empty = add_polygon_with({});
    FeedbackView view(100);
    EXPECT_TRUE(capture_feedback([&] { draw_outline(empty, MARKER_COLOUR); }).empty());
    EXPECT_TRUE(capture_feedback([] { draw_outline(nullptr, MARKER_COLOUR); }).empty());
}

TEST_F(EditWindowGL, MarkerIsASphereOfRadiusPointFourOnThePoint)
{
    Polygon* polygon = add_polygon_with({{0, 0, 0}, {10, 20, 30}});
    FeedbackView view(50);
    const auto prims = capture_feedback([&] { draw_point_marker(polygon, 1, MARKER_COLOUR); });
    ASSERT_GT(prims.size(), 50u);  // 10 slices by 10 stacks
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const FeedbackVertex& raw : all_vertices(prims)) {
        const FeedbackVertex v = view.to_model(raw);
        const float d[3] = {v.x - 10, v.y - 30, v.z - 20};  // centred on (x, z, y)
        EXPECT_LE(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 0.4 + 1e-3);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], d[k]);
            hi[k] = std::max(hi[k], d[k]);
        }
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(hi[k] - lo[k], 0.7f) << "axis " << k;
    }
    EXPECT_EQ(current_diffuse(), (std::array<float, 4>{1, 0, 0, 1}));
    // The modelview comes back as it was.
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_FLOAT_EQ(m[12], 0);
    EXPECT_FLOAT_EQ(m[13], 0);
}

TEST_F(EditWindowGL, NoMarkerForAnIndexOutsideThePolygon)
{
    Polygon* polygon = add_polygon_with({{0, 0, 0}, {10, 20, 30}});
    FeedbackView view(50);
    for (int index : {-1, 2, 100}) {
        EXPECT_TRUE(
            capture_feedback([&] { draw_point_marker(polygon, index, MARKER_COLOUR); }).empty())
            << index;
    }
    EXPECT_TRUE(capture_feedback([] { draw_point_marker(nullptr, 0, MARKER_COLOUR); }).empty());
}

// The selected point's sphere shows through a polygon in front of it, and the depth test is on
// again for the next frame.
TEST_F(EditWindowGL, SelectionMarkersShowThroughTheObject)
{
    setup_edit_gl();
    on_reshape(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
    view_state.show_axes = false;
    view_state.view_distance = 10;
    const int blue = find_or_add_colour(0, 0, 1, 1);
    add_polygon_with({{-4, 2, -4}, {4, 2, -4}, {4, 2, 4}, {-4, 2, 4}}, blue);  // in front
    add_polygon_with({{-3, -2, -3}, {1, -2, 1}, {-3, -2, 1}}, blue);           // behind it
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    auto pixel = [](int x, int y) {
        unsigned char rgb[3] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return std::array<int, 3>{rgb[0], rgb[1], rgb[2]};
    };
    // Point (1, -2, 1) is at eye (1, 1, -12): 3 / 12 of the half-window right of and above
    // the centre.
    const int px = 128 + 128 / 4;
    draw_edit_scene();
    const auto unselected = pixel(px, px);
    EXPECT_GT(unselected[2], 150);  // the front polygon's blue
    EXPECT_LT(unselected[0], 60);

    select(1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_edit_scene();
    const auto marked = pixel(px, px);
    EXPECT_GT(marked[0], 150);  // the red sphere
    EXPECT_LT(marked[2], 60);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

// ---------------------------------------------------------------------------------------
// Fixed state and render flags

TEST_F(EditWindowGL, SetupGivesTheFixedStateAndTheStartFlags)
{
    setup_edit_gl();
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_NEAR(clear[0], 0.8, 1e-6);
    EXPECT_NEAR(clear[1], 0.8, 1e-6);
    EXPECT_NEAR(clear[2], 1.0, 1e-6);
    for (GLenum cap : {GL_LIGHT0, GL_LIGHT1, GL_LIGHTING, GL_DEPTH_TEST, GL_NORMALIZE, GL_BLEND}) {
        EXPECT_TRUE(glIsEnabled(cap)) << cap;
    }
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
    EXPECT_EQ(integer(GL_POLYGON_MODE), GL_FILL);
    EXPECT_EQ(integer(GL_SHADE_MODEL), GL_FLAT);
    EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 1);
    GLint env = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(env, GL_DECAL);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &filter);
    EXPECT_EQ(filter, GL_REPEAT);
    GLfloat light1[4];
    glGetLightfv(GL_LIGHT1, GL_POSITION, light1);
    EXPECT_FLOAT_EQ(light1[2], -1000);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

struct FlagCase {
    const char* name;
    int menu_value;
    GLenum query;  // GL_POLYGON_MODE or GL_SHADE_MODEL (an integer), else a capability
    GLint start, toggled;
};

class RenderFlags : public EditWindowGL, public testing::WithParamInterface<FlagCase> {};

GLint query_state(GLenum query)
{
    if (query == GL_POLYGON_MODE || query == GL_SHADE_MODEL) return integer(query);
    return glIsEnabled(query);
}

TEST_P(RenderFlags, MenuEntryTogglesTheStateAndTwiceRestoresIt)
{
    const FlagCase& c = GetParam();
    setup_edit_gl();
    EXPECT_EQ(query_state(c.query), c.start);
    on_edit_menu(c.menu_value);
    EXPECT_EQ(query_state(c.query), c.toggled);
    // A later setup applies the flag as it stands.
    setup_edit_gl();
    EXPECT_EQ(query_state(c.query), c.toggled);
    on_edit_menu(c.menu_value);
    EXPECT_EQ(query_state(c.query), c.start);
}

const FlagCase FLAGS[] = {
    {"Wireframe", MENU_WIREFRAME, GL_POLYGON_MODE, GL_FILL, GL_LINE},
    {"CullBackFaces", MENU_CULL_BACK_FACES, GL_CULL_FACE, GL_FALSE, GL_TRUE},
    {"SmoothShading", MENU_SMOOTH_SHADING, GL_SHADE_MODEL, GL_FLAT, GL_SMOOTH},
    {"Blending", MENU_BLENDING, GL_BLEND, GL_TRUE, GL_FALSE},
};

INSTANTIATE_TEST_SUITE_P(Menu, RenderFlags, testing::ValuesIn(FLAGS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditWindowGL, ReshapeSetsTheWholeWindowAndTheSquareFrustum)
{
    on_reshape(700, 480);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 700);
    EXPECT_EQ(viewport[3], 480);
    GLfloat p[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    // glFrustum(-1, 1, -1, 1, 3, 5000): 2n / (r - l) = 3 on both axes, whatever the shape.
    EXPECT_FLOAT_EQ(p[0], 3);
    EXPECT_FLOAT_EQ(p[5], 3);
    EXPECT_NEAR(p[10], -(5000.0 + 3) / (5000 - 3), 1e-6);
    EXPECT_EQ(integer(GL_MATRIX_MODE), GL_MODELVIEW);
}

}  // namespace
