// Building an object's polygons from shapes: faces, boxes, lofts, discs. Points are authored
// as doubles in a frame of the shape's own; a transform maps them into the file's frame, where
// they are rounded to the file's integers, and each is written as the point line (x, z, y),
// since object files store the height last.
//
// The loader issues no normals, so every polygon of an object is lit alike. To let shapes read
// anyway, each face's colour is shaded once here by a fixed light, from its authored normal.
#pragma once

#include "common/object_file.h"
#include "tools/geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace world {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

// The light the face colours are shaded by: from above, ahead (-x) and the left (+z).
inline const Vec3 SHADING_LIGHT = normalised({-0.4, 1.0, 0.6});

// The shade factor of a face with unit normal `n`: 1 facing the light, darker away from it,
// never black.
double face_shade(Vec3 n);

// Newell's normal of a polygon: its corners run counter-clockwise seen from where it points.
Vec3 polygon_normal(const std::vector<Vec3>& corners);

class MeshBuilder {
public:
    using Transform = std::function<Vec3(const Vec3&)>;

    // `to_file` maps authored points into the file's frame; the identity when empty.
    explicit MeshBuilder(Transform to_file = {});

    // A flat face, corners counter-clockwise seen from its front, its colour shaded.
    void face(const std::vector<Vec3>& corners, Colour colour);
    // A face whose front is the side away from `inside`: the corners are reversed if needed.
    void face_outward(std::vector<Vec3> corners, Colour colour, Vec3 inside);
    // A textured face. With four corners the picture's bottom-left, bottom-right, top-right
    // and top-left go to the corners in this order (the loader's table). `base` shows where
    // the picture is transparent, and when textures are off.
    void textured_face(const std::vector<Vec3>& corners, Colour base, const std::string& texture);

    enum class Side { NONE, BOTTOM, TOP, NEG_Z, POS_Z, NEG_X, POS_X };
    // An axis-aligned box, its faces outward; `open` is left out (a textured face goes there).
    void box(Vec3 lo, Vec3 hi, Colour colour, Side open = Side::NONE);
    // Rings of equal size joined by quads; every face turned away from the rings' centre line.
    // Each ring's points go round it in the same sense. The end rings are capped when asked.
    void loft(const std::vector<std::vector<Vec3>>& rings, Colour colour, bool cap_first,
              bool cap_last);
    // The same joined rings, each face coloured by `colour(segment, face)`, where face i joins
    // ring points i and i + 1; a face without colour is left out (drawn by the caller, say
    // with a texture). No caps.
    void loft_faces(const std::vector<std::vector<Vec3>>& rings,
                    const std::function<std::optional<Colour>(std::size_t, std::size_t)>& colour);
    // A beam of square cross-section `half` from `a` to `b` (the ends capped).
    void beam(Vec3 a, Vec3 b, double half, Colour colour);

    const std::vector<ObjectPolygon>& polygons() const { return polygons_; }
    std::size_t size() const { return polygons_.size(); }

private:
    void emit(const std::vector<Vec3>& corners, Colour colour, const std::string& texture);

    Transform to_file_;
    std::vector<ObjectPolygon> polygons_;
};

// A ring of `count` points round the axis through `centre`, in the plane at right angles to
// `axis` ('x', 'y' or 'z'), radii `r1` and `r2` along the plane's two other axes in order
// (y then z for 'x'; x then z for 'y'; x then y for 'z'), starting at angle `start` degrees.
std::vector<Vec3> ellipse_ring(Vec3 centre, char axis, double r1, double r2, int count,
                               double start = 0);

// The rings of a faceted ball round the vertical through `centre`, radius `rx` across and
// `ry` up: `bands` bands from pole to pole, so bands - 1 rings from the top down (the poles
// are left to the caller's caps), each of `sides` points from angle `start` degrees.
std::vector<std::vector<Vec3>> ball_rings(Vec3 centre, double rx, double ry, int bands, int sides,
                                          double start);

}  // namespace world
