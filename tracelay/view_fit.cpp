// Framing the circuit: the strips' vertices and the distance and pan that fit them.
#include "tracelay/view_fit.h"

#include "tracelay/track_model.h"
#include "tracelay/track_view.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace tracelay {

namespace {

constexpr double PI = 3.141592653589793;
constexpr int SEARCH_STEPS = 100;
// Below this sine of the tilt the pan along z hardly moves the picture.
constexpr double FLATTEST_SINE = 1e-3;

// Smallest value of a convex function on [low, high], and where it is.
std::pair<double, double> minimise(const std::function<double(double)>& f, double low, double high)
{
    for (int i = 0; i < SEARCH_STEPS; ++i) {
        const double a = low + (high - low) / 3;
        const double b = high - (high - low) / 3;
        if (f(a) < f(b)) high = b;
        else low = a;
    }
    const double at = (low + high) / 2;
    return {at, f(at)};
}

}  // namespace

std::vector<WorldPoint> model_points()
{
    std::vector<WorldPoint> points;
    for (const CircuitSection& s : track.track_sections) {
        const BorderEdge edge = border_edge(s);
        points.push_back({edge.left[0], edge.left[1], edge.left[2]});
        points.push_back({edge.right[0], edge.right[1], edge.right[2]});
        const SectionVertices road = road_edge(s);
        points.push_back({road.left[0], road.left[1], road.left[2]});
        points.push_back({road.right[0], road.right[1], road.right[2]});
    }
    for (const PlacedObject& o : track.placed_objects)
        points.push_back({double(o.position.x), double(o.position.y), double(o.position.z)});
    return points;
}

std::optional<ViewFit> fit_view(const std::vector<WorldPoint>& points, float tilt)
{
    if (points.empty()) return std::nullopt;
    const double r = tilt * PI / 180;
    const double c = std::cos(r), sn = std::sin(r);
    if (std::fabs(sn) < FLATTEST_SINE) return std::nullopt;

    // The scene is turned by the tilt about x after the pan, then moved `distance` away. A
    // point's depth is then t - along and its height on screen across - h, where t is the
    // eye's distance along the viewing axis and h its height across it; the pan along x, the
    // height h and t are independent, so the fit is two searches along one line each.
    struct Turned {
        double x, across, along;
    };
    std::vector<Turned> turned;
    turned.reserve(points.size());
    double min_x = points[0].x, max_x = points[0].x;
    double min_across = std::numeric_limits<double>::max(), max_across = -min_across;
    double nearest = -std::numeric_limits<double>::max();
    for (const WorldPoint& p : points) {
        const Turned t{p.x, p.y * c - p.z * sn, p.y * sn + p.z * c};
        turned.push_back(t);
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_across = std::min(min_across, t.across);
        max_across = std::max(max_across, t.across);
        nearest = std::max(nearest, t.along);
    }

    // A point at depth d shows inside the margin while its offset is at most slope * d.
    const double slope = (1.0 - FIT_MARGIN) / NEAR_PLANE;
    const auto width_needs = [&](double pan_x) {
        double t = -std::numeric_limits<double>::max();
        for (const Turned& p : turned) t = std::max(t, p.along + std::fabs(p.x + pan_x) / slope);
        return t;
    };
    const auto height_needs = [&](double h) {
        double t = -std::numeric_limits<double>::max();
        for (const Turned& p : turned) t = std::max(t, p.along + std::fabs(p.across - h) / slope);
        return t;
    };
    const auto [pan_x, t_width] = minimise(width_needs, -max_x, -min_x);
    const auto [h, t_height] = minimise(height_needs, min_across, max_across);
    // Everything stays beyond the near plane, with room to spare.
    const double t = std::max({t_width, t_height, nearest + 2 * NEAR_PLANE});

    const double pan_z = h / sn;
    return ViewFit{static_cast<float>(t + pan_z * c), static_cast<float>(pan_x),
                   static_cast<float>(pan_z)};
}

}  // namespace tracelay
