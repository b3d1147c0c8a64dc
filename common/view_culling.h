// Whether a placed object can be seen: its bounding sphere against the view volume of the
// current projection and modelview. Only what lies wholly outside is skipped, with room for
// the rounding of the transforms, so no picture changes.
#pragma once

#include "common/circuit_geometry.h"

struct BoundingSphere {
    double centre[3] = {0, 0, 0};  // model units, OpenGL axes (the file's p, r, q)
    double radius = -1;            // negative: the object draws nothing
};

// The box of a model's vertices, for the objects a sphere lets through: a long or flat object
// fits a box far closer than its sphere.
struct BoundingBox {
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};  // model units, OpenGL axes
    bool empty = true;
};

// The six planes of the view volume in the current modelview's coordinates, each
// (a, b, c, d) with (a, b, c) of unit length and the inside positive. Not valid when the
// matrices are degenerate: then nothing may be skipped. Needs a current context.
struct ViewPlanes {
    double plane[6][4] = {};
    bool valid = false;
};
ViewPlanes current_view_planes();

// The sphere of a model put in place by `placement`, in the coordinates before it.
BoundingSphere placed_sphere(const BoundingSphere& model, const ObjectPlacement& placement);

// True only when the sphere lies wholly outside one plane.
bool sphere_outside(const ViewPlanes& view, const BoundingSphere& sphere);

// True only when the box of a model put in place by `placement` lies wholly outside one
// plane; with room for rounding, as for spheres.
bool box_outside(const ViewPlanes& view, const BoundingBox& model,
                 const ObjectPlacement& placement);
