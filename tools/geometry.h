// Points and directions in the frame a shape is authored in: x along the object, y up, z to
// its side. mesh.h turns them into an object file's integers.
#pragma once

#include <cmath>

namespace world {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline Vec3 operator*(double k, Vec3 a) { return a * k; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Vec3 a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalised(Vec3 a)
{
    const double n = length(a);
    return n > 0 ? a * (1.0 / n) : Vec3{};
}

constexpr double PI = 3.141592653589793;
inline double radians(double degrees) { return degrees * PI / 180.0; }

// Rotation by `degrees` about a unit `axis`, right-handed, as glRotate turns.
inline Vec3 rotate(Vec3 v, Vec3 axis, double degrees)
{
    const Vec3 k = normalised(axis);
    const double c = std::cos(radians(degrees));
    const double s = std::sin(radians(degrees));
    return v * c + cross(k, v) * s + k * (dot(k, v) * (1 - c));
}

}  // namespace world
