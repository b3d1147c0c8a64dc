// Convexity and planarity of faces, ear clipping, and the cleaning of rounded polygons.
#include "ogltool/face_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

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

double face_thickness(const std::vector<Vec3>& corners)
{
    if (corners.size() < 3) return 0;
    const double extent = largest_extent(corners);
    return extent > 0 ? length(newell_normal(corners)) / extent : 0;
}

std::vector<std::array<int, 3>> ear_clip(const std::vector<Vec3>& corners)
{
    double work = 0;
    return ear_clip(corners, HUGE_VAL, work);
}

std::vector<std::array<int, 3>> ear_clip(const std::vector<Vec3>& corners, double budget,
                                         double& work)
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

    // The corners left, as a ring in index order. Each corner's ear status is kept: a corner
    // that is no ear remembers a corner inside its triangle, and is tested again only when
    // that one or one of its neighbours goes. The ear cut is the first in the face's order,
    // as a scan from the start would find it.
    const std::size_t count = static_cast<std::size_t>(n);
    std::vector<int> prev(count), next(count), blocker(count, -1);
    std::vector<std::vector<int>> blocks(count);  // the corners each one keeps from being ears
    for (int i = 0; i < n; ++i) {
        prev[static_cast<std::size_t>(i)] = (i + n - 1) % n;
        next[static_cast<std::size_t>(i)] = (i + 1) % n;
    }
    auto at = [&](int i) -> const Vec2& { return flat[static_cast<std::size_t>(i)]; };
    auto turn_at = [&](int b) {
        return cross2(at(prev[static_cast<std::size_t>(b)]), at(b),
                      at(next[static_cast<std::size_t>(b)]));
    };
    constexpr int NOT_CONVEX = -2, EAR = -1;
    std::set<int> ears;
    auto test = [&](int b) {
        const std::size_t ub = static_cast<std::size_t>(b);
        blocker[ub] = NOT_CONVEX;
        if (turn_at(b) > 0) {
            blocker[ub] = EAR;
            const int ia = prev[ub], ic = next[ub];
            const Vec2 &a = at(ia), &bb = at(b), &c = at(ic);
            for (int k = next[static_cast<std::size_t>(ic)]; k != ia;
                 k = next[static_cast<std::size_t>(k)]) {
                ++work;
                const Vec2& p = at(k);
                if ((p.x == a.x && p.y == a.y) || (p.x == bb.x && p.y == bb.y) ||
                    (p.x == c.x && p.y == c.y))
                    continue;
                if (inside_triangle(p, a, bb, c)) {
                    blocker[ub] = k;
                    blocks[static_cast<std::size_t>(k)].push_back(b);
                    break;
                }
            }
        }
        if (blocker[ub] == EAR) ears.insert(b);
        else ears.erase(b);
    };
    for (int i = 0; i < n && work <= budget; ++i) test(i);
    int first = 0;  // the corner left with the lowest index
    triangles.reserve(count - 2);
    for (int m = n; m > 3; --m) {
        if (work > budget) return {};
        int chosen = -1;
        if (!ears.empty()) {
            chosen = *ears.begin();
        } else {
            // No clean ear (a face crossing itself, or all corners on a line): cut the most
            // convex corner, so that the face still ends in n - 2 triangles.
            double best_turn = -1;
            chosen = first;
            int k = first;
            for (int i = 0; i < m; ++i, k = next[static_cast<std::size_t>(k)]) {
                const double turn = turn_at(k);
                if (turn > best_turn) best_turn = turn, chosen = k;
            }
            work += m;
        }
        const std::size_t uc = static_cast<std::size_t>(chosen);
        const int a = prev[uc], c = next[uc];
        triangles.push_back({a, chosen, c});
        next[static_cast<std::size_t>(a)] = c;
        prev[static_cast<std::size_t>(c)] = a;
        ears.erase(chosen);
        blocker[uc] = NOT_CONVEX;
        if (chosen == first) first = c;  // the ring runs in index order
        test(a);
        test(c);
        std::vector<int> freed;
        freed.swap(blocks[uc]);
        for (const int k : freed)
            if (k != a && k != c && blocker[static_cast<std::size_t>(k)] == chosen &&
                next[static_cast<std::size_t>(prev[static_cast<std::size_t>(k)])] == k)
                test(k);
    }
    if (work > budget) return {};
    const int a = first, b = next[static_cast<std::size_t>(a)],
              c = next[static_cast<std::size_t>(b)];
    triangles.push_back({a, b, c});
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
    // Exact integer area: some point off the line through the first two, which differ. One
    // pass, so that a thin face of many corners that rounding lays on a line costs O(n).
    const std::int64_t ax = points[1][0] - std::int64_t{points[0][0]};
    const std::int64_t ay = points[1][1] - std::int64_t{points[0][1]};
    const std::int64_t az = points[1][2] - std::int64_t{points[0][2]};
    for (std::size_t j = 2; j < kept; ++j) {
        const std::int64_t bx = points[j][0] - std::int64_t{points[0][0]};
        const std::int64_t by = points[j][1] - std::int64_t{points[0][1]};
        const std::int64_t bz = points[j][2] - std::int64_t{points[0][2]};
        if (ay * bz - az * by != 0 || az * bx - ax * bz != 0 || ax * by - ay * bx != 0) return true;
    }
    return false;
}

}  // namespace ogltool
