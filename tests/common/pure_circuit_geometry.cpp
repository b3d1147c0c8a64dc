// The circuit's geometry: the kerb band's and the road's two vertices per section, and where
// a placed object's points end up.
#include "common/circuit_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

struct KerbCase {
    const char* name;
    CircuitSection section;
    Vertex3d left;
    Vertex3d right;
    double tolerance;
};

const KerbCase KERBS[] = {
    {"150 apart along z: 5 beyond each point",
     {{1000, 50, 500}, {1000, 50, 650}, 0},
     {1000, 0.2, 495},
     {1000, 0.2, 655},
     1e-9},
    {"along -x", {{300, 0, 0}, {0, 0, 0}, 0}, {305, -49.8, 0}, {-5, -49.8, 0}, 1e-9},
    // Both vertices take the left point's height.
    {"3-4-5 diagonal, heights differ",
     {{0, 80, 0}, {30, 20, 40}, 0},
     {-3, 30.2, -4},
     {33, 30.2, 44},
     1e-9},
    // Coinciding points: no direction to widen along, so the kerb pinches to the point.
    {"zero width", {{400, 50, 400}, {400, 70, 400}, 0}, {400, 0.2, 400}, {400, 0.2, 400}, 1e-9},
    // The sum of squares leaves 32 bits (and the difference itself does): the exact width.
    {"wider than 32 bits",
     {{-2000000000, 50, 0}, {2000000000, 50, 0}, 0},
     {-2000000005, 0.2, 0},
     {2000000005, 0.2, 0},
     1e-3},
    {"sum just past 32 bits",
     {{0, 0, 0}, {46341, 0, 0}, 0},
     {-5, -49.8, 0},
     {46346, -49.8, 0},
     1e-6},
};

TEST(CircuitKerbs, VerticesOfEachSection)
{
    for (const KerbCase& c : KERBS) {
        SCOPED_TRACE(c.name);
        const SectionVertices k = kerb_vertices(c.section);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(std::isfinite(k.left[i]) && std::isfinite(k.right[i]));
            EXPECT_NEAR(k.left[i], c.left[i], c.tolerance) << "left " << i;
            EXPECT_NEAR(k.right[i], c.right[i], c.tolerance) << "right " << i;
        }
    }
}

TEST(CircuitKerbs, WidthIsASinglePrecisionRoot)
{
    // sqrt(100² + 100²) kept as a float: the offset is 5 / 141.42136f, not 5 / sqrt(20000).
    const SectionVertices k = kerb_vertices({{0, 0, 0}, {100, 0, 100}, 0});
    const double expected = 5.0 / static_cast<double>(std::sqrt(20000.0f));
    EXPECT_EQ(k.left[0], -expected * 100);
    EXPECT_EQ(k.right[2], 100 + expected * 100);
    EXPECT_EQ(section_width({{0, 0, 0}, {100, 0, 100}, 0}), std::sqrt(20000.0f));
}

TEST(CircuitKerbs, ReachAndHeightAreTheCallers)
{
    // The circuit editor's border: 10 beyond each point, lifted 4 above the left one.
    const SectionVertices k = kerb_vertices({{0, 80, 0}, {30, 20, 40}, 0}, 10.0, -4.0);
    EXPECT_EQ(k.left, (Vertex3d{-6, 84, -8}));
    EXPECT_EQ(k.right, (Vertex3d{36, 84, 48}));
}

TEST(CircuitRoad, EachPointDroppedAtItsOwnHeight)
{
    const SectionVertices r = road_vertices({{10, 80, -20}, {30, 20, 40}, 0});
    EXPECT_EQ(r.left, (Vertex3d{10, 80 - 49.7, -20}));
    EXPECT_EQ(r.right, (Vertex3d{30, 20 - 49.7, 40}));
    EXPECT_EQ(road_vertices({{10, 80, -20}, {30, 20, 40}, 0}, -5.0).right, (Vertex3d{30, 25, 40}));
}

struct PlaceCase {
    const char* name;
    CircuitObject object;
    Vertex3d model;
    Vertex3d placed;
};

const PlaceCase PLACES[] = {
    // Twice its size, turned 90 degrees about y, its origin 55 under the stored y.
    {"origin", {0, "a.ogl", {100, 50, 200}, 2.0f, 90}, {0, 0, 0}, {100, -5, 200}},
    {"x turns to -z", {0, "a.ogl", {100, 50, 200}, 2.0f, 90}, {1, 0, 0}, {100, -5, 198}},
    {"z turns to x", {0, "a.ogl", {100, 50, 200}, 2.0f, 90}, {0, 0, 1}, {102, -5, 200}},
    {"height scaled, not turned", {0, "a.ogl", {100, 50, 200}, 2.0f, 90}, {0, 3, 0}, {100, 1, 200}},
    {"unturned", {0, "a.ogl", {-7, 0, 9}, 0.5f, 0}, {4, 2, -6}, {-5, -54, 6}},
    // The drop taken in 64 bits: a y at the bottom of the int range does not wrap.
    {"lowest y", {0, "a.ogl", {0, INT_MIN, 0}, 1.0f, 0}, {0, 0, 0}, {0, INT_MIN - 55.0, 0}},
};

TEST(ObjectPlacement, PointsOfThePlacedModel)
{
    for (const PlaceCase& c : PLACES) {
        SCOPED_TRACE(c.name);
        const ObjectPlacement where = object_placement(c.object);
        const Vertex3d p = place_point(where, c.model);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], c.placed[i], 1e-9) << i;
    }
}

TEST(ObjectPlacement, TheCallersDrop)
{
    // The circuit editor shows an object at its stored position.
    const ObjectPlacement where = object_placement({3, -4, 5}, 30, 1.5f, 0);
    EXPECT_EQ(where.x, 3);
    EXPECT_EQ(where.y, -4);
    EXPECT_EQ(where.z, 5);
    EXPECT_EQ(where.direction, 30);
    EXPECT_EQ(where.scale, 1.5f);
}

}  // namespace
