// The vehicles' object files fit the frames korvex draws them in: bodies clear of the
// procedural wheels (the front ones at any steering angle), stand-in wheels hidden inside
// them, drivers in their seats with their hands where korvex puts the bars.
#include "tests/data/world_support.h"

#include "tools/models.h"
#include "tools/vehicle_frames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using world::Vec3;
using world_test::vertices;

constexpr double EPS = 0.01;

// A point of the vehicle frame in the frame of a wheel turned by `steer` about the vertical
// through `pivot`, the wheel's centre lying `offset` ahead (-x) of the pivot.
Vec3 in_wheel_frame(Vec3 p, Vec3 pivot, double steer, double offset)
{
    return world::rotate(p - pivot, {0, 1, 0}, -steer) + Vec3{offset, 0, 0};
}

std::vector<double> steering_angles(double full_lock)
{
    std::vector<double> out;
    for (double a = -full_lock; a <= full_lock + 1e-9; a += 1) out.push_back(a);
    return out;
}

// Inside a cylindrical tyre of radius r and width w round the z axis.
bool inside_tyre(Vec3 p, double r, double w)
{
    return std::hypot(p.x, p.y) < r - EPS && std::abs(p.z) < w / 2 - EPS;
}

bool within_tyre(Vec3 p, double r, double w)
{
    return std::hypot(p.x, p.y) <= r + EPS && std::abs(p.z) <= w / 2 + EPS;
}

TEST(Formula1Fit, BodyIsClearOfTheWheelsAtAnySteeringAngle)
{
    for (const Vec3& v : vertices(world::formula1_shell()))
        for (const world::WheelPlace& w : world::F1_WHEELS)
            for (const double steer :
                 w.steered ? steering_angles(world::F1_MAX_STEER) : std::vector<double>{0})
                EXPECT_FALSE(inside_tyre(in_wheel_frame(v, w.centre, steer, 0), w.radius, w.width))
                    << "(" << v.x << ", " << v.y << ", " << v.z << ") in the wheel at "
                    << w.centre.x << ", " << w.centre.z << " turned " << steer;
}

TEST(Formula1Fit, StandInWheelsStayInsideTheTyresAtAnySteeringAngle)
{
    const std::vector<Vec3> points = vertices(world::formula1_stand_in_wheels());
    ASSERT_FALSE(points.empty());
    for (const Vec3& v : points) {
        const world::WheelPlace* owner = nullptr;
        for (const world::WheelPlace& w : world::F1_WHEELS)
            if (within_tyre(v - w.centre, w.radius, w.width)) owner = &w;
        ASSERT_NE(owner, nullptr) << "(" << v.x << ", " << v.y << ", " << v.z << ") in no tyre";
        for (const double steer :
             owner->steered ? steering_angles(world::F1_MAX_STEER) : std::vector<double>{0})
            EXPECT_TRUE(within_tyre(in_wheel_frame(v, owner->centre, steer, 0), owner->radius,
                                    owner->width))
                << "(" << v.x << ", " << v.y << ", " << v.z << ") shows when turned " << steer;
    }
}

TEST(Formula1Fit, BodyStandsOnItsWheelsAndNoseLeadsAlongMinusX)
{
    const std::vector<Vec3> points = vertices(world::formula1_body());
    double min_x = 1e9, max_x = -1e9, min_y = 1e9;
    for (const Vec3& v : points) {
        min_x = std::min(min_x, v.x);
        max_x = std::max(max_x, v.x);
        min_y = std::min(min_y, v.y);
    }
    EXPECT_EQ(min_y, 0);  // the stand-in wheels touch the ground, as the tyres do
    // Nose wing ahead of the front wheels, rear wing behind the rear ones.
    EXPECT_LT(min_x, -15 - world::F1_WHEEL_RADIUS - 5);
    EXPECT_GT(max_x, 20 + world::F1_WHEEL_RADIUS + 2);
    EXPECT_GT(points.size(), 600u);  // a few hundred polygons
}

TEST(Formula1Fit, DriverSitsInTheCockpitHisHelmetAboveIt)
{
    const auto polygons =
        world_test::read_polygons(world_test::generated_file("Objets/piloteF1.ogl"));
    ASSERT_FALSE(polygons.empty());
    double top = -1e9;
    for (const Vec3& file : vertices(polygons)) {
        const Vec3 car = world::f1_driver_car_point(file);
        EXPECT_GT(car.x, -5) << "ahead of the cockpit";
        EXPECT_LT(car.x, 4) << "behind the cockpit";
        EXPECT_LT(std::abs(car.z), 3.1) << "wider than the cockpit";
        EXPECT_GT(car.y, 3.5) << "through the floor";
        top = std::max(top, car.y);
    }
    EXPECT_GT(top, 5 + 2.0) << "the helmet must show over the cockpit's rim";
    // Drawn at half size, so every point is exact in the file only to the half unit.
    EXPECT_NEAR(world::f1_driver_car_point(world::f1_driver_file_point({1, 6.6, 0})).y, 6.6, 1e-9);
}

