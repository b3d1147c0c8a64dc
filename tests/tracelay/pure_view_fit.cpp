// Framing: the distance and pan that show a set of points whole in each view, and the tilt
// each view settles at.
#include "tests/tracelay/support_reset.h"
#include "tracelay/track_model.h"
#include "tracelay/view_fit.h"
#include "tracelay/view_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace tracelay;

namespace {

class ViewFitTest : public ::testing::Test {
protected:
    void SetUp() override { tracelay_test::reset_editor(); }
    void TearDown() override { tracelay_test::reset_editor(); }
};

struct Projected {
    double x, y, depth;
};

// Where a point lands in normalised window coordinates, through the same transforms as a
// frame: distance, tilt about x, pan, then the frustum -1..1 at the near plane 3.
Projected project(const WorldPoint& p, const ViewFit& fit, float tilt)
{
    const double r = tilt * 3.141592653589793 / 180;
    const double x = p.x + fit.pan_x, y = p.y, z = p.z + fit.pan_z;
    const double ey = y * std::cos(r) - z * std::sin(r);
    const double ez = y * std::sin(r) + z * std::cos(r) - fit.distance;
    return {3 * x / -ez, 3 * ey / -ez, -ez};
}

// The largest offset from the centre over all points, in normalised coordinates, and the
// nearest depth.
struct Extent {
    double x = 0, y = 0, nearest = 1e300;
};
Extent extent_of(const std::vector<WorldPoint>& points, const ViewFit& fit, float tilt)
{
    Extent e;
    for (const WorldPoint& p : points) {
        const Projected q = project(p, fit, tilt);
        e.x = std::max(e.x, std::fabs(q.x));
        e.y = std::max(e.y, std::fabs(q.y));
        e.nearest = std::min(e.nearest, q.depth);
    }
    return e;
}

TEST_F(ViewFitTest, FlatRectangleFromAboveIsCentredWithTheMargin)
{
    // 2000 wide along x, 1000 deep along z, far from the origin: the pan brings it back.
    const std::vector<WorldPoint> points = {
        {4000, 50, 3000}, {6000, 50, 3000}, {6000, 50, 4000}, {4000, 50, 4000}};
    const auto fit = fit_view(points, 90);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->pan_x, -5000, 0.5);
    EXPECT_NEAR(fit->pan_z, -3500, 0.5);
    // Half the width, 1000, fills 0.95 of the half-window at depth d: 3 * 1000 / d = 0.95.
    EXPECT_NEAR(fit->distance - 50, 3000 / (1 - FIT_MARGIN), 0.5);
}

// Points spread like a circuit: long in x, shallower in z, with a few at other heights.
std::vector<WorldPoint> circuit_like()
{
    std::vector<WorldPoint> points;
    for (int i = 0; i < 360; i += 5) {
        const double a = i * 3.141592653589793 / 180;
        points.push_back({2000 + 3000 * std::cos(a), 55, 100 + 1200 * std::sin(a)});
    }
    points.push_back({-900, 200, 0});  // a tall object beside the track
    points.push_back({2000, 0, -1300});
    return points;
}

TEST_F(ViewFitTest, EveryViewFitsAllPointsAndFillsTheWindowToTheMargin)
{
    const std::vector<WorldPoint> points = circuit_like();
    for (float tilt : {90.0f, 30.0f, 6.0f, 50.0f}) {
        SCOPED_TRACE(tilt);
        const auto fit = fit_view(points, tilt);
        ASSERT_TRUE(fit);
        const Extent e = extent_of(points, *fit, tilt);
        const double edge = 1 - FIT_MARGIN;
        // Inside the margin on both axes, and touching it on one: no nearer view fits.
        EXPECT_LE(e.x, edge + 1e-3);
        EXPECT_LE(e.y, edge + 1e-3);
        EXPECT_NEAR(std::max(e.x, e.y), edge, 2e-3);
        EXPECT_GT(e.nearest, 3.0);
        // Moving nearer by 1% would push some point past the margin.
        ViewFit nearer = *fit;
        nearer.distance -= 0.01f * (fit->distance - static_cast<float>(e.nearest)) + 1.0f;
        const Extent n = extent_of(points, nearer, tilt);
        EXPECT_GT(std::max(n.x, n.y), edge);
    }
}

TEST_F(ViewFitTest, NothingToFitOrTooFlatATilt)
{
    EXPECT_FALSE(fit_view({}, 90));
    EXPECT_FALSE(fit_view({{0, 0, 0}, {100, 0, 0}}, 0));
    // One point alone is put in the middle, in front of the near plane.
    const auto one = fit_view({{300, 55, -200}}, 30);
    ASSERT_TRUE(one);
    const Projected q = project({300, 55, -200}, *one, 30);
    EXPECT_NEAR(q.x, 0, 1e-4);
    EXPECT_NEAR(q.y, 0, 1e-4);
    EXPECT_GT(q.depth, 3.0);
}

TEST_F(ViewFitTest, ModelPointsHoldBothStripsAndObjectOrigins)
{
    EXPECT_TRUE(model_points().empty());
    // One section: no quad is drawn, yet it is part of the circuit.
    append_section({0, 50, 100}, {0, 50, -100}, 0);
    track.placed_objects.push_front(PlacedObject{"a.ogl", {500, 60, 700}, 1.0f, 0, -1});
    const std::vector<WorldPoint> points = model_points();
    ASSERT_EQ(points.size(), 5u);
    auto has = [&](WorldPoint w) {
        return std::any_of(points.begin(), points.end(), [&](const WorldPoint& p) {
            return std::fabs(p.x - w.x) < 1e-3 && std::fabs(p.y - w.y) < 1e-3 &&
                   std::fabs(p.z - w.z) < 1e-3;
        });
    };
    EXPECT_TRUE(has({0, 54, 110}));  // the border, 10 beyond the left point, 4 up
    EXPECT_TRUE(has({0, 54, -110}));
    EXPECT_TRUE(has({0, 55, 100}));  // the road, 5 up
    EXPECT_TRUE(has({0, 55, -100}));
    EXPECT_TRUE(has({500, 60, 700}));
}

TEST_F(ViewFitTest, SettledTiltOfEachView)
{
    struct Case {
        ViewModeValue mode;
        float from, settled;
    };
    for (const Case& c :
         {Case{VIEW_TOP, 30, 90}, Case{VIEW_THREE_QUARTER, 90, 30}, Case{VIEW_SIDE, 90, 6},
          Case{VIEW_SIDE, 30, 6}, Case{VIEW_THREE_QUARTER, 6, 30}}) {
        view_state.view_mode = c.mode;
        view_state.view_tilt = c.from;
        EXPECT_EQ(settled_tilt(), c.settled) << int(c.mode) << " from " << c.from;
        EXPECT_EQ(view_state.view_tilt, c.from);  // the view itself keeps easing at its own pace
    }
}

}  // namespace
