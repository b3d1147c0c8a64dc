// The run's fixed GL state, the reshape callback, the selection screen's entries and
// turntables, and the start of driving.
#include "korvex/app_state.h"
#include "korvex/camera.h"
#include "korvex/driven_circuit.h"
#include "korvex/driving_screen.h"
#include "korvex/selection_screen.h"
#include "korvex/startup.h"
#include "tests/korvex/gl_scene_setup.h"
#include "tests/korvex/view_math.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace korvex;
using namespace view_math;

namespace {

// Room for four floats: a colour fills them all, while a single value such as the depth clear
// value lands in [0] and leaves the zeros behind it. A name that returns more than four, such as a
// matrix, would write past the array.
std::array<float, 4> get_floats(GLenum name)
{
    std::array<float, 4> v{};
    glGetFloatv(name, v.data());
    return v;
}

// The selection screen is a global that outlives each test, so its list and current_vehicle are
// emptied together on both sides: the pointer aims at an element of the list and would dangle if
// only the list were cleared.
class StartupScreens : public testing::Test {
protected:
    void SetUp() override
    {
        reset_gl_state();
        selection_screen.vehicle_list.clear();
        selection_screen.current_vehicle = nullptr;
    }
    void TearDown() override
    {
        // The entries hold the display list names, so the lists are deleted before the entries go.
        for (const VehicleEntry& e : selection_screen.vehicle_list)
            glDeleteLists(static_cast<GLuint>(e.list), 1);
        selection_screen.vehicle_list.clear();
        selection_screen.current_vehicle = nullptr;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};

TEST_F(StartupScreens, RunStateAtStart)
{
    init_run_gl_state();
    EXPECT_EQ(get_floats(GL_COLOR_CLEAR_VALUE), (std::array<float, 4>{0.8f, 0.8f, 1.0f, 0.0f}));
    EXPECT_EQ(get_floats(GL_DEPTH_CLEAR_VALUE)[0], 1.0f);
    EXPECT_EQ(get_int(GL_BLEND_SRC), GL_SRC_ALPHA);
    EXPECT_EQ(get_int(GL_BLEND_DST), GL_ONE_MINUS_SRC_ALPHA);
    for (GLenum cap : {GL_BLEND, GL_LIGHT0, GL_LIGHTING, GL_DEPTH_TEST, GL_NORMALIZE})
        EXPECT_TRUE(glIsEnabled(cap)) << cap;
    std::array<float, 4> light{};
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, light.data());
    EXPECT_EQ(light, (std::array<float, 4>{1, 1, 1, 1}));
    // A direction, taken with the identity modelview: fixed relative to the eye.
    glGetLightfv(GL_LIGHT0, GL_POSITION, light.data());
    // The last component, 0, marks a direction. glLightfv stores the position multiplied by the
    // modelview of that moment, so a rotation left there would alter these numbers.
    EXPECT_EQ(light, (std::array<float, 4>{0, 100, 100, 0}));
}

TEST_F(StartupScreens, TextureStateOfTheRun)
{
    init_texture_state();
    EXPECT_EQ(get_int(GL_SHADE_MODEL), GL_SMOOTH);
    EXPECT_EQ(get_int(GL_UNPACK_ALIGNMENT), 1);
    GLint v = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &v);
    EXPECT_EQ(v, GL_DECAL);
    // Paired by index with expected. Filters and wrapping belong to the texture object bound to
    // GL_TEXTURE_2D, so they are read from the one bound now.
    const GLenum params[] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S,
                             GL_TEXTURE_WRAP_T};
    const GLint expected[] = {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
    for (int i = 0; i < 4; ++i) {
        glGetTexParameteriv(GL_TEXTURE_2D, params[i], &v);
        EXPECT_EQ(v, expected[i]) << params[i];
    }
}

