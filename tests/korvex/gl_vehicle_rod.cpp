// The rod both vehicles draw: a capless cylinder joining two points.
#include "korvex/vehicle.h"
#include "tests/korvex/vehicle_geometry.h"

#include <gtest/gtest.h>

using korvex::draw_rod;

TEST(DrawRod, JoinsItsTwoPointsAtItsRadius)
{
    struct Case {
        double x1, y1, x2, y2, z, radius;
    };
    const Case cases[] = {
        {0, 0, 0, 4, 0, 0.2},                            // straight up, as the car's suspension
        {0, 0, 8, 19, 1.6, 0.5},                         // a fork leg
        {0, 0, 8, 19, -1.6, 0.5}, {-5, 3, 7, -2, 0, 1},  // down and to the right
        {6, 6, -6, 6, 2, 0.75},                          // horizontal, leftwards
        {0, 0, 6.5, 0, 0, 0.82},                         // a spoke along +x
        {2, -3, 2, -9, -4, 0.3},                         // straight down
    };
    for (const Case& c : cases) {
        const Vec3 first{c.x1, c.y1, c.z};
        const Vec3 second{c.x2, c.y2, c.z};
        const std::vector<Vec3> vertices =
            drawn_vertices(20, [&] { draw_rod(c.x1, c.y1, c.x2, c.y2, c.z, c.radius); });
        ASSERT_FALSE(vertices.empty());
        const Vec3 axis = first - second;
        const double len = length(axis);
        int at_first = 0, at_second = 0;
        for (const Vec3& v : vertices) {
            // Where along the segment, and how far from it: one ring at each end.
            const double along = dot(v - second, axis) / (len * len);
            const Vec3 foot = second + along * axis;
            EXPECT_NEAR(distance(v, foot), c.radius, 2e-3);
            const bool end_first = std::abs(along - 1) < 1e-3;
            const bool end_second = std::abs(along) < 1e-3;
            EXPECT_TRUE(end_first || end_second) << "a vertex between the ends, at " << along;
            at_first += end_first;
            at_second += end_second;
        }
        EXPECT_GT(at_first, 0);
        EXPECT_GT(at_second, 0);
        // Ten slices: ten distinct points round each end (11 with the seam GLU repeats).
        std::vector<Vec3> first_ring, second_ring;
        for (const Vec3& v : distinct(vertices)) {
            const double along = dot(v - second, axis) / (len * len);
            (along > 0.5 ? first_ring : second_ring).push_back(v);
        }
        EXPECT_EQ(first_ring.size(), 10u);
        EXPECT_EQ(second_ring.size(), 10u);
    }
}

TEST(DrawRod, LeavesTheMatrixAsItFoundIt)
{
    reset_gl_state();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    draw_rod(0, 0, 3, 4, 1, 0.5);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
}
