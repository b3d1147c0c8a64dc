// What only Velmo has: korvex's usual start point on its main straight, and the fixed camera
// beside its road. What every circuit of the world has is in pure_sample_circuits.cpp.
#include "tests/data/world_support.h"

#include "common/circuit_file.h"
#include "tools/track_frame.h"
#include "tools/velmo_circuit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using world::Vec3;

const Circuit& velmo()
{
    static const Circuit circuit = [] {
        CircuitReader reader(world_test::generated_file("Circuits/Velmo.cir"));
        Circuit c;
        c.sections = reader.read_sections();
        c.objects = reader.read_objects();
        return c;
    }();
    return circuit;
}

Vec3 middle(const CircuitSection& s)
{
    return {(s.left.x + s.right.x) / 2.0, 0, (s.left.z + s.right.z) / 2.0};
}

// korvex puts both vehicles at (3300, 0, 1200) heading +x: the start must be on the road, the
// whole car with it, well away from either edge, on a stretch that runs along +x.
TEST(VelmoCircuit, VehiclesStartOnTheRoadHeadingAlongIt)
{
    const auto& s = velmo().sections;
    const double sx = world::START_POINT.x, sz = world::START_POINT.z;
    EXPECT_EQ(world::distance_to_road(s, sx, sz), 0);
    // The car from its front wing to its rear wing and wheel to wheel, and a margin.
    for (const double dx : {-40.0, 40.0})
        for (const double dz : {-40.0, 40.0})
            EXPECT_EQ(world::distance_to_road(s, sx + dx, sz + dz), 0) << dx << ", " << dz;
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (world::length(middle(s[i]) - Vec3{sx, 0, sz}) <
            world::length(middle(s[nearest]) - Vec3{sx, 0, sz}))
            nearest = i;
    EXPECT_EQ(s[nearest].direction % 360, 0);
    EXPECT_NEAR(middle(s[nearest]).z, sz, 10);
    // A long straight: a kilometre of road either side runs along +x.
    for (std::size_t i = nearest - 10; i <= nearest + 10; ++i) EXPECT_EQ(s[i].direction, 0);
}

// The fixed view's camera stands at the circuit's origin: beside the road, so that the
// vehicles pass close by, and with nothing in its way.
TEST(VelmoCircuit, FixedCameraStandsBesideTheRoad)
{
    const double d = world::distance_to_road(velmo().sections, 0, 0);
    EXPECT_GT(d, 20);
    EXPECT_LT(d, 200);
}

}  // namespace
