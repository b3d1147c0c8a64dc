// The shape decisions of the import: which faces stay whole, how the others are cut, and
// which rounded polygons draw nothing.
#include "ogltool/face_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace ogltool;

// Tries the four shape functions on outlines built by hand: is_convex_planar decides whether a
// face stays whole, ear_clip and split_convex cut faces into pieces given as corner indexes, and
// clean_polygon tidies integer points. The tests share no state, just the builders. Outlines made
// here lie in the plane z = 0, which signed_area relies on, as it measures in x and y alone.
std::vector<Vec3> flat(const std::vector<std::array<double, 2>>& xy)
{
    std::vector<Vec3> out;
    for (const auto& p : xy) out.push_back({p[0], p[1], 0});
    return out;
}

// Half a ring, 2000 units across and 80 wide, in 200 corners: inside, each corner lies
// within a unit of the line through its neighbours.
std::vector<Vec3> curved_strip()
{
    std::vector<Vec3> out;
    for (int i = 0; i <= 99; ++i) {
        const double a = M_PI * i / 99;
        out.push_back({1000 * std::cos(a), 1000 * std::sin(a), 0});
    }
    // The inner arc runs back from the far end, so the outline closes without crossing itself.
    for (int i = 99; i >= 0; --i) {
        const double a = M_PI * i / 99;
        // The dent at an inner corner is 920 x (1 - cos(pi / 99)), about 0.46 units, so a
        // tolerance applied corner by corner would let the whole strip through.
        out.push_back({920 * std::cos(a), 920 * std::sin(a), 0});
    }
    return out;
}

std::vector<Vec3> circle(int corners)
{
    std::vector<Vec3> out;
    for (int i = 0; i < corners; ++i)
        out.push_back(
            {500 * std::cos(2 * M_PI * i / corners), 500 * std::sin(2 * M_PI * i / corners), 0});
    return out;
}

