// What `ogltool render` draws and from where: its options, the bounds of an object or a
// circuit, and the view that frames them. No GL here.
#pragma once

#include "common/circuit_file.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ogltool {

constexpr int RENDER_SIZE_DEFAULT = 256;
constexpr int RENDER_SIZE_MAX = 4096;
// Three-quarters from the side korvex's selection screen shows, and a little from above, as
// its turntables lean.
constexpr double RENDER_YAW_DEFAULT = -35.0;
constexpr double RENDER_PITCH_DEFAULT = 20.0;

struct RenderOptions {
    std::string input, output;
    int width = RENDER_SIZE_DEFAULT, height = RENDER_SIZE_DEFAULT;
    double yaw = RENDER_YAW_DEFAULT, pitch = RENDER_PITCH_DEFAULT;  // degrees
    bool textures = true;
};

// The words after "render"; nothing, with `error` set to a French message, when they are
// wrong.
std::optional<RenderOptions> parse_render_options(const std::vector<std::string>& args,
                                                  std::string& error);

using Point3d = std::array<double, 3>;

struct Bounds {
    Point3d min{0, 0, 0}, max{0, 0, 0};
    bool empty = true;
    void add(const Point3d& p);
    Point3d centre() const;
};

// The GL vertices (p, r, q) of an object file's points, as the loader reads them; nothing
// when the file cannot be opened.
std::optional<Bounds> object_bounds(const std::string& path);

// The object framed to fit: the eye at the origin looking down -z, the object's centre at
// (0, 0, -distance) after turning it by `yaw` about y, then `pitch` about x; a frustum of
// korvex's field of view (half-height 1 at depth 3) widened to the picture's aspect.
struct ObjectView {
    double distance = 0;
    double near = 1, far = 10;
    double half_width = 1, half_height = 1;  // of the frustum at `near`
    Point3d centre{0, 0, 0};
};
// Points are turned the way the view turns them: yaw about y, then pitch about x.
Point3d turn_point(const Point3d& p, double yaw_degrees, double pitch_degrees);
ObjectView frame_object(const Bounds& bounds, double yaw, double pitch, int width, int height);

// A circuit seen from above (looking down -y, -z up the picture), orthographic, framed to
// fit its road with its border and the objects placed on it.
struct TopView {
    double left = -1, right = 1, bottom = -1, top = 1;  // in x and -z
    double low = -1, high = 1;                          // the heights drawn, y
};
// `object_bounds_of` gives each placed object's own bounds (nothing when it cannot be read).
TopView frame_circuit(const Circuit& circuit,
                      const std::vector<std::optional<Bounds>>& object_bounds_of, int width,
                      int height);

}  // namespace ogltool
