// What the motorbike draws: rolling wheels, the steered front, its rider, and its model lists.
#include "korvex/motorbike.h"
#include "tests/korvex/gl_scene_setup.h"
#include "tests/korvex/vehicle_geometry.h"

#include <gtest/gtest.h>

#include <string>

using namespace korvex;

namespace {

// The fixture files' vertices (file p q r is GL (p, r, q)).
const Vec3 BODY_TRIANGLE[] = {{-40, 0, 30}, {-30, 0, 30}, {-40, 10, 30}};
const Vec3 RIDER_TRIANGLE[] = {{0, 60, 0}, {4, 60, 0}, {0, 64, 0}};

// The nose points along -x, so a positive turn about z lowers it.
constexpr double BODY_TILT = 3;  // degrees, nose down, about z
const Vec3 Z_AXIS{0, 0, 1};

Vec3 tilted(Vec3 v) { return rotate_about(v, Z_AXIS, BODY_TILT); }
// In moto_draw_body's own frame, before hook_frame. The wheels are drawn inside the tilted frame,
// so their centres tilt too: (12, -13, 0) becomes about (12.66, -12.35, 0).
const Vec3 REAR_AXLE = tilted({12, -13, 0});
const Vec3 FRONT_AXLE = tilted({-24, -12, 0});
// A point on the steering axis. The axis itself is tilted as well, which the steering test allows
// for separately.
const Vec3 STEERING_HEAD = tilted({-17.5, -12, 0});

// In the draw hook's frame: halved and raised by 20 first.
Vec3 hook_frame(Vec3 v) { return 0.5 * (Vec3{0, 20, 0} + v); }
// The tilt comes before the raise and the halving; in another order the body would swing about a
// different point.
Vec3 placed_body(Vec3 v) { return hook_frame(tilted(v)); }
// The rider is scaled by 1.3 and given a small turn of his own, without the body's tilt. Leaving
// that turn aside, a point 60 up goes to 78, and hook_frame makes it (78 + 20) / 2 = 49.
Vec3 placed_rider(Vec3 v) { return hook_frame(rotate_about(1.3 * v, {0, -1, 1}, 2)); }

// Draws the body at one rolled distance and steering angle. Vertices come back in drawing order
// with repeats kept, so two calls can be compared index by index.
std::vector<Vec3> body_at(float distance, float steer)
{
    vehicle_state = VehicleState{};
    vehicle_state.distance = distance;
    vehicle_state.steer_angle = steer;
    // No body model, so that only the parts drawn in code are counted.
    moto_state.moto_body_list = -1;
    auto vertices = drawn_vertices(40, moto_draw_body);
    vehicle_state = VehicleState{};
    return vertices;
}

}  // namespace

// The vertices a wheel drawn alone sends that do not lie on its axle.
std::size_t off_axle_vertices(const std::function<void()>& draw_wheel)
{
    // Points on the axle stay put when the wheel rolls, so they are left out; the count is then
    // the number of vertices that must move. Repeats are counted, as in body_at.
    std::size_t n = 0;
    for (const Vec3& v : drawn_vertices(40, draw_wheel)) n += std::hypot(v.x, v.y) > 1e-3;
    return n;
}

TEST(MotorbikeBody, WheelsRollTwelveDegreesPerUnitOfDistance)
{
    const std::size_t rear_count = off_axle_vertices([] { moto_draw_rear_wheel(6.5f, 8.2f); });
    const std::size_t front_count = off_axle_vertices([] { moto_draw_front_wheel(6, 7.4f); });
    ASSERT_GT(rear_count, 0u);
    ASSERT_GT(front_count, 0u);
    const auto still = body_at(0, 0);
    // 2.5 units is 30 degrees and -4 is -48, rolling backwards. 31 is 372 degrees, which must look
    // like 12, so distances past a full turn are covered.
    for (const float d : {2.5f, 0.5f, -4.0f, 31.0f}) {
        const auto rolled = body_at(d, 0);
        ASSERT_EQ(still.size(), rolled.size());
        std::size_t rear = 0, front = 0;
        for (std::size_t i = 0; i < still.size(); ++i) {
            // The frame and the points on the axles do not move and are skipped; whatever is left
            // has to belong to one of the wheels.
            if (distance(still[i], rolled[i]) < 1e-3) continue;
            const bool about_rear =
                distance(rolled[i], rotate_about(still[i], Z_AXIS, 12 * d, REAR_AXLE)) < 2e-3;
            const bool about_front =
                distance(rolled[i], rotate_about(still[i], Z_AXIS, 12 * d, FRONT_AXLE)) < 2e-3;
            EXPECT_TRUE(about_rear || about_front) << "vertex " << i << " at distance " << d;
            // Equal turns about two different axles never agree on a point, so a moved vertex
            // counts for one wheel only.
            rear += about_rear;
            front += about_front;
        }
        EXPECT_EQ(rear, rear_count) << "the whole rear wheel rolls, at distance " << d;
        EXPECT_EQ(front, front_count) << "the whole front wheel rolls, at distance " << d;
    }
}

