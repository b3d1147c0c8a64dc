// Flatness and convexity of a polygon: Newell's normal, then the turns of its corners.
#include "ogltool/check_polygon.h"

#include "ogltool/face_shape.h"

#include <algorithm>
#include <cmath>

namespace ogltool {

namespace {

struct Vec {
    double x, y, z;
};

Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec cross(Vec a, Vec b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(Vec a) { return std::sqrt(dot(a, a)); }

Vec to_vec(const FilePoint& p)
{
    return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
}

// The points with consecutive repeats dropped, the last one compared with the first too.
void distinct_corners(const std::vector<FilePoint>& points, std::vector<Vec>& out)
{
    out.clear();
    for (const FilePoint& p : points) {
        const Vec v = to_vec(p);
        if (!out.empty() && v.x == out.back().x && v.y == out.back().y && v.z == out.back().z)
            continue;
        out.push_back(v);
    }
    while (out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y &&
           out.back().z == out.front().z)
        out.pop_back();
}

Vec newell_normal(const std::vector<Vec>& v)
{
    Vec n{0, 0, 0};
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vec& a = v[i];
        const Vec& b = v[i + 1 < v.size() ? i + 1 : 0];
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
    // Reused from call to call: a check meets hundreds of thousands of polygons.
    thread_local std::vector<Vec> v;
    distinct_corners(points, v);
    if (v.size() < 3) {
        shape.degenerate = true;
        return shape;
    }
    // The point farthest from the first gives a line; points all on it draw nothing.
    std::size_t far = 1;
    double far_d2 = 0;
    for (std::size_t i = 1; i < v.size(); ++i) {
        const Vec d = v[i] - v[0];
        if (dot(d, d) > far_d2) far = i, far_d2 = dot(d, d);
    }
    const Vec axis = v[far] - v[0];
    Vec widest{0, 0, 0};
    double widest_d2 = 0;
    for (const Vec& p : v) {
        const Vec c = cross(axis, p - v[0]);
        if (dot(c, c) > widest_d2) widest = c, widest_d2 = dot(c, c);
    }
    if (widest_d2 == 0) {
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
    Vec lo = v[0], hi = v[0];
    for (const Vec& p : v) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const double extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    const double tolerance = std::max(FLAT_TOLERANCE_UNITS, FLAT_TOLERANCE_FRACTION * extent);
    for (const Vec& p : v)
        shape.off_plane = std::max(shape.off_plane, std::fabs(dot(n, p - centre)));
    shape.planar = shape.off_plane <= tolerance;

    // Convex: every corner turns the same way round the normal, and the edges go round
    // once: along the axis the normal is least along, their direction changes sign at most
    // twice (a star turns the same way at every corner but goes round twice).
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    const int u = ax <= ay && ax <= az ? 0 : ay <= az ? 1 : 2;
    const auto along = [u](const Vec& d) { return u == 0 ? d.x : u == 1 ? d.y : d.z; };
    int sign_changes = 0, last_sign = 0;
    const std::size_t count = v.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vec& a = v[i == 0 ? count - 1 : i - 1];
        const Vec& b = v[i];
        const Vec& c = v[i + 1 < count ? i + 1 : 0];
        const Vec in = b - a, out = c - b;
        const double step = along(out);
        const int sign = (step > 0) - (step < 0);
        if (sign != 0) {
            if (last_sign != 0 && sign != last_sign) ++sign_changes;
            last_sign = sign;
        }
        const double turn = dot(cross(in, out), n);
        if (turn >= 0) continue;
        const Vec span = c - a;
        const double span_len = length(span);
        const double dent = span_len > 0 ? length(cross(span, b - a)) / span_len : length(b - a);
        if (dent > tolerance) shape.convex = false;  // more is no rounding but a dent
    }
    // The sign changes counted round the loop: the first edge's sign against the last's too.
    for (std::size_t i = 0; i < count; ++i) {
        const double step = along(v[i + 1 < count ? i + 1 : 0] - v[i]);
        const int sign = (step > 0) - (step < 0);
        if (sign == 0) continue;
        if (sign != last_sign) ++sign_changes;
        break;
    }
    if (sign_changes > 2) shape.convex = false;
    return shape;
}

}  // namespace ogltool
