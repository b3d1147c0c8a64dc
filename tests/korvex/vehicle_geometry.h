// Geometry helpers for the vehicles' GL tests: what a routine drew, in model coordinates.
#pragma once

#include "tests/support/gl_context.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator*(double k, Vec3 a) { return {k * a.x, k * a.y, k * a.z}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline double distance(Vec3 a, Vec3 b) { return length(a - b); }
inline double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// `v` turned by `degrees` about the axis `axis` through `centre`, as glRotate turns it.
inline Vec3 rotate_about(Vec3 v, Vec3 axis, double degrees, Vec3 centre = {})
{
    const Vec3 k = (1.0 / length(axis)) * axis;
    const Vec3 p = v - centre;
    const double c = std::cos(radians(degrees));
    const double s = std::sin(radians(degrees));
    const Vec3 turned = c * p + s * cross(k, p) + ((1 - c) * dot(k, p)) * k;
    return turned + centre;
}

// Every vertex `draw` sends to the rasteriser, in order, in model coordinates of a view
// spanning [-extent, extent]. Lighting and culling are off, so nothing is lost.
inline std::vector<Vec3> drawn_vertices(double extent, const std::function<void()>& draw)
{
    reset_gl_state();
    const FeedbackView view(extent);
    std::vector<Vec3> out;
    for (const FeedbackVertex& v : all_vertices(capture_feedback(draw))) {
        const FeedbackVertex m = view.to_model(v);
        out.push_back({m.x, m.y, m.z});
    }
    return out;
}

// The positions among `points` that are distinct within `tolerance`, first seen first.
inline std::vector<Vec3> distinct(const std::vector<Vec3>& points, double tolerance = 1e-3)
{
    std::vector<Vec3> out;
    for (const Vec3& p : points) {
        bool seen = false;
        for (const Vec3& q : out) seen = seen || distance(p, q) < tolerance;
        if (!seen) out.push_back(p);
    }
    return out;
}

inline int count_near(const std::vector<Vec3>& points, Vec3 target, double tolerance = 1e-2)
{
    int n = 0;
    for (const Vec3& p : points) n += distance(p, target) < tolerance;
    return n;
}
