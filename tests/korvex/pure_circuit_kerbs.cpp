// The kerb band's two vertices per section.
#include "korvex/circuit_scene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korvex;

namespace {

struct KerbCase {
    const char* name;
    CircuitSection section;
    double left[3];
    double right[3];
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
        const KerbVertices k = kerb_vertices(c.section);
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
    const KerbVertices k = kerb_vertices({{0, 0, 0}, {100, 0, 100}, 0});
    const double expected = 5.0 / static_cast<double>(std::sqrt(20000.0f));
    EXPECT_EQ(k.left[0], -expected * 100);
    EXPECT_EQ(k.right[2], 100 + expected * 100);
}

}  // namespace
