// Flatness and convexity of a polygon: Newell's normal, then the turns of its corners.
#include "ogltool/check_polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ogltool {

namespace {

struct Vec {
    double x, y, z;
};

Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(Vec a) { return std::sqrt(dot(a, a)); }

Vec to_vec(const FilePoint& p)
{
    return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
}

// The points with consecutive repeats dropped, the last one compared with the first too.
std::vector<Vec> distinct_corners(const std::vector<FilePoint>& points)
{
    std::vector<Vec> out;
    for (const FilePoint& p : points) {
        const Vec v = to_vec(p);
        if (!out.empty() && length(v - out.back()) == 0) continue;
        out.push_back(v);
    }
    while (out.size() > 1 && length(out.back() - out.front()) == 0) out.pop_back();
    return out;
}

Vec newell_normal(const std::vector<Vec>& v)
{
    Vec n{0, 0, 0};
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vec& a = v[i];
        const Vec& b = v[(i + 1) % v.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

}  // namespace

PolygonShape polygon_shape(const std::vector<FilePoint>& points)
{
    PolygonShape shape;
    const std::vector<Vec> v = distinct_corners(points);
    if (v.size() < 3) {
        shape.degenerate = true;
        return shape;
    }
    // The point farthest from the first gives a line; points all on it draw nothing.
    std::size_t far = 1;
    for (std::size_t i = 1; i < v.size(); ++i) {
        if (length(v[i] - v[0]) > length(v[far] - v[0])) far = i;
    }
    const Vec axis = v[far] - v[0];
    Vec widest{0, 0, 0};
    for (const Vec& p : v) {
        const Vec c = cross(axis, p - v[0]);
        if (length(c) > length(widest)) widest = c;
    }
    if (length(widest) == 0) {
        shape.degenerate = true;
        return shape;
    }
    // A self-crossing polygon can have no area at all; its widest triangle still has a plane.
    Vec normal = newell_normal(v);
    if (length(normal) == 0) normal = widest;
    const double n_len = length(normal);
    const Vec n{normal.x / n_len, normal.y / n_len, normal.z / n_len};

    Vec centre{0, 0, 0};
    for (const Vec& p : v) centre = {centre.x + p.x, centre.y + p.y, centre.z + p.z};
    centre = {centre.x / v.size(), centre.y / v.size(), centre.z / v.size()};
    const double extent = length(axis);
    for (const Vec& p : v) shape.off_plane = std::max(shape.off_plane, std::fabs(dot(n, p - centre)));
    shape.planar = shape.off_plane <= std::max(PLANE_TOLERANCE, PLANE_TOLERANCE_RATIO * extent);

    // Convex: every corner turns the same way round the normal, and the turns add up to one
    // full turn (a star turns the same way at every corner but goes round twice).
    double turning = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vec& a = v[(i + v.size() - 1) % v.size()];
        const Vec& b = v[i];
        const Vec& c = v[(i + 1) % v.size()];
        const Vec in = b - a, out = c - b;
        const double turn = dot(cross(in, out), n);
        turning += std::atan2(turn, dot(in, out));
        if (turn >= 0) continue;
        const Vec span = c - a;
        const double span_len = length(span);
        const double dent = span_len > 0 ? length(cross(span, b - a)) / span_len : length(b - a);
        if (dent > DENT_TOLERANCE) shape.convex = false;
    }
    if (std::fabs(turning) > 3 * std::numbers::pi) shape.convex = false;
    return shape;
}

}  // namespace ogltool