// The bike's tyres and rims are tori round the axle, covering, in the wheel's middle plane,
// the radii from the rim's inner edge to the tyre's outer one.
struct BikeWheel {
    Vec3 axle;
    double ring, tube;
};
const BikeWheel REAR{world::MOTO_REAR_AXLE, world::MOTO_REAR_RING, world::MOTO_REAR_TUBE};
const BikeWheel FRONT{world::MOTO_FRONT_AXLE, world::MOTO_FRONT_RING, world::MOTO_FRONT_TUBE};

double rim_inner(const BikeWheel& w) { return w.ring - 1 - world::MOTO_RIM_TUBE; }

TEST(MotorbikeFit, StandInWheelsLieInTheWheelsMiddlePlaneWithinTheTyres)
{
    for (const Vec3& v : vertices(world::motorbike_stand_in_wheels())) {
        EXPECT_EQ(v.z, 0);
        const double r_rear = world::length(v - REAR.axle);
        const double r_front = world::length(v - FRONT.axle);
        const BikeWheel& w = r_rear < r_front ? REAR : FRONT;
        const double r = std::min(r_rear, r_front);
        EXPECT_LE(r, w.ring + w.tube) << "(" << v.x << ", " << v.y << ") beyond the tyre";
        // Inside the rim the procedural wheel is open but for its hub: the stand-in's hub
        // disc may show there, nothing else.
        if (r > 2.5) {
            EXPECT_GE(r, rim_inner(w)) << "(" << v.x << ", " << v.y << ")";
        }
    }
}

TEST(MotorbikeFit, BodyIsClearOfTheWheelsAtAnySteeringAngle)
{
    for (const Vec3& v : vertices(world::motorbike_shell())) {
        EXPECT_FALSE(inside_tyre(v - REAR.axle, REAR.ring + REAR.tube, 2 * REAR.tube))
            << "(" << v.x << ", " << v.y << ", " << v.z << ") in the rear wheel";
        for (const double steer : steering_angles(30))
            EXPECT_FALSE(inside_tyre(
                in_wheel_frame(v, world::MOTO_STEERING_HEAD, steer, world::MOTO_FORK_OFFSET),
                FRONT.ring + FRONT.tube, 2 * FRONT.tube))
                << "(" << v.x << ", " << v.y << ", " << v.z << ") in the front wheel turned "
                << steer;
    }
}

TEST(MotorbikeFit, NothingGoesBelowTheGround)
{
    for (const auto& part : {world::motorbike_shell(), world::motorbike_stand_in_wheels()})
        for (const Vec3& v : vertices(part))
            EXPECT_GE(world::moto_body_to_vehicle(v).y, -0.4) << "(" << v.x << ", " << v.y << ")";
}

TEST(MotorbikeFit, RiderHoldsTheGripsAndSitsOverTheSeat)
{
    const auto polygons =
        world_test::read_polygons(world_test::generated_file("Objets/pilote.ogl"));
    ASSERT_FALSE(polygons.empty());
    std::vector<Vec3> body;
    for (const Vec3& file : vertices(polygons)) body.push_back(world::moto_rider_body_point(file));
    for (const Vec3 grip : {world::MOTO_LEFT_GRIP, world::MOTO_RIGHT_GRIP}) {
        double nearest = 1e9;
        for (const Vec3& p : body) nearest = std::min(nearest, world::length(p - grip));
        EXPECT_LT(nearest, 2.0) << "no hand at the grip at z = " << grip.z;
    }
    // Nothing of the rider goes through the seat (its top at y = 4 from x = 0 to 9)...
    for (const Vec3& p : body)
        if (p.x > 1 && p.x < 8 && std::abs(p.z) < 2) {
            EXPECT_GT(p.y, 3) << p.x << ", " << p.y;
        }
    // ... and his helmet is the highest point, over the tank.
    const Vec3 top = *std::max_element(body.begin(), body.end(),
                                       [](const Vec3& a, const Vec3& b) { return a.y < b.y; });
    EXPECT_LT(top.x, -3);
    EXPECT_GT(top.y, 14);
}

// The conversions between a driver's file and the vehicle frame are each other's inverse.
TEST(VehicleFrames, DriverTransformsRoundTrip)
{
    for (const Vec3 p : {Vec3{1, 6.6, 0}, Vec3{-3, 4, 2}, Vec3{10, -7, -5}}) {
        const Vec3 a = world::f1_driver_car_point(world::f1_driver_file_point(p));
        const Vec3 b = world::moto_rider_body_point(world::moto_rider_file_point(p));
        EXPECT_NEAR(world::length(a - p), 0, 1e-9);
        EXPECT_NEAR(world::length(b - p), 0, 1e-9);
    }
}

}  // namespace
