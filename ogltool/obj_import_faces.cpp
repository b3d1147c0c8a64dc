// Face conversion: each face of the model as polygons of rounded points, whole when it is
// convex and planar, else cut into triangles within the file's budget of work, painted with
// its material (or its vertices' colours).
#include "ogltool/obj_import_steps.h"

#include <algorithm>
#include <cmath>

namespace ogltool::import_steps {

namespace {

// A colour component 0 to 1; a NaN (which clamping would keep) as 0.
float clamp01(double v)
{
    return std::isnan(v) ? 0.0f : static_cast<float>(std::clamp(v, 0.0, 1.0));
}

const Style& style_of(Import& im, int material_id)
{
    const std::vector<ObjMaterial>& materials = im.material_files.materials;
    const std::size_t none = materials.size();
    const std::size_t id = material_id >= 0 && static_cast<std::size_t>(material_id) < none
                               ? static_cast<std::size_t>(material_id)
                               : none;
    if (!im.style_ready[id]) {
        im.style_ready[id] = true;
        if (id != none) {
            const ObjMaterial& m = materials[id];
            Style& s = im.styles[id];
            s.colour = {clamp01(m.diffuse[0]), clamp01(m.diffuse[1]), clamp01(m.diffuse[2]),
                        clamp01(m.dissolve)};
            if (!m.diffuse_image.empty()) s.texture = texture_of(im, m);
        }
    }
    return im.styles[id];
}

ObjectPolygon make_polygon(const Style& style, std::vector<Point> points)
{
    ObjectPolygon polygon;
    polygon.colour = style.colour;
    polygon.texture = style.texture;
    polygon.points = std::move(points);
    return polygon;
}

Point rounded(const Vec3& p)
{
    return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)),
            static_cast<int>(std::lround(p.z))};
}

// One face as polygons: whole when it is convex and planar, else as triangles; a textured
// polygon of more than 8 points in pieces that take texture coordinates.
void convert_face(Import& im, const std::uint32_t* corners, std::size_t count, const Style& style,
                  std::uint32_t line)
{
    ImportSummary& summary = im.result.summary;
    const std::size_t before = im.polygons.size();
    std::vector<Point> points;
    auto emit = [&](std::vector<Point> pts) {
        if (!clean_polygon(pts)) {
            ++summary.degenerate;
            return;
        }
        if (style.texture.empty() || pts.size() <= static_cast<std::size_t>(TEXTURED_MAX_POINTS)) {
            im.polygons.push_back(make_polygon(style, std::move(pts)));
            return;
        }
        for (const std::vector<int>& piece :
             split_convex(static_cast<int>(pts.size()), TEXTURED_MAX_POINTS)) {
            std::vector<Point> part;
            for (int i : piece) part.push_back(pts[static_cast<std::size_t>(i)]);
            if (clean_polygon(part)) im.polygons.push_back(make_polygon(style, std::move(part)));
            else ++summary.degenerate;
        }
    };

    std::vector<Vec3>& shape = im.face;
    shape.clear();
    for (std::size_t k = 0; k < count; ++k) shape.push_back(im.points[corners[k]]);
    const bool whole = count == 3 || is_convex_planar(shape);
    // Ear clipping makes up to some n^2 corner tests: a face that alone would pass the
    // file's budget is dropped at once, and once the budget is spent so is every face that
    // needs cutting.
    const double estimate = static_cast<double>(count) * static_cast<double>(count);
    if (!whole && estimate > im.options.clip_budget) {
        im.message(where(im.options.model_path, line) + "face de " + std::to_string(count) +
                   " sommets ni plane ni convexe, trop grande pour \352tre d\351coup\351e : "
                   "ignor\351e");
        ++summary.large_faces;
        return;
    }
    std::vector<std::array<int, 3>> triangles;
    if (!whole) triangles = ear_clip(shape, im.options.clip_budget, im.clip_work);
    if (!whole && triangles.empty()) {
        if (!im.budget_reported)
            im.message(where(im.options.model_path, line) +
                       "temps de d\351coupage \351puis\351 : les faces \340 d\351couper \340 "
                       "partir d'ici sont ignor\351es");
        im.budget_reported = true;
        ++summary.over_budget;
        return;
    }
    if (whole) {
        points.reserve(shape.size());
        for (const Vec3& p : shape) points.push_back(rounded(p));
        emit(std::move(points));
    } else {
        for (const std::array<int, 3>& t : triangles)
            emit({rounded(shape[static_cast<std::size_t>(t[0])]),
                  rounded(shape[static_cast<std::size_t>(t[1])]),
                  rounded(shape[static_cast<std::size_t>(t[2])])});
    }
    if (im.polygons.size() > before + 1) ++summary.split_faces;
    // A face with an area that rounding left without any: rounding keeps a face whose
    // narrowest width is two units or more. A face without area in the model is no loss.
    const double thickness = im.polygons.size() == before ? face_thickness(shape) : 0;
    if (thickness > 0) {
        ++summary.lost_faces;
        im.rescue_factors.push_back(2 / thickness);
    }
}