TEST(FaceShape, ConvexAndPlanarWithinTheTolerance)
{
    struct Case {
        const char* what;
        std::vector<Vec3> corners;
        bool whole;
    };
    // The tolerance is no plain percentage: a dent of 1 in 50 (2%) passes, while 6 in 500 (1.2%)
    // does not. The pentagram shows that turns of one sign are not enough, since its corners turn
    // through 720 degrees in total.
    const Case cases[] = {
        {"triangle", flat({{0, 0}, {5, 0}, {0, 5}}), true},
        {"square", flat({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), true},
        {"clockwise square: convex all the same", flat({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), true},
        {"arrow head", flat({{0, 0}, {10, 5}, {0, 10}, {3, 5}}), false},
        {"dent of one unit in a 50-unit face, as rounding makes",
         flat({{0, 0}, {25, 1}, {50, 0}, {50, 50}, {0, 50}}), true},
        {"dent of 1% plus in a 500-unit face",
         flat({{0, 0}, {250, 6}, {500, 0}, {500, 500}, {0, 500}}), false},
        {"corner 1 unit off the plane of a 40-unit face",
         {{0, 0, 0}, {40, 0, 0}, {40, 40, 1}, {0, 40, 0}},
         true},
        {"corner 5 units off the plane of a 40-unit face",
         {{0, 0, 0}, {40, 0, 0}, {40, 40, 5}, {0, 40, 0}},
         false},
        {"pentagram: every turn the same way, twice round",
         flat({{0, 100}, {59, -81}, {-95, 31}, {95, 31}, {-59, -81}}), false},
        {"bow tie", flat({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), false},
        {"curved strip: every dent slight, all of them far from convex", curved_strip(), false},
        {"circle of 3000 corners", circle(3000), true},
    };
    for (const Case& c : cases) EXPECT_EQ(is_convex_planar(c.corners), c.whole) << c.what;
}

// Half the cross product of two sides, positive for counterclockwise corners: (0, 0), (30, 0),
// (30, 10) gives 150.
double signed_area(const std::vector<Vec3>& c, const std::array<int, 3>& t)
{
    const Vec3 &a = c[t[0]], &b = c[t[1]], &d = c[t[2]];
    return ((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) / 2;
}

// Ear clipping covers the face with n - 2 triangles of its own winding, whatever the shape.
TEST(FaceShape, EarClippingCoversTheFace)
{
    struct Case {
        const char* what;
        std::vector<Vec3> corners;
        // Signed like signed_area, so a clockwise face has a negative area. The first L is 30 x 10
        // + 10 x 20 = 500. The wall has x = 0 throughout, so its area in x and y is 0, and that
        // value limits the case to the count of triangles.
        double area;
    };
    const Case cases[] = {
        {"L", flat({{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}}), 500},
        {"comb",
         flat({{0, 0},
               {50, 0},
               {50, 30},
               {40, 30},
               {40, 10},
               {30, 10},
               {30, 30},
               {20, 30},
               {20, 10},
               {10, 10},
               {10, 30},
               {0, 30}}),
         50 * 10 + 3 * 10 * 20},
        {"clockwise L", flat({{0, 30}, {10, 30}, {10, 10}, {30, 10}, {30, 0}, {0, 0}}), -500},
        {"L standing in a wall",
         {{0, 0, 0}, {0, 30, 0}, {0, 30, 10}, {0, 10, 10}, {0, 10, 30}, {0, 0, 30}},
         0},
    };
    for (const Case& c : cases) {
        const auto triangles = ear_clip(c.corners);
        ASSERT_EQ(triangles.size(), c.corners.size() - 2) << c.what;
        if (c.area == 0) continue;
        double total = 0;
        for (const auto& t : triangles) {
            const double a = signed_area(c.corners, t);
            // The product is positive when both signs agree, which serves either winding.
            EXPECT_GT(a * c.area, 0) << c.what << ": each triangle winds like the face";
            total += a;
        }
        EXPECT_NEAR(total, c.area, 1e-9) << c.what;
    }
}

TEST(FaceShape, SplittingIntoFansOfAtMostEightPoints)
{
    // Pieces start again at corner 0 and at the last corner of the piece before, so they share an
    // edge: 9 corners are 7 triangles, cut as 6 + 1.
    EXPECT_EQ(split_convex(9, 8),
              (std::vector<std::vector<int>>{{0, 1, 2, 3, 4, 5, 6, 7}, {0, 7, 8}}));
    EXPECT_EQ(split_convex(10, 8),
              (std::vector<std::vector<int>>{{0, 1, 2, 3, 4, 5, 6, 7}, {0, 7, 8, 9}}));
    const auto pieces = split_convex(32, 8);
    int triangles = 0;  // a fan of k points covers k - 2 of the 30 triangles of the polygon
    for (const auto& p : pieces) {
        EXPECT_LE(p.size(), 8u);
        // Fewer than 3 points would be a piece that covers nothing.
        EXPECT_GE(p.size(), 3u);
        triangles += static_cast<int>(p.size()) - 2;
    }
    EXPECT_EQ(triangles, 30);
}

TEST(FaceShape, CleaningRoundedPolygons)
{
    struct Case {
        const char* what;
        std::vector<Point> points;
        bool draws;
        std::size_t left;
    };
    const Case cases[] = {
        {"triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, true, 3},
        {"repeated corner dropped", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}}, true, 3},
        {"last equal to first dropped", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}, true, 3},
        {"all one point", {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}}, false, 1},
        {"two points", {{0, 0, 0}, {5, 0, 0}, {0, 0, 0}}, false, 2},
        {"on one line", {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}}, false, 3},
        {"huge but flat", {{-1000000000, 0, 0}, {1000000000, 0, 0}, {0, 0, 1}}, true, 3},
    };
    // Copied, because clean_polygon changes the points it is given. Points on one line are judged
    // but kept, hence false with 3 left; the huge triangle, 2000000000 long and 1 high, still has
    // an area and must draw.
    for (Case c : cases) {
        EXPECT_EQ(clean_polygon(c.points), c.draws) << c.what;
        EXPECT_EQ(c.points.size(), c.left) << c.what;
    }
}

}  // namespace
