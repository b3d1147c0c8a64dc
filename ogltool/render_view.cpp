// Options and framing of `ogltool render`.
#include "ogltool/render_view.h"

#include "common/circuit_geometry.h"
#include "common/object_file.h"
#include "common/text_scanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace ogltool {

namespace {

// Half-extents are divided by it, which widens the view: a half-width of 46 is shown in one of 50.
constexpr double FILL = 0.92;               // of the picture the object spans, leaving a margin
constexpr double TAN_HALF_FOV = 1.0 / 3.0;  // korvex's glFrustum(-1, 1, -1, 1, 3, far)

// The whole text must be the number, so "12x" and "" are refused. from_chars also accepts "inf"
// and "nan", which isfinite turns away.
bool parse_double(const std::string& text, double& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && std::isfinite(value);
}

// "800x600" is split at its first x and each side must be used up to its end: "800x" and
// "800x600x2" fail. The outputs may already be changed when it returns false, so a caller must
// then drop them.
bool parse_size(const std::string& text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* first = text.data();
    const auto w = std::from_chars(first, first + x, width);
    const auto h = std::from_chars(first + x + 1, first + text.size(), height);
    return w.ec == std::errc() && w.ptr == first + x && h.ec == std::errc() &&
           h.ptr == first + text.size() && width >= 1 && height >= 1 && width <= RENDER_SIZE_MAX &&
           height <= RENDER_SIZE_MAX;
}

class BoundsVisitor : public ObjectBlockVisitor {
public:
    explicit BoundsVisitor(Bounds& bounds) : bounds_(bounds) {}
    void point(int p, int q, int r) override
    {
        // The third number of a point is the height: (1, 2, 3) in the file is x 1, y 3, z 2 here.
        bounds_.add({static_cast<double>(p), static_cast<double>(r), static_cast<double>(q)});
    }

private:
    Bounds& bounds_;
};

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

// Options and files may be mixed in any order, and an option given twice keeps its last value.
// When nothing is returned, `error` holds the message.
std::optional<RenderOptions> parse_render_options(const std::vector<std::string>& args,
                                                  std::string& error)
{
    RenderOptions options;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool has_value = i + 1 < args.size();
        if (arg == "--no-textures") {
            options.textures = false;
        } else if (arg == "--size" || arg == "--yaw" || arg == "--pitch") {
            if (!has_value) {
                error = "render : valeur manquante apr\350s " + arg;
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like, so "--yaw -30" works, and the
            // loop does not see it again as an option or a file.
            const std::string& value = args[++i];
            const bool ok = arg == "--size"  ? parse_size(value, options.width, options.height)
                            : arg == "--yaw" ? parse_double(value, options.yaw)
                                             : parse_double(value, options.pitch);
            if (!ok) {
                error = "render : valeur invalide pour " + arg + " : '" + value + "'" +
                        (arg == "--size" ? " (LARGEURxHAUTEUR, de 1 \340 4096)" : "");
                return std::nullopt;
            }
        } else if (arg.starts_with("--")) {
            error = "render : option inconnue '" + arg + "'";
            return std::nullopt;
        } else {
            // Only a double dash marks an option; a name beginning with a single one is a file.
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        error = "render : FICHIER et SORTIE.png attendus";
        return std::nullopt;
    }
    options.input = files[0];
    options.output = files[1];
    return options;
}

void Bounds::add(const Point3d& p)
{
    // The first point sets both corners, so the values they held before never count as a point.
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        min[i] = std::min(min[i], p[i]);
        max[i] = std::max(max[i], p[i]);
    }
}

Point3d Bounds::centre() const
{
    return {(min[0] + max[0]) / 2, (min[1] + max[1]) / 2, (min[2] + max[2]) / 2};
}

// Nothing when the file cannot be opened; a file that opens but has no points gives bounds that
// are still `empty`. Callers treat the two differently.
std::optional<Bounds> object_bounds(const std::string& path)
{
    auto scanner = TextScanner::open(path);
    if (!scanner) return std::nullopt;
    Bounds bounds;
    BoundsVisitor visitor(bounds);
    read_object_blocks(*scanner, visitor);
    return bounds;
}

// Yaw first, then pitch, the order in which render_object's matrices act on a vertex. It must stay
// in step with them, or the framing no longer fits the drawing. With yaw 90 and pitch 0, (0, 0, 1)
// goes to (1, 0, 0).
Point3d turn_point(const Point3d& p, double yaw_degrees, double pitch_degrees)
{
    const double yaw = radians(yaw_degrees), pitch = radians(pitch_degrees);
    // glRotate(yaw, 0, 1, 0): x' = x cos + z sin, z' = -x sin + z cos.
    const double x = p[0] * std::cos(yaw) + p[2] * std::sin(yaw);
    const double z = -p[0] * std::sin(yaw) + p[2] * std::cos(yaw);
    // glRotate(pitch, 1, 0, 0): y' = y cos - z sin, z' = y sin + z cos.
    return {x, p[1] * std::cos(pitch) - z * std::sin(pitch),
            p[1] * std::sin(pitch) + z * std::cos(pitch)};
}

// Finds the smallest eye distance at which the turned box fits, then sets the clipping planes
// around it. For a cube from -1 to 1, unturned in a square picture, the distance is about 4.26,
// near 1.63 and far 7.26.
ObjectView frame_object(const Bounds& bounds, double yaw, double pitch, int width, int height)
{
    ObjectView view;
    Bounds b = bounds;
    // With no points, a cube of side 2 stands in, so the view still has a size.
    if (b.empty) b.add({-1, -1, -1}), b.add({1, 1, 1});
    view.centre = b.centre();
    const double aspect = static_cast<double>(width) / height;
    double distance = 0, nearest = -1e300, farthest = 1e300;
    // The box's corners bound every point the object has, whichever way it is turned.
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks the low or high side of one axis: 5, binary 101, takes the
        // highest x, the lowest y and the highest z.
        const Point3d p{(corner & 1 ? b.max[0] : b.min[0]) - view.centre[0],
                        (corner & 2 ? b.max[1] : b.min[1]) - view.centre[1],
                        (corner & 4 ? b.max[2] : b.min[2]) - view.centre[2]};
        const Point3d t = turn_point(p, yaw, pitch);
        // A point at depth z lies distance - z before the eye, where the view's half-height is a
        // third of that. Keeping |y| within FILL of it gives distance >= z + |y| / (FILL / 3): for
        // y = 1 and z = 1, 1 + 3.26 = 4.26. The width follows the same rule, scaled by the aspect.
        distance = std::max({distance, t[2] + std::fabs(t[0]) / (FILL * aspect * TAN_HALF_FOV),
                             t[2] + std::fabs(t[1]) / (FILL * TAN_HALF_FOV)});
        nearest = std::max(nearest, t[2]);
        farthest = std::min(farthest, t[2]);
    }
    // At least 1, so that a flat object seen face on still has room between the planes.
    const double depth = std::max(nearest - farthest, 1.0);
    // A box reduced to a line along the view axis asks for no distance beyond its nearest point;
    // this keeps the eye in front of it.
    view.distance = std::max(distance, nearest + depth * 0.01);
    // Halfway from the eye to the nearest corner, and above zero because glFrustum refuses a near
    // plane at or behind the eye.
    view.near = std::max((view.distance - nearest) * 0.5, 1e-3);
    view.far = view.distance - farthest + depth;
    // glFrustum takes its window on the near plane, so the size follows `near`: moving that plane
    // alone would change the angle of view.
    view.half_height = view.near * TAN_HALF_FOV;
    view.half_width = view.half_height * aspect;
    return view;
}

