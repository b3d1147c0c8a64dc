// Where the driving screen's three cameras put a world point and the vehicle's own points for
// each installed vehicle, compared with the transform chains computed here apart from GL.
#include "korvex/app_state.h"
#include "korvex/camera.h"
#include "korvex/driving_screen.h"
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

// The draw hook is a plain function pointer that takes only a ViewMode, so the probe's position
// has to reach it through this variable. frame() sets it before it captures.
std::array<double, 3> vehicle_point{};
// One entry per call of the probe. Comparing the whole vector with a single mode therefore checks
// both that the right mode was passed and that the hook ran exactly once.
std::vector<ViewMode> drawn_modes;

void draw_probe_vehicle(ViewMode mode)
{
    drawn_modes.push_back(mode);
    glBegin(GL_POINTS);
    glVertex3d(vehicle_point[0], vehicle_point[1], vehicle_point[2]);
    glEnd();
}

// One camera setup, filled in by position from the tables below, so the order of the members
// matters. Angles are in degrees.
struct CameraCase {
    const char* name;
    ViewMode mode;
    bool formula1;
    // x and z are the negated world position: a vehicle with x -3300 and z -1200 stands at world
    // (3300, 0, 1200).
    float x, z, heading, lean;  // vehicle state
    float yaw, pitch, distance;
    std::array<double, 3> world;    // drawn by the circuit list
    std::array<double, 3> vehicle;  // drawn by the vehicle, in its own frame
};

// Each view is tried with the car and with the bike, since the chase and on-board chains differ
// between the two. The world points lie near the vehicle or ahead of the camera, so that they stay
// in view.
const CameraCase CASES[] = {
    {"chase, car, level",
     VIEW_CHASE,
     true,
     -3300,
     -1200,
     180,
     0,
     0,
     0,
     90,
     {3320, 0, 1190},
     {-10, 0, 5}},
    {"chase, car, turned",
     VIEW_CHASE,
     true,
     -3300,
     -1200,
     150,
     12,
     35,
     -8,
     60,
     {3280, 5, 1230},
     {-20, 3, -6}},
    {"chase, bike",
     VIEW_CHASE,
     false,
     1000,
     -400,
     -30,
     -20,
     300,
     15,
     120,
     {-980, 0, 420},
     {5, 10, 4}},
    {"fixed, car", VIEW_FIXED, true, -100, 600, 90, 0, 20, 5, 90, {50, 0, -500}, {-15, 2, 3}},
    {"fixed, bike leaning",
     VIEW_FIXED,
     false,
     -30,
     400,
     200,
     25,
     6,
     -4,
     90,
     {0, 0, -300},
     {0, 20, 5}},
    {"on board, car",
     VIEW_ONBOARD,
     true,
     -3300,
     -1200,
     180,
     0,
     263,
     10,
     90,
     {3800, 0, 1200},
     {-40, 0, 0}},
    {"on board, bike leaning",
     VIEW_ONBOARD,
     false,
     -3300,
     -1200,
     160,
     18,
     263,
     5,
     90,
     {3770, 10, 1030},
     {-40, 5, 2}},
};

// The chains as the driving screen describes them, from the reshaped identity modelview.
void expected_matrices(const CameraCase& c, float eye, Mat4& world, Mat4& vehicle)
{
    const Mat4 lift = translate(0, -eye, 0);
    // The rightmost factor acts on a point first, so yaw is applied before pitch. Pitch turns
    // about the diagonal (1, 1, 0) here; only the on-board world chain below turns it about x
    // alone.
    const Mat4 pitch_yaw = rotate(c.pitch, 1, 1, 0) * rotate(c.yaw, 0, 1, 0);
    switch (c.mode) {
    case VIEW_FIXED:
        world = lift * pitch_yaw;
        // The camera stays put and the vehicle is moved out to its place, hence the minus signs: x
        // -100 and z 600 put it at world (100, 0, -600). Lean acts first, in the vehicle's own
        // frame, and then heading.
        vehicle = world * translate(-c.x, 0, -c.z) * rotate(c.heading, 0, -1, 0) *
                  rotate(c.lean, 1, 0, 0);
        break;
    case VIEW_CHASE: {
        // The car is seen from higher and farther back than the bike: with eye 9 it drops 9 + 18 =
        // 27 and recedes 20 more, while the bike drops only 8.5.
        const Mat4 base = c.formula1 ? lift * translate(0, -2 * eye, -20) : lift;
        const Mat4 orbit = base * translate(0, 0, -c.distance) * pitch_yaw;
        // The world is shifted and turned around the vehicle, which itself only leans. In the
        // first case world (3320, 0, 1190) becomes (20, 0, -10), heading 180 makes it (-20, 0,
        // 10), and the orbit puts it at (-20, -27, -100) from the eye.
        world = orbit * rotate(c.heading, 0, 1, 0) * translate(c.x, 0, c.z);
        vehicle = orbit * rotate(c.lean, 1, 0, 0);
        break;
    }
    case VIEW_ONBOARD:
        // The rider's view leans, so the world is turned the opposite way, about -x, and the
        // vehicle chain below has no lean at all. The bike is lowered by the eye height twice, 17
        // in all, the car once.
        world = lift * rotate(c.pitch, 1, 0, 0) * rotate(c.yaw, 0, 1, 0) *
                rotate(c.lean, -1, 0, 0) * rotate(c.heading, 0, 1, 0) * translate(c.x, 0, c.z);
        vehicle = (c.formula1 ? lift : lift * translate(0, -eye, 0)) * pitch_yaw;
        break;
    }
}