TEST_F(StartupScreens, ReshapeKeepsTheSquareFrustum)
{
    // A wide and a tall window expect the same projection: the shape of the window is not
    // compensated, so the picture stretches with it.
    for (const auto& size : {std::array<int, 2>{640, 480}, std::array<int, 2>{200, 700}}) {
        glMatrixMode(GL_PROJECTION);
        glTranslatef(1, 2, 3);  // whatever was there before goes
        reshape_view(size[0], size[1]);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], size[0]);
        EXPECT_EQ(viewport[3], size[1]);
        EXPECT_EQ(get_int(GL_MATRIX_MODE), GL_MODELVIEW);
        GLdouble m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, m);
        // Near 3 and far 5000 over -1..1 give m[0] = 2 * 3 / 2 = 3 and m[14] = -2 * 3 * 5000 /
        // 4997, about -6.0036.
        const Mat4 expected = frustum(-1, 1, -1, 1, 3, 5000);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(m[i], expected.m[static_cast<size_t>(i)], 1e-6) << i;
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        // Indices 0, 5, 10 and 15 are the diagonal, hence the identity.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0) << i;
    }
}

// A file that cannot be opened leaves both the list and the selection untouched; each success goes
// to the front and becomes the selected vehicle.
TEST_F(StartupScreens, VehicleEntriesNewestFirst)
{
    WorkingDirectory in(SCENE_FIXTURES);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(add_vehicle_entry("Objets/absent.ogl", VEHICLE_MOTORBIKE));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Impossible d'ouvrir le fichier Objets/absent.ogl !\n");
    EXPECT_TRUE(selection_screen.vehicle_list.empty());
    EXPECT_EQ(selection_screen.current_vehicle, nullptr);

    // googletest allows one stdout capture at a time, so the earlier one had to be collected
    // first.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(add_vehicle_entry("Objets/tri.ogl", VEHICLE_MOTORBIKE));
    EXPECT_TRUE(add_vehicle_entry("Objets/textured.ogl", VEHICLE_FORMULA1));
    testing::internal::GetCapturedStdout();
    // Fatal on a mismatch, since front() and std::next() below need both entries.
    ASSERT_EQ(
        std::distance(selection_screen.vehicle_list.begin(), selection_screen.vehicle_list.end()),
        2);
    // A reference, so that comparing addresses shows current_vehicle pointing at the list's own
    // element.
    const VehicleEntry& head = selection_screen.vehicle_list.front();
    EXPECT_EQ(selection_screen.current_vehicle, &head);
    EXPECT_EQ(head.kind, VEHICLE_FORMULA1);
    EXPECT_EQ(head.angle, 0.0f);
    EXPECT_EQ(std::next(selection_screen.vehicle_list.begin())->kind, VEHICLE_MOTORBIKE);
    for (const VehicleEntry& e : selection_screen.vehicle_list)
        EXPECT_TRUE(glIsList(static_cast<GLuint>(e.list)));
}

