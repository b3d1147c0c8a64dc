/*
 * Turns shapes into integer polygons for an object file. Boxes, beams and lofts break down into
 * single faces, which are turned outward, shaded from their authored normal and handed to emit;
 * textured faces go to emit directly, with their base colour unshaded. Emit alone applies the
 * transform, rounds, swaps the axes and appends, so the list keeps the order of the calls, which
 * matters to callers that put translucent faces last.
 */
#include "tools/mesh.h"

#include <algorithm>
#include <cmath>

namespace world {

namespace {

// The mean of the corners, not the centre of area; that is enough to tell a face's inner side from
// its outer. An empty list gives the origin.
Vec3 centroid(const std::vector<Vec3>& points)
{
    Vec3 sum;
    for (const Vec3& p : points) sum = sum + p;
    return points.empty() ? sum : sum * (1.0 / static_cast<double>(points.size()));
}

// Halves round away from zero, so 2.5 and -2.5 become 3 and -3 and mirrored shapes stay symmetric.
int to_int(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

double face_shade(Vec3 n)
{
    const double lit = dot(normalised(n), SHADING_LIGHT);
    // A face square to the light gets 1.0 and one edge-on 0.64; one facing straight away would get
    // 0.28 and is raised to 0.38.
    return std::clamp(0.64 + 0.36 * lit, 0.38, 1.0);
}

Vec3 polygon_normal(const std::vector<Vec3>& corners)
{
    Vec3 n;
    // Summing over all edges, the closing one included, copes with collinear or slightly
    // non-planar corners. For (0,0,0), (1,0,0), (1,1,0) only n.z gains, by 1, so the normal is +z.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec3& a = corners[i];
        const Vec3& b = corners[(i + 1) % corners.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return normalised(n);
}

std::vector<Vec3> ellipse_ring(Vec3 centre, char axis, double r1, double r2, int count,
                               double start)
{
    std::vector<Vec3> ring;
    for (int i = 0; i < count; ++i) {
        const double t = radians(start + 360.0 * i / count);
        const double u = r1 * std::cos(t);
        const double v = r2 * std::sin(t);
        // The winding differs by axis: 'x' and 'z' rings have normals along their positive axis,
        // but a 'y' ring's points down. Use face_outward where the side matters.
        switch (axis) {
        case 'x': ring.push_back(centre + Vec3{0, u, v}); break;
        case 'y': ring.push_back(centre + Vec3{u, 0, v}); break;
        default: ring.push_back(centre + Vec3{u, v, 0}); break;
        }
    }
    return ring;
}

std::vector<std::vector<Vec3>> ball_rings(Vec3 centre, double rx, double ry, int bands, int sides,
                                          double start)
{
    std::vector<std::vector<Vec3>> rings;
    // Starting at 1 and stopping before `bands` skips the poles, where the radius would be zero; 6
    // bands give 5 rings, at 30 to 150 degrees.
    for (int b = 1; b < bands; ++b) {
        const double polar = PI * b / bands;  // from the top
        const double r = rx * std::sin(polar);
        rings.push_back(ellipse_ring({centre.x, centre.y + ry * std::cos(polar), centre.z}, 'y', r,
                                     r, sides, start));
    }
    return rings;
}

MeshBuilder::MeshBuilder(Transform to_file) : to_file_(std::move(to_file)) {}

void MeshBuilder::face(const std::vector<Vec3>& corners, Colour colour)
{
    // The shade comes from the authored corners, before the transform, so tilting or scaling into
    // the file's frame does not alter it.
    const double shade = face_shade(polygon_normal(corners));
    const Colour shaded{static_cast<float>(colour.r * shade), static_cast<float>(colour.g * shade),
                        static_cast<float>(colour.b * shade), colour.a};
    emit(corners, shaded, "");
}

void MeshBuilder::face_outward(std::vector<Vec3> corners, Colour colour, Vec3 inside)
{
    // A negative product means the normal points towards `inside`. At exactly zero the given order
    // is kept.
    if (dot(polygon_normal(corners), centroid(corners) - inside) < 0)
        std::reverse(corners.begin(), corners.end());
    face(corners, colour);
}

void MeshBuilder::textured_face(const std::vector<Vec3>& corners, Colour base,
                                const std::string& texture)
{
    emit(corners, base, texture);
}

void MeshBuilder::box(Vec3 lo, Vec3 hi, Colour colour, Side open)
{
    const Vec3 c = (lo + hi) * 0.5;
    auto p = [&](int i, int j, int k) {
        return Vec3{i ? hi.x : lo.x, j ? hi.y : lo.y, k ? hi.z : lo.z};
    };
    // These corners are not all wound outward; face_outward settles that from the box's centre.
    // Side::NONE matches no entry, so by default all six faces are drawn.
    const struct {
        Side side;
        std::vector<Vec3> corners;
    } faces[] = {
        {Side::BOTTOM, {p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1)}},
        {Side::TOP, {p(0, 1, 0), p(1, 1, 0), p(1, 1, 1), p(0, 1, 1)}},
        {Side::NEG_Z, {p(0, 0, 0), p(1, 0, 0), p(1, 1, 0), p(0, 1, 0)}},
        {Side::POS_Z, {p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1)}},
        {Side::NEG_X, {p(0, 0, 0), p(0, 1, 0), p(0, 1, 1), p(0, 0, 1)}},
        {Side::POS_X, {p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1)}},
    };
    for (const auto& f : faces)
        if (f.side != open) face_outward(f.corners, colour, c);
}

void MeshBuilder::loft_faces(
    const std::vector<std::vector<Vec3>>& rings,
    const std::function<std::optional<Colour>(std::size_t, std::size_t)>& colour)
{
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const std::vector<Vec3>& a = rings[r];
        const std::vector<Vec3>& b = rings[r + 1];
        // Midway between the two rings' centres, so each quad is turned away from its own segment
        // even where the loft bends.
        const Vec3 inside = (centroid(a) + centroid(b)) * 0.5;
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            // Wraps round, so the last face joins the last point to point 0.
            const std::size_t j = (i + 1) % n;
            if (const std::optional<Colour> c = colour(r, i))
                face_outward({a[i], a[j], b[j], b[i]}, *c, inside);
        }
    }
}

