// The sample circuit seen whole and from farther away, in the three views: the road stays
// grey along its middle and the white border shows along both edges at every distance.
#include "common/circuit_file.h"
#include "tests/support/gl_context.h"
#include "tests/tracelay/support_reset.h"
#include "tracelay/circuit_framing.h"
#include "tracelay/circuit_io.h"
#include "tracelay/controls.h"
#include "tracelay/track_model.h"
#include "tracelay/track_view.h"
#include "tracelay/view_state.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace tracelay;

namespace {

// 2.5 times the editor's window, so that the 10-unit border still covers a pixel two zooms
// out from the framed overview.
constexpr int WIDTH = 5 * WINDOW_WIDTH / 2;
constexpr int HEIGHT = 5 * WINDOW_HEIGHT / 2;

class TrackOverview : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        test_window_ = glutGetWindow();
        glutInitWindowPosition(0, 0);
        glutInitWindowSize(WIDTH, HEIGHT);
        window_ = glutCreateWindow("overview-test");
    }
    static void TearDownTestSuite()
    {
        glutDestroyWindow(window_);
        glutSetWindow(test_window_);
    }
    void SetUp() override
    {
        ASSERT_GT(window_, 0);
        glutSetWindow(window_);
        tracelay_test::reset_editor();
        init_gl_state();
        reshape_view(WIDTH, HEIGHT);
        const auto circuit = read_circuit_file(SOURCE_DIR "/data/Circuits/Velmo.cir");
        ASSERT_TRUE(circuit);
        // The track alone: an object over the road would hide what is tested here.
        for (const CircuitSection& s : circuit->sections)
            append_section({s.left.x, s.left.y, s.left.z}, {s.right.x, s.right.y, s.right.z},
                           s.direction);
        ASSERT_GT(track.track_sections.size(), 100u);
    }
    void TearDown() override { tracelay_test::reset_editor(); }

    static int test_window_;
    static int window_;
};

int TrackOverview::test_window_ = 0;
int TrackOverview::window_ = 0;

std::uint32_t pixel_at(int x, int y)
{
    unsigned char rgb[3];
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
}

bool is_road_grey(std::uint32_t c)
{
    const int r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r == g && g == b && r > 40 && r < 160;
}

constexpr std::uint32_t WHITE = 0xFFFFFF;

struct Pixel {
    double x, y;
};

// Window position of a world point in the frame render_scene draws.
std::optional<Pixel> project(double x, double y, double z, int width = WIDTH, int height = HEIGHT)
{
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -view_state.view_distance);
    glRotatef(view_state.view_tilt, 1.0f, 0.0f, 0.0f);
    glTranslated(view_state.pan_x, 0.0, view_state.pan_z);
    GLdouble model[16], proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPopMatrix();
    GLdouble wx, wy, wz;
    if (gluProject(x, y, z, model, proj, viewport, &wx, &wy, &wz) != GL_TRUE) return {};
    if (wx < 1 || wy < 1 || wx > width - 2 || wy > height - 2 || wz <= 0 || wz >= 1) return {};
    return Pixel{wx, wy};
}

