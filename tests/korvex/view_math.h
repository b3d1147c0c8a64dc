// Matrix arithmetic of the fixed-function pipeline, computed apart from GL, so that GL tests
// can tell where a transform chain puts a point in the window.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace view_math {

// Column-major, as GL stores it.
struct Mat4 {
    std::array<double, 16> m{};
    double& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    double at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
};

struct Vec4 {
    double x, y, z, w;
};

inline Mat4 identity()
{
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.at(i, i) = 1;
    return r;
}

inline Mat4 operator*(const Mat4& a, const Mat4& b)
{
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a.at(i, k) * b.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

inline Vec4 operator*(const Mat4& a, const Vec4& v)
{
    const double in[4] = {v.x, v.y, v.z, v.w};
    double out[4] = {};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) out[i] += a.at(i, k) * in[k];
    return {out[0], out[1], out[2], out[3]};
}

inline Mat4 translate(double x, double y, double z)
{
    Mat4 r = identity();
    r.at(0, 3) = x;
    r.at(1, 3) = y;
    r.at(2, 3) = z;
    return r;
}

inline Mat4 scale(double s)
{
    Mat4 r = identity();
    r.at(0, 0) = r.at(1, 1) = r.at(2, 2) = s;
    return r;
}

// Rodrigues' rotation by `degrees` about the normalised axis, counter-clockwise looking down it.
inline Mat4 rotate(double degrees, double ax, double ay, double az)
{
    const double len = std::sqrt(ax * ax + ay * ay + az * az);
    const double x = ax / len, y = ay / len, z = az / len;
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a), t = 1 - c;
    Mat4 r = identity();
    r.at(0, 0) = t * x * x + c;
    r.at(0, 1) = t * x * y - s * z;
    r.at(0, 2) = t * x * z + s * y;
    r.at(1, 0) = t * x * y + s * z;
    r.at(1, 1) = t * y * y + c;
    r.at(1, 2) = t * y * z - s * x;
    r.at(2, 0) = t * x * z - s * y;
    r.at(2, 1) = t * y * z + s * x;
    r.at(2, 2) = t * z * z + c;
    return r;
}

inline Mat4 frustum(double l, double r, double b, double t, double n, double f)
{
    Mat4 p;
    p.at(0, 0) = 2 * n / (r - l);
    p.at(0, 2) = (r + l) / (r - l);
    p.at(1, 1) = 2 * n / (t - b);
    p.at(1, 2) = (t + b) / (t - b);
    p.at(2, 2) = -(f + n) / (f - n);
    p.at(2, 3) = -2 * f * n / (f - n);
    p.at(3, 2) = -1;
    return p;
}

struct WindowPoint {
    double x, y, depth;
    bool visible;  // inside the view volume
};

// Projection * modelview applied to a point, then the viewport (0, 0, size, size).
inline WindowPoint to_window(const Mat4& projection, const Mat4& modelview, double x, double y,
                             double z, int size)
{
    const Vec4 c = projection * (modelview * Vec4{x, y, z, 1});
    const bool visible =
        c.w > 0 && std::abs(c.x) <= c.w && std::abs(c.y) <= c.w && std::abs(c.z) <= c.w;
    const double nx = c.x / c.w, ny = c.y / c.w, nz = c.z / c.w;
    return {(nx + 1) * size / 2, (ny + 1) * size / 2, (nz + 1) / 2, visible};
}

}  // namespace view_math
