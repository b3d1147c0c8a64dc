// The shape of one polygon of an object file, as GL_POLYGON will draw it: the loader draws
// every polygon as one convex, flat polygon, so anything else shows wrong.
#pragma once

#include <array>
#include <vector>

namespace ogltool {

using FilePoint = std::array<int, 3>;  // p, q, r as stored in the file

// A point may stand this far off the polygon's plane, or this fraction of the polygon's
// largest extent, whichever is more: points are integers, so a flat face modelled elsewhere
// and rounded moves each corner by up to 0.87 units.
constexpr double PLANE_TOLERANCE = 1.0;
constexpr double PLANE_TOLERANCE_RATIO = 0.01;
// A corner turning the wrong way by less than this (its distance from the line through its
// neighbours) is rounding, not a dent.
constexpr double DENT_TOLERANCE = 0.5;

struct PolygonShape {
    bool degenerate = false;  // fewer than 3 distinct points, or all of them in a line
    bool planar = true;
    bool convex = true;
    double off_plane = 0;     // the largest distance of a point from the plane
};

PolygonShape polygon_shape(const std::vector<FilePoint>& points);

}  // namespace ogltool
