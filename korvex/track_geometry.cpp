// Road membership, nearest sections and the start placement.
#include "korvex/track_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvex {

namespace {

double cross(TrackPoint o, TrackPoint a, TrackPoint b)
{
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// Inclusive of the edges. A triangle of no area holds nothing: its edge test would accept
// the whole line through it.
bool in_triangle(TrackPoint p, TrackPoint a, TrackPoint b, TrackPoint c)
{
    if (cross(a, b, c) == 0.0) return false;
    const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

}  // namespace

TrackPoint ground_point(const CircuitPoint& p)
{
    return {static_cast<double>(p.x), static_cast<double>(p.z)};
}

TrackPoint section_middle(const CircuitSection& s)
{
    return {(static_cast<double>(s.left.x) + s.right.x) / 2.0,
            (static_cast<double>(s.left.z) + s.right.z) / 2.0};
}

bool on_road(const std::vector<CircuitSection>& sections, TrackPoint p)
{
    for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
        const CircuitSection& a = sections[i];
        const CircuitSection& b = sections[i + 1];
        const TrackPoint l0 = ground_point(a.left), r0 = ground_point(a.right);
        const TrackPoint l1 = ground_point(b.left), r1 = ground_point(b.right);
        // The strip's quadrilateral l0 r0 r1 l1, drawn as the triangles l0 r0 l1 and r0 r1 l1.
        if (in_triangle(p, l0, r0, l1) || in_triangle(p, r0, r1, l1)) return true;
    }
    return false;
}

double distance_to_section(const CircuitSection& s, TrackPoint p)
{
    const TrackPoint a = ground_point(s.left), b = ground_point(s.right);
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double length2 = dx * dx + dz * dz;
    double u = length2 > 0.0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / length2 : 0.0;
    u = std::clamp(u, 0.0, 1.0);
    return std::hypot(p.x - (a.x + u * dx), p.z - (a.z + u * dz));
}

StartPlacement start_placement(const std::vector<CircuitSection>& sections,
                               const StartPlacement& usual)
{
    if (sections.empty() || on_road(sections, usual.point)) return usual;
    StartPlacement start{section_middle(sections[0]), usual.heading};
    for (std::size_t i = 1; i < sections.size(); ++i) {
        const TrackPoint next = section_middle(sections[i]);
        const double dx = next.x - start.point.x, dz = next.z - start.point.z;
        if (dx == 0.0 && dz == 0.0) continue;  // a repeated section gives no direction
        // A step of d moves the vehicle by (-d cos h, -d sin h) in world x and z.
        double heading = std::atan2(-dz, -dx) * 180.0 / std::numbers::pi;
        if (heading < 0.0) heading += 360.0;
        start.heading = static_cast<float>(heading);
        break;
    }
    return start;
}

}  // namespace korvex
