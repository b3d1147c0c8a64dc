/*
 * Places points relative to a road given as a list of sections, each with a left and a right edge
 * point. Heights are dropped first, so all the geometry is done in the x-z plane. One function
 * interpolates a local frame at a fractional section index; the other treats each pair of
 * neighbouring sections as a quadrilateral and measures how far a point lies from the nearest one.
 */
#include "tools/track_frame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace world {

namespace {

Vec3 ground(const CircuitPoint& p)
{
    return {static_cast<double>(p.x), 0, static_cast<double>(p.z)};
}

double cross2(Vec3 a, Vec3 b) { return a.x * b.z - a.z * b.x; }

double distance_to_segment(Vec3 p, Vec3 a, Vec3 b)
{
    const Vec3 ab = b - a;
    const double len2 = dot(ab, ab);
    // Clamping t keeps the nearest point between a and b; a segment of no length counts as the
    // point a.
    const double t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return length(p - (a + ab * t));
}

// Inside the quadrilateral a b c d (in order round it), whichever way round it runs.
bool inside_quad(Vec3 p, const Vec3 (&q)[4])
{
    bool negative = false, positive = false;
    for (int i = 0; i < 4; ++i) {
        const double s = cross2(q[(i + 1) % 4] - q[i], p - q[i]);
        negative |= s < 0;
        positive |= s > 0;
    }
    // A point on an edge gives a zero, which sets neither flag, so it counts as inside.
    return !(negative && positive);
}

}  // namespace

TrackFrame track_frame(const std::vector<CircuitSection>& sections, double index)
{
    // There must be at least one section, since the unsigned size would wrap at zero.
    const double last = static_cast<double>(sections.size() - 1);
    index = std::clamp(index, 0.0, last);
    const auto i = static_cast<std::size_t>(std::floor(index));
    // With three sections, index 1.25 blends 1 and 2 with t = 0.25, while index 2 gives i = j = 2
    // and t = 0.
    const std::size_t j = std::min(i + 1, sections.size() - 1);
    const double t = index - static_cast<double>(i);
    auto mid = [](const CircuitSection& s) { return (ground(s.left) + ground(s.right)) * 0.5; };
    const Vec3 left = ground(sections[i].left) * (1 - t) + ground(sections[j].left) * t;
    const Vec3 right = ground(sections[i].right) * (1 - t) + ground(sections[j].right) * t;
    TrackFrame f;
    f.centre = (left + right) * 0.5;
    // Points from the right edge to the left.
    f.across = normalised(left - right);
    f.half_width = length(left - right) / 2;
    // Travel runs towards the next section (from the previous one at the last).
    const Vec3 ahead = j != i ? mid(sections[j]) - mid(sections[i])
                              : mid(sections[i]) - mid(sections[i > 0 ? i - 1 : i]);
    f.along = normalised(ahead);
    return f;
}

double distance_to_road(const std::vector<CircuitSection>& sections, double x, double z)
{
    const Vec3 p{x, 0, z};
    // Stays infinite when there are fewer than two sections.
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
        const Vec3 q[4] = {ground(sections[i].left), ground(sections[i].right),
                           ground(sections[i + 1].right), ground(sections[i + 1].left)};
        if (inside_quad(p, q)) return 0;
        for (int k = 0; k < 4; ++k)
            best = std::min(best, distance_to_segment(p, q[k], q[(k + 1) % 4]));
    }
    return best;
}

}  // namespace world
