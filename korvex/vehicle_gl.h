// GL helpers the two vehicles draw with: quadrics kept for the whole run, and materials.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <memory>

namespace korvex {

struct QuadricDeleter {
    void operator()(GLUquadric* quadric) const { gluDeleteQuadric(quadric); }
};
using Quadric = std::unique_ptr<GLUquadric, QuadricDeleter>;

// The quadric held by `quadric`, made on first use so that no frame allocates one.
GLUquadric* ensure_quadric(Quadric& quadric);

// An RGB material colour with alpha 1.
void set_material(GLenum face, GLenum parameter, float r, float g, float b);

// The dark rubber of the tyres and the motorbike's grips.
void set_rubber_material();

// Deletes `list` unless it is -1 (none), then marks it -1.
void delete_list(int& list);

}  // namespace korvex
