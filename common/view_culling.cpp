// Bounding spheres against the view volume.
#include "common/view_culling.h"

#include <GL/gl.h>

#include <cmath>
#include <cstddef>

// Tests bounding volumes against the view volume so that objects wholly outside it can be skipped.
// The planes come from the modelview and projection matrices current at the call, so they must be
// fetched again whenever either changes. The sphere test is the cheap one and the box test the
// closer one; both bring the model's volume through its placement into the coordinates of the
// planes. Invalid planes or an unusable volume make both tests answer false, which keeps the
// object.
ViewPlanes current_view_planes()
{
    double m[16], p[16], c[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    // c = p * m; both column-major.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double v = 0;
            for (int k = 0; k < 4; ++k) v += p[k * 4 + row] * m[col * 4 + k];
            c[col * 4 + row] = v;
        }
    ViewPlanes view;
    // Left, right, bottom, top, near, far: the fourth row plus or minus each of the others.
    for (int i = 0; i < 6; ++i) {
        const int axis = i / 2;
        const double sign = i % 2 == 0 ? 1.0 : -1.0;
        double length = 0;
        for (int col = 0; col < 4; ++col) {
            view.plane[i][col] = c[col * 4 + 3] + sign * c[col * 4 + axis];
            if (col < 3) length += view.plane[i][col] * view.plane[i][col];
        }
        length = std::sqrt(length);
        // The negated test catches NaN as well as zero. One bad plane makes the whole result
        // invalid, and nothing is then skipped.
        if (!(length > 0) || !std::isfinite(length)) return ViewPlanes{};
        for (double& e : view.plane[i]) e /= length;
    }
    view.valid = true;
    return view;
}

BoundingSphere placed_sphere(const BoundingSphere& model, const ObjectPlacement& placement)
{
    BoundingSphere s;
    if (model.radius < 0) return s;
    const Vertex3d centre =
        place_point(placement, {model.centre[0], model.centre[1], model.centre[2]});
    for (int i = 0; i < 3; ++i) s.centre[i] = centre[static_cast<std::size_t>(i)];
    // The absolute value keeps the radius from turning negative under a negative scale, since a
    // negative radius means nothing to draw.
    s.radius = model.radius * std::fabs(static_cast<double>(placement.scale));
    return s;
}

bool sphere_outside(const ViewPlanes& view, const BoundingSphere& sphere)
{
    if (!view.valid || sphere.radius < 0 || !std::isfinite(sphere.radius)) return false;
    // With radius 100 the margin is 102, so a centre 101 units behind a plane still keeps its
    // object.
    const double margin = sphere.radius * 1.01 + 1.0;
    for (const auto& pl : view.plane) {
        const double d =
            pl[0] * sphere.centre[0] + pl[1] * sphere.centre[1] + pl[2] * sphere.centre[2] + pl[3];
        if (d < -margin) return true;
    }
    return false;
}

bool box_outside(const ViewPlanes& view, const BoundingBox& model, const ObjectPlacement& placement)
{
    if (!view.valid || model.empty) return false;
    Vertex3d corner[8];
    double extent = 0;
    for (int i = 0; i < 3; ++i)
        extent += (model.high[i] - model.low[i]) * (model.high[i] - model.low[i]);
    // The bits of k choose the corner: k = 5 takes high x, low y and high z.
    for (int k = 0; k < 8; ++k)
        corner[k] = place_point(placement, {k & 1 ? model.high[0] : model.low[0],
                                            k & 2 ? model.high[1] : model.low[1],
                                            k & 4 ? model.high[2] : model.low[2]});
    const double margin =
        std::sqrt(extent) * std::fabs(static_cast<double>(placement.scale)) * 0.01 + 1.0;
    if (!std::isfinite(margin)) return false;
    for (const auto& pl : view.plane) {
        // One single plane must have all eight corners behind it; corners split between several
        // planes prove nothing.
        bool all_out = true;
        for (const Vertex3d& p : corner) {
            if (pl[0] * p[0] + pl[1] * p[1] + pl[2] * p[2] + pl[3] >= -margin) {
                all_out = false;
                break;
            }
        }
        if (all_out) return true;
    }
    return false;
}