TEST(MotorbikeBody, FrontAssemblyTurnsAboutTheSteeringHead)
{
    // Every vertex of the assembly counts, including those on the steering axis, since the loop
    // below does not skip points that stay put.
    const std::size_t assembly_count = drawn_vertices(40, moto_draw_front_assembly).size();
    const Vec3 head_axis = tilted({0, 1, 0});
    const auto straight = body_at(0, 0);
    for (const float steer : {20.0f, -12.5f}) {
        const auto turned = body_at(0, steer);
        ASSERT_EQ(straight.size(), turned.size());
        std::size_t turned_with_head = 0;
        for (std::size_t i = 0; i < straight.size(); ++i) {
            // A point on the axis is both turned and unmoved, so it still counts as turned with
            // the head. Dropping unmoved points first, as the rolling test does, would make the
            // count fall short.
            const bool about_head = distance(turned[i], rotate_about(straight[i], head_axis, steer,
                                                                     STEERING_HEAD)) < 2e-3;
            const bool unmoved = distance(straight[i], turned[i]) < 1e-3;
            EXPECT_TRUE(about_head || unmoved) << "vertex " << i << " at steer " << steer;
            turned_with_head += about_head;
        }
        // Wheel, fork legs, handlebar and grips, and nothing else.
        EXPECT_EQ(turned_with_head, assembly_count) << "steer " << steer;
    }
}

TEST(MotorbikeWheels, TyreRimHubCapsAndSpokes)
{
    struct Case {
        bool front;
        float r, w;
        // The rear cap is a third of the wheel's radius, about 2.17; the front one is 3, half of
        // its 6.
        float cap_radius;
        // The sides that have a cap: both on the front wheel, only z = 1 on the rear.
        std::vector<double> cap_z;
    };
    const Case cases[] = {
        {false, 6.5f, 8.2f, 6.5f / 3, {1}},
        {true, 6, 7.4f, 3, {1, -1}},
    };
    for (const Case& c : cases) {
        // Neighbouring triangles repeat their corners; distinct() merges them, so the counts below
        // are of ring points.
        const auto vertices = distinct(drawn_vertices(20, [&] {
            if (c.front) moto_draw_front_wheel(c.r, c.w);
            else moto_draw_rear_wheel(c.r, c.w);
        }));
        double widest = 0, thickest = 0;
        for (const Vec3& v : vertices) {
            widest = std::max(widest, std::hypot(v.x, v.y));
            thickest = std::max(thickest, std::abs(v.z));
        }
        // The tyre is a torus of ring radius r and tube radius |r - w|, in 10 sides.
        EXPECT_NEAR(widest, c.r + std::abs(c.r - c.w), 1e-2);
        // Ten sides put tube vertices 36 degrees apart, so none lies at 90 and the thickest are at
        // 72. The rear tube of radius 1.7 therefore reaches about 1.62, not 1.7.
        EXPECT_NEAR(thickest, std::abs(c.r - c.w) * std::sin(radians(72)), 1e-2);
        // Both sides are checked for every wheel, so a cap where none belongs fails as well as a
        // missing one.
        for (const double z : {1.0, -1.0}) {
            int cap = 0;
            for (const Vec3& v : vertices)
                cap += std::abs(v.z - z) < 1e-3 &&
                       std::abs(std::hypot(v.x, v.y) - c.cap_radius) < 2e-3;
            const bool expected = std::find(c.cap_z.begin(), c.cap_z.end(), z) != c.cap_z.end();
            EXPECT_EQ(cap, expected ? 32 : 0) << (c.front ? "front" : "rear") << " cap at " << z;
        }
        // Three spokes from the axle to the tyre, at turns 0, 2.1 and 4.2.
        for (const double t : {0.0, 2.1, 4.2}) {
            const Vec3 tip{c.r * std::cos(t), c.r * std::sin(t), 0};
            // Counts the end ring of a ten-sided rod: points w / 10 from the tip, 0.82 on the rear
            // wheel, in the plane through the tip at right angles to the spoke.
            int ring = 0;
            for (const Vec3& v : vertices)
                ring += std::abs(distance(v, tip) - c.w / 10) < 2e-3 &&
                        std::abs(dot(v - tip, tip)) < 1e-2;
            EXPECT_EQ(ring, 10) << "spoke at " << t;
        }
    }
}