// Feedback mode returns the drawn vertices in window coordinates, which are compared with
// positions worked out separately from the matrices expected.
TEST_F(StartupScreens, TurntablesSideBySide)
{
    WorkingDirectory in(SCENE_FIXTURES);
    testing::internal::CaptureStdout();
    add_vehicle_entry("Objets/tri.ogl", VEHICLE_MOTORBIKE);
    add_vehicle_entry("Objets/tri.ogl", VEHICLE_FORMULA1);
    testing::internal::GetCapturedStdout();
    const float angles[] = {33.0f, 250.0f};
    int i = 0;
    // In list order, so the entry added last gets 33 and the first one 250; two different angles
    // reveal a swap.
    for (VehicleEntry& e : selection_screen.vehicle_list) e.angle = angles[i++];

    reshape_view(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
    const auto prims = capture_feedback(draw_selection);
    ASSERT_EQ(prims.size(), 2u);

    const Mat4 projection = frustum(-1, 1, -1, 1, 3, 5000);
    // The triangle's vertices (0,0,0) (10,0,0) (0,10,0) on entry i's turntable.
    const double model[3][3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    // Entry 0 stands at x = -30, entry 1 at x = 30. The model's origin is not moved by the
    // rotations: 3 * -30 / 180 = -0.5 puts it a quarter of the way across the window, and y = 30
    // three quarters of the way up.
    for (size_t entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        // Read from the right: tilt by 5, spin by the entry's angle, tilt the turntable by 20,
        // then move into place. Another order would tilt the spin axis differently.
        const Mat4 place = translate(-30 + 60.0 * static_cast<double>(entry), 30, -180) *
                           rotate(20, 1, 0, 0) * rotate(angles[entry], 0, 1, 0) *
                           rotate(5, 1, 0, 0);
        for (const FeedbackVertex& got : prims[entry].vertices) {
            // Each vertex may match any of the three corners, so the order in which feedback
            // reports them does not matter.
            bool found = false;
            for (const auto& p : model) {
                const WindowPoint w =
                    to_window(projection, place, p[0], p[1], p[2], GL_TEST_WINDOW_SIZE);
                found = found || (std::abs(got.x - w.x) < 0.05 && std::abs(got.y - w.y) < 0.05 &&
                                  std::abs(got.z - w.depth) < 1e-4);
            }
            EXPECT_TRUE(found) << got.x << ", " << got.y;
        }
        // Left of the centre first, both in the upper half.
        EXPECT_EQ(prims[entry].vertices[0].x < GL_TEST_WINDOW_SIZE / 2.0, entry == 0);
        EXPECT_GT(prims[entry].vertices[0].y, GL_TEST_WINDOW_SIZE / 2.0);
    }
}

struct StartCase {
    const char* name;
    VehicleKind kind;
    bool with_world;  // the world fixtures, or an empty directory
    float eye_height;
    bool is_formula1;
};

// Both cases go through the same start; only the data differs, and missing files must still leave
// installed hooks, the texture state and drawable views.
TEST_F(StartupScreens, StartDrivingInstallsLoadsAndBuilds)
{
    const StartCase cases[] = {
        {"car on the circuit", VEHICLE_FORMULA1, true, 9.0f, true},
        {"bike, no data at all", VEHICLE_MOTORBIKE, false, 8.5f, false},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the WorkingDirectory so that it is destroyed after it: the test has left
        // the directory by the time it is removed.
        EmptyDirectory empty;
        WorkingDirectory in(c.with_world ? std::string(WORLD_FIXTURES) : empty.path());
        // Each of these four settings differs from the value checked below, so the checks pass
        // only if start_driving sets them itself.
        glShadeModel(GL_FLAT);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        driven_circuit = DrivenCircuit{};  // each case is a run of its own
        testing::internal::CaptureStdout();
        start_driving(c.kind);
        const std::string printed = testing::internal::GetCapturedStdout();

        EXPECT_EQ(vehicle_hooks.eye_height, c.eye_height);
        EXPECT_EQ(vehicle_hooks.is_formula1, c.is_formula1);
        EXPECT_TRUE(vehicle_hooks.draw && vehicle_hooks.step && vehicle_hooks.special_key &&
                    vehicle_hooks.key && vehicle_hooks.load_models);
        if (c.with_world) {
            EXPECT_GT(driving_screen.circuit_list, 0);
            EXPECT_TRUE(glIsList(static_cast<GLuint>(driving_screen.circuit_list)));
            EXPECT_NE(printed.find("'Objets/plot.ogl'"), std::string::npos) << printed;
        } else {
            // 0 is distinct from the -1 stored after the previous case, so it was written by this
            // start.
            EXPECT_EQ(driving_screen.circuit_list,
                      0);  // the vehicle drives on the sky colour alone
            EXPECT_NE(printed.find("Impossible d'ouvrir le fichier Objets/"), std::string::npos);
        }
        EXPECT_EQ(get_int(GL_SHADE_MODEL), GL_SMOOTH);
        EXPECT_EQ(get_int(GL_UNPACK_ALIGNMENT), 1);
        GLint v = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &v);
        EXPECT_EQ(v, GL_DECAL);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &v);
        EXPECT_EQ(v, GL_LINEAR);

        // A frame of each view draws without a GL error, whatever is missing.
        reshape_view(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
        // glGetError also clears the error it returns, so a failure is reported under the view
        // that caused it.
        for (ViewMode mode : {VIEW_FIXED, VIEW_CHASE, VIEW_ONBOARD}) {
            camera.view_mode = mode;
            draw_driving_frame();
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << int(mode);
        }
        // 0 and -1 name no list, and the cast would turn -1 into the largest GLuint.
        if (driving_screen.circuit_list > 0)
            glDeleteLists(static_cast<GLuint>(driving_screen.circuit_list), 1);
        driving_screen.circuit_list = -1;
    }
    // The fixture's TearDown resets only the selection screen, so the view and the hooks are put
    // back here for the tests that follow.
    camera.view_mode = VIEW_CHASE;
    vehicle_hooks = VehicleHooks{};
}

}  // namespace