// Runs the real draw_driving_frame with a one-point circuit and a one-point vehicle. The screen,
// camera and vehicle globals it changes are put back in TearDown, because they outlive each test.
class DrivingCameraGl : public testing::Test {
protected:
    void SetUp() override
    {
        reset_gl_state();
        reshape_view(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
        saved_list_ = driving_screen.circuit_list;
        // A list name of the fixture's own, so that compiling the probe point never overwrites a
        // circuit list that was already there.
        driving_screen.circuit_list = static_cast<int>(glGenLists(1));
        drawn_modes.clear();
    }
    void TearDown() override
    {
        // Must come before the saved name is put back; the other way round, the saved list would
        // be deleted and the probe's list left behind.
        glDeleteLists(static_cast<GLuint>(driving_screen.circuit_list), 1);
        driving_screen.circuit_list = saved_list_;
        vehicle_hooks = VehicleHooks{};
        vehicle_state = VehicleState{};
        camera.view_mode = VIEW_CHASE;
        camera.camera_yaw = camera.camera_pitch = 0.0f;
        app_state.camera_distance = CAMERA_DISTANCE_START;
    }

    // The circuit list becomes a single point at `world`; the vehicle a point at `own`.
    std::vector<FeedbackPrimitive> frame(const CameraCase& c)
    {
        // Compiling into the same name replaces the previous contents, so each frame holds one
        // world point. GL_COMPILE only records it; nothing is drawn until the frame calls the
        // list.
        glNewList(static_cast<GLuint>(driving_screen.circuit_list), GL_COMPILE);
        glBegin(GL_POINTS);
        glVertex3d(c.world[0], c.world[1], c.world[2]);
        glEnd();
        glEndList();
        vehicle_point = c.vehicle;
        // The vehicle's own install gives the eye height and the chase offset the cases
        // expect (9 for the car, 8.5 for the bike); only its drawing is the probe's.
        vehicle_hooks = VehicleHooks{};
        if (c.formula1) formula1_install(vehicle_hooks);
        else motorbike_install(vehicle_hooks);
        // Has to follow the install, which sets draw to the vehicle's own function.
        vehicle_hooks.draw = draw_probe_vehicle;
        vehicle_state = VehicleState{};
        vehicle_state.x = c.x;
        vehicle_state.z = c.z;
        vehicle_state.heading = c.heading;
        vehicle_state.lean = c.lean;
        camera.view_mode = c.mode;
        camera.camera_yaw = c.yaw;
        camera.camera_pitch = c.pitch;
        app_state.camera_distance = c.distance;
        // The expected chains start from the identity, so the frame must too; anything left in the
        // modelview would shift both points.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        auto prims = capture_feedback(draw_driving_frame);
        GLdouble after[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, after);
        // Entries 0, 5, 10 and 15 are the diagonal. The comparison is exact because a matrix that
        // was saved and restored carries no rounding, unlike one undone by inverse transforms.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(after[i], i % 5 == 0 ? 1.0 : 0.0) << "matrix not restored";
        return prims;
    }

    int saved_list_ = -1;
};

// Feedback vertices are in window coordinates, so x and y may be off by a twentieth of a pixel.
// Depth runs from 0 to 1 and needs a much tighter bound.
void expect_at(const FeedbackVertex& got, const WindowPoint& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 0.05) << what;
    EXPECT_NEAR(got.y, want.y, 0.05) << what;
    EXPECT_NEAR(got.z, want.depth, 1e-4) << what;
}