TopView frame_circuit(const Circuit& circuit,
                      const std::vector<std::optional<Bounds>>& object_bounds_of, int width,
                      int height)
{
    Bounds all;
    for (const CircuitSection& s : circuit.sections) {
        const SectionVertices kerb = kerb_vertices(s);
        all.add(kerb.left);
        all.add(kerb.right);
        all.add(road_vertices(s).left);
    }
    // Stops at the shorter list, as the two are paired by index.
    for (std::size_t i = 0; i < circuit.objects.size() && i < object_bounds_of.size(); ++i) {
        const auto& own = object_bounds_of[i];
        // An object that could not be read, or that has no points, does not widen the view.
        if (!own || own->empty) continue;
        // As korvex places it.
        const ObjectPlacement where = object_placement(circuit.objects[i]);
        for (int corner = 0; corner < 8; ++corner) {
            const Point3d p{corner & 1 ? own->max[0] : own->min[0],
                            corner & 2 ? own->max[1] : own->min[1],
                            corner & 4 ? own->max[2] : own->min[2]};
            // The corners are placed one by one because a turned box reaches further than its
            // unturned sides tell.
            all.add(place_point(where, p));
        }
    }
    if (all.empty) all.add({-1, -1, -1}), all.add({1, 1, 1});
    TopView view;
    const double cx = (all.min[0] + all.max[0]) / 2, cz = (all.min[2] + all.max[2]) / 2;
    const double aspect = static_cast<double>(width) / height;
    // At least 1 on each side, so that a circuit without extent divides by nothing null below.
    double half_x = std::max((all.max[0] - all.min[0]) / 2, 1.0) / FILL;
    double half_z = std::max((all.max[2] - all.min[2]) / 2, 1.0) / FILL;
    // Only the side that is too short for the picture grows, so nothing is cropped and the scale
    // stays equal on both axes. With halves of 10 and 10 in a 200x100 picture, half_x becomes 20.
    if (half_x / half_z < aspect) half_x = half_z * aspect;
    else half_z = half_x / aspect;
    view.left = cx - half_x;
    view.right = cx + half_x;
    // Negating z swaps its ends: a centre at z = 20 with a half of 10 gives a bottom of -30 and a
    // top of -10.
    view.bottom = -cz - half_z;  // the picture's up is -z
    view.top = -cz + half_z;
    // Room above and below, at least 1 even for flat ground. Heights from 0 to 5 give low -5 and
    // high 10, and render_circuit puts the eye at `high` with a depth of 15.
    const double margin = std::max(all.max[1] - all.min[1], 1.0);
    view.low = all.min[1] - margin;
    view.high = all.max[1] + margin;
    return view;
}

}  // namespace ogltool
