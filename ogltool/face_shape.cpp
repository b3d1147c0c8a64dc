// Convexity and planarity of faces, ear clipping, and the cleaning of rounded polygons.
#include "ogltool/face_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ogltool {

namespace {

Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(const Vec3& a) { return std::sqrt(dot(a, a)); }

// Newell's normal: robust for any polygon, its length twice the projected area.
Vec3 newell_normal(const std::vector<Vec3>& c)
{
    Vec3 n;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Vec3& a = c[i];
        const Vec3& b = c[(i + 1) % c.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

double largest_extent(const std::vector<Vec3>& c)
{
    Vec3 lo = c[0], hi = c[0];
    for (const Vec3& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
}

double tolerance(const std::vector<Vec3>& c)
{
    return std::max(FLAT_TOLERANCE_UNITS, FLAT_TOLERANCE_FRACTION * largest_extent(c));
}

struct Vec2 {
    double x, y;
};

double cross2(const Vec2& o, const Vec2& a, const Vec2& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The corners in the face's plane, in a frame where the face winds counter-clockwise.
std::vector<Vec2> flatten(const std::vector<Vec3>& c, const Vec3& unit_normal)
{
    const Vec3 axis = std::abs(unit_normal.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 u = cross(unit_normal, axis);
    const double lu = length(u);
    u = {u.x / lu, u.y / lu, u.z / lu};
    const Vec3 v = cross(unit_normal, u);  // (u, v, normal) is right-handed
    std::vector<Vec2> flat;
    flat.reserve(c.size());
    for (const Vec3& p : c) flat.push_back({dot(p, u), dot(p, v)});
    return flat;
}

bool inside_triangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c)
{
    return cross2(a, b, p) >= 0 && cross2(b, c, p) >= 0 && cross2(c, a, p) >= 0;
}

}  // namespace

bool is_convex_planar(const std::vector<Vec3>& corners)
{
    const std::size_t n = corners.size();
    if (n <= 3) return true;
    const Vec3 normal = newell_normal(corners);
    const double area2 = length(normal);
    // No area: a line, a point (which rounding drops) or a face folded onto itself, such as
    // a bow tie; triangles show what it holds.
    if (area2 == 0) return false;
    const Vec3 unit{normal.x / area2, normal.y / area2, normal.z / area2};
    const double tol = tolerance(corners);

    Vec3 centre;
    for (const Vec3& p : corners) centre = {centre.x + p.x, centre.y + p.y, centre.z + p.z};
    centre = {centre.x / n, centre.y / n, centre.z / n};
    for (const Vec3& p : corners)
        if (std::abs(dot(p - centre, unit)) > tol) return false;

    const std::vector<Vec2> flat = flatten(corners, unit);
    double turning = 0;
    double reflex_turning = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& a = flat[(i + n - 1) % n];
        const Vec2& b = flat[i];
        const Vec2& c = flat[(i + 1) % n];
        const double turn = cross2(a, b, c);
        const double span = std::hypot(c.x - a.x, c.y - a.y);
        // A reflex corner is allowed only as far as rounding could have made it one.
        if (turn < 0 && (span == 0 || -turn / span > tol)) return false;
        const double in = std::atan2(b.y - a.y, b.x - a.x);
        const double out = std::atan2(c.y - b.y, c.x - b.x);
        double angle = out - in;
        while (angle > std::numbers::pi) angle -= 2 * std::numbers::pi;
        while (angle < -std::numbers::pi) angle += 2 * std::numbers::pi;
        if (b.x == a.x && b.y == a.y) angle = 0;
        if (c.x == b.x && c.y == b.y) angle = 0;
        turning += angle;
        if (angle < 0) reflex_turning -= angle;
    }
    if (reflex_turning > MAX_REFLEX_TURNING) return false;
    // Once round: a star or a face that folds over itself turns more.
    return std::abs(turning - 2 * std::numbers::pi) < 0.5;
}

std::vector<std::array<int, 3>> ear_clip(const std::vector<Vec3>& corners)
{
    std::vector<std::array<int, 3>> triangles;
    const int n = static_cast<int>(corners.size());
    if (n < 3) return triangles;
    Vec3 normal = newell_normal(corners);
    // A face whose halves cancel out has no Newell normal: the plane of its first corner
    // that is not on a line with the two before it serves.
    for (int i = 2; i < n && length(normal) == 0; ++i)
        normal = cross(corners[1] - corners[0], corners[static_cast<std::size_t>(i)] - corners[0]);
    const double area2 = length(normal);
    const Vec3 unit =
        area2 > 0 ? Vec3{normal.x / area2, normal.y / area2, normal.z / area2} : Vec3{0, 0, 1};
    const std::vector<Vec2> flat = flatten(corners, unit);

    std::vector<int> left(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) left[static_cast<std::size_t>(i)] = i;
    triangles.reserve(static_cast<std::size_t>(n - 2));
    while (left.size() > 3) {
        const std::size_t m = left.size();
        std::size_t chosen = m;
        double best_turn = -1;
        std::size_t fallback = 0;
        for (std::size_t i = 0; i < m && chosen == m; ++i) {
            const int ia = left[(i + m - 1) % m], ib = left[i], ic = left[(i + 1) % m];
            const Vec2 &a = flat[ia], &b = flat[ib], &c = flat[ic];
            const double turn = cross2(a, b, c);
            if (turn > best_turn) {
                best_turn = turn;
                fallback = i;
            }
            if (turn <= 0) continue;
            bool empty = true;
            for (std::size_t k = 0; k < m && empty; ++k) {
                const int ik = left[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                const Vec2& p = flat[ik];
                if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) ||
                    (p.x == c.x && p.y == c.y))
                    continue;
                empty = !inside_triangle(p, a, b, c);
            }
            if (empty) chosen = i;
        }
        // No clean ear (a face crossing itself, or all corners on a line): cut the most
        // convex corner, so that the face still ends in n - 2 triangles.
        if (chosen == m) chosen = fallback;
        triangles.push_back({left[(chosen + m - 1) % m], left[chosen], left[(chosen + 1) % m]});
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    triangles.push_back({left[0], left[1], left[2]});
    return triangles;
}

std::vector<std::vector<int>> split_convex(int point_count, int max_points)
{
    std::vector<std::vector<int>> pieces;
    int next = 1;
    while (next < point_count - 1) {
        std::vector<int> piece{0};
        const int last = std::min(point_count - 1, next + max_points - 2);
        for (int i = next; i <= last; ++i) piece.push_back(i);
        pieces.push_back(std::move(piece));
        next = last;
    }
    return pieces;
}

bool clean_polygon(std::vector<Point>& points)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (kept == 0 || points[i] != points[kept - 1]) points[kept++] = points[i];
    while (kept > 1 && points[kept - 1] == points[0]) --kept;
    points.resize(kept);
    if (kept < 3) return false;
    // Exact integer area: any non-zero cross product of two edges from one point.
    for (std::size_t i = 1; i + 1 < kept; ++i) {
        const std::int64_t ax = points[i][0] - std::int64_t{points[0][0]};
        const std::int64_t ay = points[i][1] - std::int64_t{points[0][1]};
        const std::int64_t az = points[i][2] - std::int64_t{points[0][2]};
        for (std::size_t j = i + 1; j < kept; ++j) {
            const std::int64_t bx = points[j][0] - std::int64_t{points[0][0]};
            const std::int64_t by = points[j][1] - std::int64_t{points[0][1]};
            const std::int64_t bz = points[j][2] - std::int64_t{points[0][2]};
            if (ay * bz - az * by != 0 || az * bx - ax * bz != 0 || ax * by - ay * bx != 0)
                return true;
        }
    }
    return false;
}

}  // namespace ogltool
