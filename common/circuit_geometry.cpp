// The circuit's geometry: road and kerb vertices, the kerb's width, the objects' placement.
#include "common/circuit_geometry.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

// Works out positions in double from the stored integer points, each step a pure function of its
// arguments. The kerbs take their direction from the same left-to-right difference that gives the
// road's width, so kerb_vertices relies on section_width. Objects go through object_placement
// first, and place_point then applies the result to each model point.
float section_width(const CircuitSection& s)
{
    const std::int64_t dx = std::int64_t{s.right.x} - s.left.x;
    const std::int64_t dz = std::int64_t{s.right.z} - s.left.z;
    constexpr std::int64_t LIMIT = INT_MAX;
    // Bounding each difference first keeps the squares small: 46340 squared is 2147395600, just
    // under INT_MAX, whereas full-range differences could overflow even 64 bits.
    if (std::llabs(dx) <= 46340 && std::llabs(dz) <= 46340) {
        const std::int64_t sum = dx * dx + dz * dz;
        // Both differences can pass and the sum still be too large: 40000 and 40000 give
        // 3200000000, which falls through to hypot.
        if (sum <= LIMIT) return static_cast<float>(std::sqrt(static_cast<double>(sum)));
    }
    return static_cast<float>(std::hypot(static_cast<double>(dx), static_cast<double>(dz)));
}

SectionVertices road_vertices(const CircuitSection& s, double drop)
{
    return {
        Vertex3d{static_cast<double>(s.left.x), s.left.y - drop, static_cast<double>(s.left.z)},
        Vertex3d{static_cast<double>(s.right.x), s.right.y - drop, static_cast<double>(s.right.z)}};
}

SectionVertices kerb_vertices(const CircuitSection& s, double overhang, double drop)
{
    const double dx = static_cast<double>(std::int64_t{s.right.x} - s.left.x);
    const double dz = static_cast<double>(std::int64_t{s.right.z} - s.left.z);
    const float w = section_width(s);
    // A fraction of the section vector: width 100 and overhang 5 give 0.05, so points at x 0 and
    // 100 move to -5 and 105.
    const double k = w > 0.0f ? overhang / w : 0.0;
    const double y = s.left.y - drop;
    return {Vertex3d{s.left.x - k * dx, y, s.left.z - k * dz},
            Vertex3d{s.right.x + k * dx, y, s.right.z + k * dz}};
}

ObjectPlacement object_placement(const CircuitPoint& position, int direction, float scale, int drop)
{
    const std::int64_t y = std::int64_t{position.y} - drop;
    return {static_cast<double>(position.x), static_cast<double>(y),
            static_cast<double>(position.z), static_cast<double>(direction), scale};
}

ObjectPlacement object_placement(const CircuitObject& o)
{
    return object_placement(o.position, o.direction, o.scale, OBJECT_DROP);
}

Vertex3d place_point(const ObjectPlacement& p, const Vertex3d& model)
{
    const double a = p.direction * std::numbers::pi / 180.0;
    const double x = model[0] * p.scale, y = model[1] * p.scale, z = model[2] * p.scale;
    // glRotated about +y turns (x, z) into (x cos + z sin, -x sin + z cos).
    return {x * std::cos(a) + z * std::sin(a) + p.x, y + p.y,
            -x * std::sin(a) + z * std::cos(a) + p.z};
}