// A face without material takes the mean colour of its coloured vertices.
Style vertex_colour_style(Import& im, const std::uint32_t* corners, std::size_t count,
                          const Style& none)
{
    std::array<double, 3> sum{0, 0, 0};
    int coloured = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = corners[k];
        if (i >= im.lines.vertex_coloured.size() || !im.lines.vertex_coloured[i]) continue;
        for (int c = 0; c < 3; ++c) sum[c] += im.lines.vertex_colours[i][c];
        ++coloured;
    }
    if (coloured == 0) return none;
    Style style = none;
    for (int c = 0; c < 3; ++c) style.colour[c] = static_cast<float>(sum[c] / coloured);
    im.result.summary.vertex_colours = true;
    return style;
}

// The material a face's "usemtl" names, by its whole name.
int material_of_face(const Import& im, const std::map<std::string, int>& by_name, std::size_t face)
{
    const std::int32_t use = im.lines.face_material[face];
    if (use == NO_MATERIAL_USE) return -1;
    const auto found = by_name.find(im.lines.material_uses[static_cast<std::size_t>(use)].text);
    return found == by_name.end() ? -1 : found->second;
}

// The scale factor that keeps 99% of the faces, when rounding lost more than 5%; 0 otherwise
// or when no scale can.
double rescue_factor(Import& im)
{
    const ImportSummary& s = im.result.summary;
    if (s.faces == 0 || s.lost_faces <= LOST_FACES_WARNING * s.faces) return 0;
    const int allowed = s.faces / 100;
    const int needed = s.lost_faces - allowed;  // faces that must be kept
    if (needed > static_cast<int>(im.rescue_factors.size())) return 0;
    std::sort(im.rescue_factors.begin(), im.rescue_factors.end());
    return im.rescue_factors[static_cast<std::size_t>(needed - 1)];
}

}  // namespace

void convert_faces(Import& im)
{
    const std::vector<ObjMaterial>& materials = im.material_files.materials;
    im.styles.assign(materials.size() + 1, Style{});
    im.style_ready.assign(materials.size() + 1, false);
    std::map<std::string, int> by_name;
    for (std::size_t i = 0; i < materials.size(); ++i)
        by_name.emplace(materials[i].name, static_cast<int>(i));
    const ObjLines& lines = im.lines;
    im.polygons.reserve(lines.face_lines.size());
    const std::uint32_t* corners = lines.face_vertices.data();
    for (std::size_t face = 0; face < lines.face_lines.size(); ++face) {
        const std::size_t n = lines.face_corners[face];
        ++im.result.summary.faces;
        const int material = material_of_face(im, by_name, face);
        const Style& style = style_of(im, material);
        if (material < 0 && !lines.vertex_coloured.empty())
            convert_face(im, corners, n, vertex_colour_style(im, corners, n, style),
                         lines.face_lines[face]);
        else convert_face(im, corners, n, style, lines.face_lines[face]);
        corners += n;
    }
    const double factor = rescue_factor(im);
    if (factor > 0) {
        const double base = im.options.fixed_scale ? im.options.scale : im.options.size;
        // Two significant digits, rounded up.
        double better = base * factor;
        const double unit = std::pow(10.0, std::floor(std::log10(better)) - 1);
        im.result.summary.better_size = std::ceil(better / unit) * unit;
    }
}

}  // namespace ogltool::import_steps
