// The shape of an imported face: whether it can stay one polygon (convex and planar), and
// how it is cut when it cannot, since the loader draws every polygon as one convex
// GL_POLYGON.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ogltool {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// How far a corner may stand off the face's plane, or inside the line through its two
// neighbours, for the face to be kept whole: 1 unit of the object file (its points are
// rounded to whole units anyway, which moves them up to 0.87), or 1% of the face's largest
// extent when that is more.
constexpr double FLAT_TOLERANCE_UNITS = 1.0;
constexpr double FLAT_TOLERANCE_FRACTION = 0.01;
// The corners that turn the wrong way, each within the tolerance, may turn by this much in
// all (about 11 degrees): many slight dents add up to a shape no convex polygon draws, such as
// a curved strip.
constexpr double MAX_REFLEX_TURNING = 0.2;

// True when the face, its corners in order, is planar and convex within the tolerance above,
// and winds once round its inside. A face with no area is not: it may be a bow tie.
bool is_convex_planar(const std::vector<Vec3>& corners);

// Twice the face's area over its largest extent: about its narrowest width, the width that
// rounding to whole units must not take away.
double face_thickness(const std::vector<Vec3>& corners);

// Triangles covering the face, as corner indices in the face's winding, by ear clipping in
// the face's plane. A face that is no simple polygon still gets n - 2 triangles.
std::vector<std::array<int, 3>> ear_clip(const std::vector<Vec3>& corners);
// The same, counting in `work` the corner tests it makes; nothing once `work` passes `budget`.
std::vector<std::array<int, 3>> ear_clip(const std::vector<Vec3>& corners, double budget,
                                         double& work);

// A convex polygon of more than `max_points` points as fans from its first point, each of at
// most `max_points` points, consecutive pieces sharing an edge. Indices into the polygon.
std::vector<std::vector<int>> split_convex(int point_count, int max_points);

using Point = std::array<int, 3>;

// Drops repeated consecutive points (the last against the first too). False when fewer than
// three points remain or all of them lie on one line: the polygon would draw nothing.
bool clean_polygon(std::vector<Point>& points);

}  // namespace ogltool