// Through the hooks the motorbike installs (over the car's), as the driving screen reaches it:
// they load the bike's files and draw the bike.
TEST(MotorbikeDraw, LeavesTheRiderOutOnBoardAndDrawsHimFirst)
{
    const WorkingDirectory folder(VEHICLE_FIXTURES);
    reset_gl_state();
    VehicleHooks hooks;
    // The car goes in first, so a hook that the motorbike's install forgot would still load or
    // draw the car.
    formula1_install(hooks);
    motorbike_install(hooks);
    moto_state = MotorbikeState{};
    hooks.load_models(false);
    ASSERT_NE(moto_state.moto_body_list, -1);
    ASSERT_NE(moto_state.moto_pilot_list, -1);
    struct Case {
        ViewMode mode;
        bool rider;
    };
    for (const Case c :
         {Case{VIEW_FIXED, true}, Case{VIEW_CHASE, true}, Case{VIEW_ONBOARD, false}}) {
        // Kept in drawing order for the rider-first check; the counts use the distinct points,
        // where a corner that is present appears once.
        const auto vertices = drawn_vertices(60, [&] { hooks.draw(c.mode); });
        const auto points = distinct(vertices);
        for (const Vec3& v : BODY_TRIANGLE)
            EXPECT_EQ(count_near(points, placed_body(v)), 1) << "view " << int(c.mode);
        for (const Vec3& v : RIDER_TRIANGLE)
            EXPECT_EQ(count_near(points, placed_rider(v)), c.rider ? 1 : 0)
                << "view " << int(c.mode);
        if (c.rider) {
            ASSERT_GE(vertices.size(), 3u);
            // The first captured vertex is the triangle's second corner, (4, 60, 0), so the
            // comparison is with element 1 and not 0.
            EXPECT_LT(distance(vertices[0], placed_rider(RIDER_TRIANGLE[1])), 1e-2)
                << "rider first";
        }
    }
}

TEST(MotorbikeModels, ReloadDeletesTheOldListsAndRetriesMissingFiles)
{
    reset_gl_state();
    {
        const WorkingDirectory folder(VEHICLE_FIXTURES);
        moto_load_models(true);
    }
    // Remembered here because a reload overwrites both names, and the test must still ask GL
    // whether the old lists are gone.
    const int old_body = moto_state.moto_body_list;
    const int old_pilot = moto_state.moto_pilot_list;
    ASSERT_TRUE(glIsList(old_body));
    ASSERT_TRUE(glIsList(old_pilot));
    const FeedbackView view(60);
    // A marker value: a list that sends no texture coordinates would give each corner this s, 0.75
    // in all, instead of the 1.5 expected below.
    glTexCoord4f(0.25f, 0.25f, 0, 1);
    const auto textured = capture_feedback([] { glCallList(moto_state.moto_body_list); });
    ASSERT_EQ(textured.size(), 1u);
    float s_sum = 0;
    for (const FeedbackVertex& v : textured[0].vertices) s_sum += v.s;
    EXPECT_EQ(s_sum, 1.5f) << "textured with s of 0, 1 and 0.5";

    {
        const EmptyDirectory empty;
        // Declared after empty and so destroyed before it, which keeps the directory in existence
        // for as long as folder uses it.
        const WorkingDirectory folder(empty.path());
        moto_load_models(true);
    }
    // A failed load must not keep the old names: they are set to -1 and their lists deleted, so
    // nothing can call a list that no longer exists.
    EXPECT_EQ(moto_state.moto_body_list, -1);
    EXPECT_EQ(moto_state.moto_pilot_list, -1);
    EXPECT_FALSE(glIsList(old_body));
    EXPECT_FALSE(glIsList(old_pilot));
    EXPECT_FALSE(drawn_vertices(60, [] { moto_draw(VIEW_CHASE); }).empty()) << "wheels still drawn";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    {
        const WorkingDirectory folder(VEHICLE_FIXTURES);
        // A failed load is not remembered; the next call looks for the files again.
        moto_load_models(false);
    }
    EXPECT_NE(moto_state.moto_body_list, -1);
    EXPECT_NE(moto_state.moto_pilot_list, -1);
    // Set again because calling the textured list leaves its last coordinate current, and the
    // check below needs a known value that an untextured list passes through unchanged.
    glTexCoord4f(0.25f, 0.25f, 0, 1);
    const auto plain = capture_feedback([] { glCallList(moto_state.moto_body_list); });
    ASSERT_EQ(plain.size(), 1u);
    for (const FeedbackVertex& v : plain[0].vertices) EXPECT_EQ(v.s, 0.25f) << "textures off";
}