void MeshBuilder::loft(const std::vector<std::vector<Vec3>>& rings, Colour colour, bool cap_first,
                       bool cap_last)
{
    if (rings.empty()) return;
    loft_faces(rings, [colour](std::size_t, std::size_t) { return colour; });
    // A cap faces away from the neighbouring ring. A lone ring is measured against its own centre,
    // which gives zero and keeps its winding.
    if (cap_first) {
        const Vec3 next = rings.size() > 1 ? centroid(rings[1]) : centroid(rings[0]);
        face_outward(rings.front(), colour, next);
    }
    if (cap_last) {
        const Vec3 previous =
            rings.size() > 1 ? centroid(rings[rings.size() - 2]) : centroid(rings.back());
        face_outward(rings.back(), colour, previous);
    }
}

void MeshBuilder::beam(Vec3 a, Vec3 b, double half, Colour colour)
{
    const Vec3 along = normalised(b - a);
    // Any direction not parallel to the beam gives the cross-section's two axes.
    const Vec3 helper = std::abs(along.y) < 0.9 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    // Both axes are `half` long, so the beam is twice `half` thick: 0.8 gives sides of 1.6.
    const Vec3 u = normalised(cross(along, helper)) * half;
    const Vec3 v = normalised(cross(along, u)) * half;
    auto ring = [&](Vec3 c) {
        return std::vector<Vec3>{c + u + v, c - u + v, c - u - v, c + u - v};
    };
    loft({ring(a), ring(b)}, colour, true, true);
}

void MeshBuilder::emit(const std::vector<Vec3>& corners, Colour colour, const std::string& texture)
{
    ObjectPolygon polygon;
    polygon.colour = {colour.r, colour.g, colour.b, colour.a};
    polygon.texture = texture;
    for (const Vec3& corner : corners) {
        const Vec3 f = to_file_ ? to_file_(corner) : corner;
        // The file stores x, depth, height.
        const std::array<int, 3> point{to_int(f.x), to_int(f.z), to_int(f.y)};
        // Neighbouring corners that round to the same point are stored once; 0.9 and 1.2 both
        // become 1.
        if (polygon.points.empty() || polygon.points.back() != point)
            polygon.points.push_back(point);
    }
    // The loop above compares neighbours only, so a last point equal to the first is dropped here.
    while (polygon.points.size() > 1 && polygon.points.front() == polygon.points.back())
        polygon.points.pop_back();
    // Rounding may collapse a small face to a line or a point: nothing to draw then.
    if (polygon.points.size() < 3) return;
    polygons_.push_back(std::move(polygon));
}

}  // namespace world