TEST_F(DrivingCameraGl, EachViewPlacesWorldAndVehicle)
{
    // Has to equal the projection that reshape_view sets for a square window, or every case fails.
    const Mat4 projection = frustum(-1, 1, -1, 1, 3, 5000);
    for (const CameraCase& c : CASES) {
        SCOPED_TRACE(c.name);
        Mat4 world, vehicle;
        expected_matrices(c, c.formula1 ? 9.0f : 8.5f, world, vehicle);
        const WindowPoint w =
            to_window(projection, world, c.world[0], c.world[1], c.world[2], GL_TEST_WINDOW_SIZE);
        const WindowPoint v = to_window(projection, vehicle, c.vehicle[0], c.vehicle[1],
                                        c.vehicle[2], GL_TEST_WINDOW_SIZE);
        // GL clips a point outside the view and returns no primitive for it. Checking first tells
        // a badly chosen case apart from a camera error.
        ASSERT_TRUE(w.visible && v.visible) << "case chosen out of view";

        drawn_modes.clear();
        const auto prims = frame(c);
        // The indices below rely on the circuit being drawn before the vehicle.
        ASSERT_EQ(prims.size(), 2u);
        expect_at(prims[0].vertices[0], w, "world point");
        expect_at(prims[1].vertices[0], v, "vehicle point");
        EXPECT_EQ(drawn_modes, std::vector<ViewMode>{c.mode});
    }
}

// Outside the car, the world point where the vehicle stands lands on the vehicle's reference
// point, whatever the angles: the circuit and the vehicle agree.
TEST_F(DrivingCameraGl, VehicleStandsWhereTheWorldPutsIt)
{
    // Each world point is (-x, 0, -z) and each vehicle point the origin, which heading and lean
    // leave in place. The on-board view cannot be tested this way: there the vehicle's place has
    // eye depth 0, in front of the near plane at 3, and is clipped.
    const CameraCase cases[] = {
        {"chase", VIEW_CHASE, true, -3300, -1200, 137, 0, 200, 20, 150, {3300, 0, 1200}, {0, 0, 0}},
        {"chase, bike", VIEW_CHASE, false, 500, 80, -75, 0, 10, -30, 70, {-500, 0, -80}, {0, 0, 0}},
        {"fixed", VIEW_FIXED, true, -80, 700, 33, 15, 10, 5, 90, {80, 0, -700}, {0, 0, 0}},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto prims = frame(c);
        ASSERT_EQ(prims.size(), 2u);
        // The two captured points are compared with each other, not with expected_matrices, so
        // this check does not depend on the chains computed above.
        EXPECT_NEAR(prims[0].vertices[0].x, prims[1].vertices[0].x, 0.05);
        EXPECT_NEAR(prims[0].vertices[0].y, prims[1].vertices[0].y, 0.05);
        EXPECT_NEAR(prims[0].vertices[0].z, prims[1].vertices[0].z, 1e-4);
    }
}

// The chase view from the start looks at the vehicle's left side; '2' (yaw 270) from behind,
// '8' (yaw 90) from in front.
TEST_F(DrivingCameraGl, ChaseYawChoosesTheSideSeen)
{
    struct SideCase {
        const char* name;
        float yaw;
        std::array<double, 3> probe;  // a point of the vehicle, against its reference point
        // A dx_sign of 0 requires the probe to stay on the centre column; a depth_sign of 0 leaves
        // depth unchecked. Larger window depth is farther away.
        double dx_sign, depth_sign;   // where the probe lands: left/right, nearer/farther
    };
    // At yaw 270 the nose (-10, 0, 0) turns to (0, 0, -10), 100 from the eye instead of 90, so it
    // is farther; at yaw 90 it turns to (0, 0, 10) and is nearer, at 80.
    const SideCase cases[] = {
        {"start: left side nearer", 0, {0, 0, 10}, 0, -1},
        {"start: nose to the left", 0, {-10, 0, 0}, -1, 0},
        {"'2': nose away", 270, {-10, 0, 0}, 0, 1},
        {"'8': nose toward", 90, {-10, 0, 0}, 0, -1},
    };
    for (const SideCase& s : cases) {
        SCOPED_TRACE(s.name);
        const CameraCase at_origin{"", VIEW_CHASE, false, -3300, -1200,           180,
                                   0,  s.yaw,      0,     90,    {3300, 0, 1200}, {0, 0, 0}};
        CameraCase probed = at_origin;
        probed.vehicle = s.probe;
        // Element 1 is the vehicle's point. The two frames differ only in that point, so the
        // difference between them is due to the view's yaw alone.
        const FeedbackVertex centre = frame(at_origin)[1].vertices[0];
        const FeedbackVertex probe = frame(probed)[1].vertices[0];
        // The reference point lies on the orbit's axis, so it lands midway across at any yaw. Its
        // height is not checked, as the eye height puts it below the middle.
        EXPECT_NEAR(centre.x, GL_TEST_WINDOW_SIZE / 2.0, 0.05);
        if (s.dx_sign != 0) {
            EXPECT_GT((probe.x - centre.x) * s.dx_sign, 1.0);
        } else {
            EXPECT_NEAR(probe.x, centre.x, 0.05);
        }
        if (s.depth_sign != 0) {
            EXPECT_GT((probe.z - centre.z) * s.depth_sign, 0.0);
        }
    }
}

}  // namespace