double apart(const Pixel& a, const Pixel& b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Across {
    double x, z;
};

// A point across section s: 0 is the left point, 1 the right one; below 0 and above 1 lie
// on the border beyond the edges.
Across across(const CircuitSection& s, double f)
{
    return {s.left.x + f * (s.right.x - s.left.x), s.left.z + f * (s.right.z - s.left.z)};
}

// Across both sections of a quad at once, halfway along it.
Across halfway(const CircuitSection& a, const CircuitSection& b, double fa, double fb)
{
    const Across p = across(a, fa), q = across(b, fb);
    return {(p.x + q.x) / 2, (p.z + q.z) / 2};
}

double width_of(const CircuitSection& s)
{
    return std::hypot(double(s.right.x - s.left.x), double(s.right.z - s.left.z));
}

bool white_near(const Pixel& p)
{
    const int cx = static_cast<int>(p.x), cy = static_cast<int>(p.y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (pixel_at(cx + dx, cy + dy) == WHITE) return true;
    return false;
}

// Inside the quadrilateral a-b-c-d of the ground plane (convex, either winding).
bool inside(const Across& p, const Across (&q)[4])
{
    int sign = 0;
    for (int k = 0; k < 4; ++k) {
        const Across& u = q[k];
        const Across& v = q[(k + 1) % 4];
        const double cross = (v.x - u.x) * (p.z - u.z) - (v.z - u.z) * (p.x - u.x);
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

// Whether the road hides a point of the border band (height y + BORDER_LIFT) from the eye:
// the line of sight climbs the 1 unit to the road's height at one place, which must not be
// on the road. The track is flat, so nothing else can come between.
bool under_road(const Across& band, double y)
{
    const double r = view_state.view_tilt * 3.141592653589793 / 180;
    // The eye in world coordinates: the frame's transforms undone.
    const double ex = -view_state.pan_x, ey = view_state.view_distance * std::sin(r);
    const double ez = -view_state.pan_z + view_state.view_distance * std::cos(r);
    const double by = y + BORDER_LIFT;
    const double f = (ROAD_LIFT - BORDER_LIFT) / (ey - by);
    const Across crossing{band.x + (ex - band.x) * f, band.z + (ez - band.z) * f};
    for (size_t i = 0; i + 1 < track.track_sections.size(); ++i) {
        const CircuitSection& s = track.track_sections[i];
        const CircuitSection& t = track.track_sections[i + 1];
        const Across quad[4] = {{double(s.left.x), double(s.left.z)},
                                {double(s.right.x), double(s.right.z)},
                                {double(t.right.x), double(t.right.z)},
                                {double(t.left.x), double(t.left.z)}};
        if (inside(crossing, quad)) return true;
    }
    return false;
}

struct Tally {
    int middles = 0, edges = 0;
};

// Renders the current view and checks, quad by quad, the pixel under the middle of the road
// (where the road shows at least 2 pixels wide) and the pixels around the middle of each
// border band in sight.
Tally check_frame(const std::string& what)
{
    SCOPED_TRACE(what);
    render_scene();
    glFinish();
    Tally tally;
    const double y = track.track_sections[0].left.y;
    for (size_t i = 0; i + 1 < track.track_sections.size(); ++i) {
        const CircuitSection& a = track.track_sections[i];
        const CircuitSection& b = track.track_sections[i + 1];
        const double wa = width_of(a), wb = width_of(b);
        if (wa < 1 || wb < 1) continue;
        const Across mid = halfway(a, b, 0.5, 0.5);
        const Across left = halfway(a, b, 0, 0), right = halfway(a, b, 1, 1);
        const auto m = project(mid.x, y + ROAD_LIFT, mid.z);
        const auto l = project(left.x, y + ROAD_LIFT, left.z);
        const auto r = project(right.x, y + ROAD_LIFT, right.z);
        if (!m || !l || !r) continue;
        if (apart(*l, *r) >= 2) {
            ++tally.middles;
            const std::uint32_t c = pixel_at(static_cast<int>(m->x), static_cast<int>(m->y));
            EXPECT_TRUE(is_road_grey(c)) << "road middle of quad " << i << " is " << std::hex << c;
        }
        // The middle of the border band beyond each edge, 5 out of its 10, where the band
        // shows at least a pixel thick. Seen at a slant, the road lifted 1 unit above the
        // band hides the inner part of the band behind it: only bands in sight are checked.
        for (const double side : {-1.0, 1.0}) {
            auto beyond = [&](double units) {
                return halfway(a, b, side < 0 ? -units / wa : 1 + units / wa,
                               side < 0 ? -units / wb : 1 + units / wb);
            };
            const Across inner = beyond(0), middle = beyond(5), outer = beyond(10);
            const auto in = project(inner.x, y + BORDER_LIFT, inner.z);
            const auto e = project(middle.x, y + BORDER_LIFT, middle.z);
            const auto out = project(outer.x, y + BORDER_LIFT, outer.z);
            // The band's own direction on screen, from one section to the next.
            const Across from = across(a, side < 0 ? -5 / wa : 1 + 5 / wa);
            const Across to = across(b, side < 0 ? -5 / wb : 1 + 5 / wb);
            const auto f = project(from.x, y + BORDER_LIFT, from.z);
            const auto t = project(to.x, y + BORDER_LIFT, to.z);
            if (!in || !e || !out || !f || !t || apart(*f, *t) < 1) continue;
            // How thick the band shows across its own direction.
            const double thickness =
                std::fabs((out->x - in->x) * (t->y - f->y) - (out->y - in->y) * (t->x - f->x)) /
                apart(*f, *t);
            if (thickness < 1.0) continue;
            if (under_road(beyond(2.5), y) || under_road(middle, y) || under_road(beyond(7.5), y))
                continue;
            ++tally.edges;
            EXPECT_TRUE(white_near(*e)) << (side < 0 ? "left" : "right") << " border of quad " << i
                                        << " at " << e->x << "," << e->y;
        }
    }
    return tally;
}

struct ViewCase {
    const char* name;
    ViewModeValue mode;
    int min_middles;  // quads whose road middle is checked, at every zoom
    int min_edges;    // border bands checked
};

TEST_F(TrackOverview, RoadGreyAndBorderWhiteFromTheFramedOverviewOutward)
{
    const int quads = static_cast<int>(track.track_sections.size()) - 1;
    // Seen from above every band shows a pixel thick or more; at a slant many shrink below
    // a pixel, and those are not checked.
    for (const ViewCase& v : {ViewCase{"top", VIEW_TOP, quads, 2 * quads},
                              ViewCase{"three-quarter", VIEW_THREE_QUARTER, quads, quads / 5},
                              ViewCase{"side", VIEW_SIDE, quads * 9 / 10, 8}}) {
        SCOPED_TRACE(v.name);
        view_state.view_mode = v.mode;
        view_state.view_tilt = settled_tilt();
        special_key(GLUT_KEY_HOME, 0, 0);
        const float framed = view_state.view_distance;
        // Two zoom-outs with "=", as a user goes on from the overview.
        for (int zoom_outs = 0; zoom_outs <= 2; ++zoom_outs) {
            view_state.view_distance =
                static_cast<float>(framed * std::pow(ZOOM_FACTOR, zoom_outs));
            const Tally t = check_frame(std::to_string(zoom_outs) + " zoom-outs");
            EXPECT_GE(t.middles, v.min_middles) << zoom_outs;
            EXPECT_GE(t.edges, v.min_edges) << zoom_outs;
        }
    }
}

// The whole frame read back.
std::vector<unsigned char> frame_pixels()
{
    std::vector<unsigned char> rgb(static_cast<size_t>(WIDTH) * HEIGHT * 3);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// The border and then the road painted over it whatever the depth: what the flat track
// shows from above it, with the same vertices and lighting as draw_track.
void paint_bottom_up()
{
    const GLfloat white[] = {1, 1, 1, 1};
    const GLfloat grey[] = {0.3f, 0.3f, 0.3f, 1};
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -view_state.view_distance);
    glRotatef(view_state.view_tilt, 1.0f, 0.0f, 0.0f);
    glTranslated(view_state.pan_x, 0.0, view_state.pan_z);
    glDepthMask(GL_FALSE);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glBegin(GL_QUAD_STRIP);
    for (const CircuitSection& s : track.track_sections) {
        const BorderEdge edge = border_edge(s);
        glVertex3fv(edge.left);
        glVertex3fv(edge.right);
    }
    glEnd();
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, grey);
    glBegin(GL_QUAD_STRIP);
    for (const CircuitSection& s : track.track_sections) {
        glVertex3f(float(s.left.x), float(s.left.y + ROAD_LIFT), float(s.left.z));
        glVertex3f(float(s.right.x), float(s.right.y + ROAD_LIFT), float(s.right.z));
    }
    glEnd();
    glDepthMask(GL_TRUE);
    glPopMatrix();
    glFinish();
}

TEST_F(TrackOverview, EveryPixelIsTheTrackPaintedBottomUp)
{
    for (ViewModeValue mode : {VIEW_TOP, VIEW_THREE_QUARTER, VIEW_SIDE}) {
        view_state.view_mode = mode;
        view_state.view_tilt = settled_tilt();
        special_key(GLUT_KEY_HOME, 0, 0);
        const float framed = view_state.view_distance;
        for (const double factor : {1.0, ZOOM_FACTOR * ZOOM_FACTOR, 2.5}) {
            view_state.view_distance = static_cast<float>(framed * factor);
            render_scene();
            glFinish();
            const auto scene = frame_pixels();
            paint_bottom_up();
            const auto expected = frame_pixels();
            int wrong = 0;
            for (size_t i = 0; i < scene.size(); ++i) wrong += std::abs(scene[i] - expected[i]) > 2;
            EXPECT_EQ(wrong, 0) << "view " << int(mode) << ", distance "
                                << view_state.view_distance;
        }
    }
}

TEST_F(TrackOverview, RoadStaysGreyUpToTheFarPlane)
{
    // The top view from so far that the circuit is a small figure near the far plane.
    view_state.view_mode = VIEW_TOP;
    view_state.view_tilt = TOP_TILT;
    special_key(GLUT_KEY_HOME, 0, 0);
    view_state.view_distance = static_cast<float>(FAR_PLANE - 200);
    const Tally t = check_frame("near the far plane");
    EXPECT_GT(t.middles, static_cast<int>(track.track_sections.size()) / 2);
}

// A flat square of 40 units centred on its origin, at height 0.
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

TEST_F(TrackOverview, HomeFramesPlacedObjectsByWhatTheyDraw)
{
    clear_sections();
    const GLuint list = square_list();
    // Scaled 10 times, the first square reaches 200 units from its origin along x.
    track.placed_objects.push_front(PlacedObject{"a.ogl", {-3000, 55, 400}, 10.0f, 0, int(list)});
    track.placed_objects.push_front(PlacedObject{"b.ogl", {2000, 55, -600}, 1.0f, 0, int(list)});
    view_state.view_mode = VIEW_TOP;
    view_state.view_tilt = TOP_TILT;
    special_key(GLUT_KEY_HOME, 0, 0);
    // Between the outermost corners, -3200 and 2020, lies the middle; 0.95 of the half
    // window holds the half width, 2610, at the depth of the squares.
    EXPECT_NEAR(view_state.pan_x, -(-3200 + 2020) / 2.0, 1.0);
    EXPECT_NEAR(view_state.view_distance - 55, 3 * 2610 / (1 - FIT_MARGIN), 2.0);
    const auto left = project(-3200, 55, 400), right = project(2020, 55, -600);
    ASSERT_TRUE(left && right);
    EXPECT_NEAR(left->x, WIDTH * 0.025, 1.0);
    EXPECT_NEAR(right->x, WIDTH * 0.975, 1.0);

    // With an object selected Home frames the same, and moves nothing.
    const ViewFit framed{view_state.view_distance, view_state.pan_x, view_state.pan_z};
    view_state.view_distance = 500;
    select_next_object();
    ASSERT_EQ(track.object_mode, 1);
    special_key(GLUT_KEY_HOME, 0, 0);
    EXPECT_EQ(view_state.view_distance, framed.distance);
    EXPECT_EQ(view_state.pan_x, framed.pan_x);
    EXPECT_EQ(view_state.pan_z, framed.pan_z);
    EXPECT_EQ(track.placed_objects.front().position, (CircuitPoint{2000, 55, -600}));
    glDeleteLists(list, 1);
}

TEST_F(TrackOverview, HomeFramesVelmoWithEveryObjectInTheEditorsWindow)
{
    reshape_view(WINDOW_WIDTH, WINDOW_HEIGHT);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(SOURCE_DIR "/data");
    testing::internal::CaptureStdout();
    const int loaded = load_circuit("Circuits/Velmo.cir");
    testing::internal::GetCapturedStdout();
    std::filesystem::current_path(previous);
    ASSERT_EQ(loaded, 1);
    ASSERT_GT(track.placed_objects.size(), 40u);
    const std::vector<WorldPoint> drawn = object_points();
    for (ViewModeValue mode : {VIEW_TOP, VIEW_THREE_QUARTER, VIEW_SIDE}) {
        SCOPED_TRACE(int(mode));
        view_state.view_mode = mode;
        view_state.view_tilt = settled_tilt();
        special_key(GLUT_KEY_HOME, 0, 0);
        // Every vertex the objects draw lands inside the window, off its edges.
        double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
        for (const WorldPoint& p : drawn) {
            const auto at = project(p.x, p.y, p.z, WINDOW_WIDTH, WINDOW_HEIGHT);
            ASSERT_TRUE(at) << p.x << "," << p.y << "," << p.z;
            left = std::min(left, at->x);
            right = std::max(right, at->x);
            bottom = std::min(bottom, at->y);
            top = std::max(top, at->y);
        }
        EXPECT_GE(left, WINDOW_WIDTH * 0.02);
        EXPECT_LE(right, WINDOW_WIDTH * 0.98);
        EXPECT_GE(bottom, WINDOW_HEIGHT * 0.02);
        EXPECT_LE(top, WINDOW_HEIGHT * 0.98);
    }
    release_objects();
}

TEST_F(TrackOverview, HomeDoesNothingOnAnEmptyCircuit)
{
    clear_sections();
    view_state.view_distance = 1234;
    view_state.pan_x = 5;
    view_state.pan_z = -7;
    special_key(GLUT_KEY_HOME, 0, 0);
    EXPECT_EQ(view_state.view_distance, 1234.0f);
    EXPECT_EQ(view_state.pan_x, 5.0f);
    EXPECT_EQ(view_state.pan_z, -7.0f);
    EXPECT_TRUE(track.track_sections.empty());  // and no section was laid
}

}  // namespace
