// The shape of one polygon of an object file, as GL_POLYGON will draw it: the loader draws
// every polygon as one convex, flat polygon, so anything else shows wrong.
#pragma once

#include <array>
#include <vector>

namespace ogltool {

using FilePoint = std::array<int, 3>;  // p, q, r as stored in the file

// A polygon is flat and convex within the tolerance the OBJ import keeps a face whole by
// (face_shape.h: 1 unit, or 1% of its largest extent), so that what the import writes as one
// polygon checks clean.

struct PolygonShape {
    bool degenerate = false;  // fewer than 3 distinct points, or all of them in a line
    bool planar = true;
    bool convex = true;
    double off_plane = 0;  // the largest distance of a point from the plane
};

PolygonShape polygon_shape(const std::vector<FilePoint>& points);

}  // namespace ogltool
