// Placing and sizing: the model's vertices in point space, centred on its base and brought to
// the size asked, or multiplied by the scale asked.
#include "ogltool/obj_import_steps.h"

#include <algorithm>
#include <cmath>

namespace ogltool::import_steps {

namespace {

std::uint32_t vertex_line(const Import& im, std::size_t vertex)
{
    return vertex < im.lines.vertex_lines.size() ? im.lines.vertex_lines[vertex] : 0;
}

}  // namespace

bool place_points(Import& im)
{
    const std::vector<double>& v = im.lines.vertices;
    const std::size_t count = v.size() / 3;
    im.points.resize(count);
    std::vector<bool> used(count, false);
    for (const std::uint32_t vertex : im.lines.face_vertices)
        if (vertex < count) used[vertex] = true;

    Vec3 lo{HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (std::size_t i = 0; i < count; ++i) {
        const double x = v[3 * i], y = v[3 * i + 1], z = v[3 * i + 2];
        // A point is (x, depth, height); the OpenGL vertex the loader draws is (x, height,
        // depth), so a y-up model keeps its very coordinates, and its winding.
        Vec3& p = im.points[i];
        p = im.options.z_up ? Vec3{x, -y, z} : Vec3{x, z, y};
        if (!used[i]) continue;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            im.message(where(im.options.model_path, vertex_line(im, i)) +
                       "sommet aux coordonn\351es non finies" + NOTHING_WRITTEN);
            return false;
        }
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }

    double factor = im.options.scale;
    Vec3 origin;
    if (!im.options.fixed_scale) {
        const double extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
        if (!(extent > 0)) {
            im.message(im.options.model_path + ": tous les sommets sont confondus" +
                       NOTHING_WRITTEN);
            return false;
        }
        factor = im.options.size / extent;
        // Centred on its base: the middle of its footprint at the origin, its lowest point at
        // height 0.
        origin = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, lo.z};
    }
    for (std::size_t i = 0; i < count; ++i) {
        Vec3& p = im.points[i];
        p = {(p.x - origin.x) * factor, (p.y - origin.y) * factor, (p.z - origin.z) * factor};
        if (!used[i]) continue;
        if (std::abs(p.x) > COORDINATE_LIMIT || std::abs(p.y) > COORDINATE_LIMIT ||
            std::abs(p.z) > COORDINATE_LIMIT) {
            im.message(where(im.options.model_path, vertex_line(im, i)) +
                       "sommet trop loin de l'origine pour un fichier objet" + NOTHING_WRITTEN);
            return false;
        }
    }
    return true;
}

}  // namespace ogltool::import_steps
