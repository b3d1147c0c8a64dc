// Boxes against the view volume: a placed box is left out only when all of it lies beyond
// one plane, however it is turned and scaled; a long box whose sphere reaches into view but
// which does not is left out. The planes are given, so no drawing is needed, but the culling
// lives with the GL code.
#include "common/view_culling.h"

#include <gtest/gtest.h>

namespace {

// The half-space x <= 100 as the only plane that matters; the others take everything.
ViewPlanes right_wall()
{
    ViewPlanes v;
    for (auto& p : v.plane) p[0] = 0, p[1] = 0, p[2] = 0, p[3] = 1;
    v.plane[0][0] = -1;
    v.plane[0][3] = 100;
    v.valid = true;
    return v;
}

ObjectPlacement at(double x, double direction, float scale)
{
    ObjectPlacement p;
    p.x = x;
    p.direction = direction;
    p.scale = scale;
    return p;
}

TEST(ViewCulling, BoxOutsideOnlyWhenWhollyBeyondAPlane)
{
    // A rod 400 long along x and 10 thick: its sphere's radius is about 200.
    BoundingBox rod;
    rod.low[0] = -200, rod.low[1] = -5, rod.low[2] = -5;
    rod.high[0] = 200, rod.high[1] = 5, rod.high[2] = 5;
    rod.empty = false;
    const ViewPlanes v = right_wall();
    BoundingSphere s;
    s.centre[0] = 250;
    s.radius = 200.1;
    EXPECT_FALSE(sphere_outside(v, s)) << "its sphere reaches into view";
    EXPECT_TRUE(box_outside(v, rod, at(450, 90, 1))) << "turned across, 445..455";
    EXPECT_TRUE(box_outside(v, rod, at(350, 0, 1))) << "150..550";
    EXPECT_FALSE(box_outside(v, rod, at(250, 0, 1))) << "50..450 straddles the plane";
    EXPECT_FALSE(box_outside(v, rod, at(150, 90, 20))) << "20 times thicker: 50..250";
    EXPECT_TRUE(box_outside(v, rod, at(250, 0, 0.5))) << "half as long: 150..350";
    EXPECT_FALSE(box_outside(v, rod, at(300.5, 0, 1))) << "within the rounding room";
    EXPECT_FALSE(box_outside(ViewPlanes{}, rod, at(5000, 0, 1))) << "no valid planes";
    EXPECT_FALSE(box_outside(v, BoundingBox{}, at(5000, 0, 1)))
        << "an empty box leaves it to the sphere";
}

}  // namespace
