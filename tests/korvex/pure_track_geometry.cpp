// The road seen from above and the start rule: where the vehicle starts on a circuit.
#include "korvex/track_geometry.h"
#include "korvex/vehicle_physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace korvex;

namespace {

// Builds small circuits from integer sections and checks two rules on them: which points count as
// on the road, and where and in what heading a vehicle starts. The usual start is kept when it
// lies on the road or there are no sections; otherwise the first section's middle is taken, facing
// the next distinct one. The last test feeds such a placement to the car physics, to show that
// both agree on signs and angles.
CircuitSection section(int lx, int lz, int rx, int rz) { return {{lx, 50, lz}, {rx, 50, rz}, 0}; }

// A straight road along +x through the usual start point (3300, 1200), as the sample world's.
std::vector<CircuitSection> straight()
{
    std::vector<CircuitSection> s;
    for (int x = 3000; x <= 3600; x += 100) s.push_back(section(x, 1280, x, 1105));
    return s;
}

// Inside the road of straight(), which spans x 3000 to 3600 and z 1105 to 1280, so that road keeps
// this placement unchanged.
const StartPlacement USUAL{{3300, 1200}, 180.0f};

TEST(OnRoad, InsideOnTheEdgesAndOutside)
{
    const auto road = straight();
    struct Case {
        TrackPoint p;
        bool on;
    };
    const Case cases[] = {
        {{3300, 1200}, true},  {{3000, 1105}, true},  {{3600, 1280}, true},  // corners, edges
        {{3450, 1280}, true},  {{3450, 1281}, false}, {{3601, 1200}, false},
        {{2999, 1200}, false}, {{0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(on_road(road, c.p), c.on) << c.p.x << ", " << c.p.z;
    // One section makes no road; nor do sections whose points all coincide.
    EXPECT_FALSE(on_road({section(3300, 1280, 3300, 1105)}, {3300, 1200}));
    EXPECT_FALSE(on_road({section(5, 5, 5, 5), section(5, 5, 5, 5)}, {5, 5}));
}

TEST(StartPlacement, UsualPointWhenOnTheRoadOrWithoutSections)
{
    for (const auto& sections : {straight(), std::vector<CircuitSection>{}}) {
        const StartPlacement s = start_placement(sections, USUAL);
        EXPECT_EQ(s.point, USUAL.point);
        EXPECT_EQ(s.heading, USUAL.heading);
    }
}

TEST(StartPlacement, ElsewhereMiddleOfTheFirstSectionHeadingToTheSecond)
{
    struct Case {
        const char* what;
        std::vector<CircuitSection> sections;
        TrackPoint point;
        float heading;
    };
    // Headings run 0 for -x, 90 for -z, 180 for +x and 270 for +z. In the repeated case the
    // direction comes from the third section: from (10, 10) to (-90, 10) is -x, hence 0.
    const Case cases[] = {
        {"toward +x", {section(0, 100, 0, -100), section(200, 100, 200, -100)}, {0, 0}, 180.0f},
        {"toward -x", {section(0, 100, 0, -100), section(-200, 100, -200, -100)}, {0, 0}, 0.0f},
        {"toward +z", {section(-100, 0, 100, 0), section(-100, 300, 100, 300)}, {0, 0}, 270.0f},
        {"toward -z", {section(-100, 0, 100, 0), section(-100, -300, 100, -300)}, {0, 0}, 90.0f},
        {"a repeated first section is passed over",
         {section(10, 110, 10, -90), section(10, 110, 10, -90), section(-90, 110, -90, -90)},
         {10, 10},
         0.0f},
        {"one section: its middle, the usual heading", {section(-101, 7, 99, 7)}, {-1, 7}, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StartPlacement s = start_placement(c.sections, USUAL);
        EXPECT_EQ(s.point, c.point);
        EXPECT_NEAR(s.heading, c.heading, 1e-4);
    }
}

TEST(StartPlacement, TheCarDrivesOffTowardTheSecondSection)
{
    // A circuit laid far from the usual start, its track running diagonally.
    const std::vector<CircuitSection> sections = {section(-5100, -5000, -4900, -5200),
                                                  section(-4700, -4600, -4500, -4800)};
    const StartPlacement s = start_placement(sections, USUAL);
    VehicleState state;
    // The physics state holds the negated track position, so the signs flip here and again when
    // the result is read back.
    state.x = static_cast<float>(-s.point.x);
    state.z = static_cast<float>(-s.point.z);
    state.heading = s.heading;
    state.speed = 100.0f;
    Formula1Controls controls;
    for (int i = 0; i < 40; ++i) formula1_physics(state, controls, 0.1f);
    // Some 300 units from (-5000, -5100) along the diagonal toward (-4600, -4700), on the road.
    const double x = -state.x, z = -state.z;
    // The section middles differ by 400 on both axes, so a car on course gains equally in x and z.
    EXPECT_NEAR(x - (-5000), z - (-5100), 0.5) << "not along the track";
    // 300 units along the diagonal are about 212 on each axis: past this bound of 150, yet short
    // of the second section at 400, so the car is still on the road.
    EXPECT_GT(x, -5000 + 150);
    EXPECT_TRUE(on_road(sections, {x, z}));
}

}  // namespace
