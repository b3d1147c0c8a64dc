// The OBJ import: tinyobjloader reads the model, this turns its faces into object polygons.
#include "ogltool/obj_import.h"

#include "common/colour_reduce.h"
#include "common/failure_reason.h"
#include "common/file_io.h"
#include "common/messages.h"
#include "common/object_file.h"
#include "common/sgi_image.h"
#include "common/sgi_writer.h"
#include "ogltool/check_context.h"
#include "ogltool/check_finding.h"
#include "ogltool/face_shape.h"
#include "ogltool/obj_lines.h"
#include "ogltool/texture_import.h"

#include <tiny_obj_loader.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <set>
#include <streambuf>

namespace ogltool {

namespace {

// Bad lines reported one by one before the rest are only counted.
constexpr std::size_t MAX_REPORTED_LINES = 20;
// The end of every message after which the import stops.
const std::string NOTHING_WRITTEN = " : aucun fichier \351crit";

std::string where(const std::string& file, std::uint32_t line)
{
    return file + ":" + std::to_string(line) + ": ";
}

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// A name written in a model file, relative to the folder of that file.
std::string resolve(const std::string& folder, std::string name)
{
    if (!name.empty() && name[0] == '/') return name;
    std::string path = folder + name;
    // Models made on Windows often write their paths with backslashes.
    if (name.find('\\') != std::string::npos && !std::filesystem::exists(path)) {
        std::replace(name.begin(), name.end(), '\\', '/');
        path = folder + name;
    }
    return path;
}

// The encoding a byte order mark names when the text is not in 8-bit characters.
const char* wide_encoding(std::string_view text)
{
    if (text.starts_with(std::string_view("\377\376\0\0", 4))) return "UTF-32 (petit-boutiste)";
    if (text.starts_with(std::string_view("\0\0\376\377", 4))) return "UTF-32 (gros-boutiste)";
    if (text.starts_with("\377\376")) return "UTF-16 (petit-boutiste)";
    if (text.starts_with("\376\377")) return "UTF-16 (gros-boutiste)";
    return nullptr;
}

std::string without_utf8_mark(const std::string& text)
{
    return text.starts_with("\357\273\277") ? text.substr(3) : text;
}

// The model's bytes as a stream for tinyobjloader, without a copy.
class MemoryBuffer : public std::streambuf {
public:
    explicit MemoryBuffer(const std::string& bytes)
    {
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
};

struct MaterialFile {
    std::string name;  // as the "mtllib" line gives it
    std::string path;
    bool loaded = false;
    std::string why;
    std::vector<MtlTextureLine> texture_lines;
};

// Reads the MTL files an OBJ names, from the OBJ's folder, and remembers what it read for
// the messages.
class MaterialFiles : public tinyobj::MaterialReader {
public:
    explicit MaterialFiles(std::string folder) : folder_(std::move(folder)) {}

    bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                    std::map<std::string, int>* by_name, std::string* warn,
                    std::string* err) override
    {
        MaterialFile file;
        file.name = name;
        file.path = resolve(folder_, name);
        // A device or a pipe named there is refused by the read, which never waits on it.
        const std::optional<std::string> bytes = read_whole_file(file.path);
        if (!bytes) {
            file.why = failure_reason(errno);
            files.push_back(file);
            return false;
        }
        const std::string text = without_utf8_mark(*bytes);
        if (const char* wide = wide_encoding(text)) {
            file.why = std::string("fichier en ") + wide + ", pas en UTF-8";
            files.push_back(file);
            return false;
        }
        MemoryBuffer buffer(text);
        std::istream in(&buffer);
        tinyobj::LoadMtl(by_name, materials, &in, warn, err);
        file.loaded = true;
        file.texture_lines = scan_mtl_texture_lines(text);
        files.push_back(std::move(file));
        return true;
    }

    std::vector<MaterialFile> files;

private:
    std::string folder_;
};

struct Style {
    std::array<float, 4> colour{NO_MATERIAL_GREY, NO_MATERIAL_GREY, NO_MATERIAL_GREY, 1};
    std::string texture;  // the texture file's name, empty when none
};

// A colour component 0 to 1; a NaN (which clamping would keep) as 0.
float clamp01(double v)
{
    return std::isnan(v) ? 0.0f : static_cast<float>(std::clamp(v, 0.0, 1.0));
}

// Everything one import works with.
struct Import {
    Import(const ImportOptions& o, ImportResult& r)
        : options(o), result(r), material_files(folder_of(o.model_path))
    {
    }

    const ImportOptions& options;
    ImportResult& result;
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    MaterialFiles material_files;
    ObjLines lines;

    std::vector<Style> styles;  // per material, the last one for "no material"
    std::vector<bool> style_ready;
    std::string world;        // where texture names are read from
    std::string name_folder;  // the textures' folder as names give it, "" for the world
    std::string texture_folder;
    // Resolved image file -> texture name, so that an image however spelled is read once.
    std::map<std::string, std::string> texture_of_image;
    std::set<std::string> texture_names;
    std::vector<TextureFile> textures;

    std::vector<Vec3> points;  // every vertex in point space, sized
    std::vector<ObjectPolygon> polygons;
    double clip_work = 0;  // corner tests spent on ear clipping
    bool budget_reported = false;
    std::vector<double> rescue_factors;  // per face lost to rounding, the scale that keeps it
    std::vector<Vec3> face;              // the corners of the face being converted

    void message(const std::string& text) { result.messages.push_back(text); }
};

bool read_model(Import& im, const std::string& bytes)
{
    MemoryBuffer buffer(bytes);
    std::istream in(&buffer);
    std::string warn, err;
    if (!tinyobj::LoadObj(&im.attrib, &im.shapes, &im.materials, &warn, &err, &in,
                          &im.material_files, /*triangulate=*/false)) {
        im.message(im.options.model_path + ": le mod\350le n'a pas pu \352tre lu");
        return false;
    }
    return true;
}

void report_materials(Import& im)
{
    bool all_loaded = true;
    for (const MaterialFile& file : im.material_files.files) {
        if (file.loaded) continue;
        all_loaded = false;
        std::uint32_t line = 0;
        for (const ObjStatement& s : im.lines.material_files)
            if (s.text == file.name) {
                line = s.line;
                break;
            }
        im.message(where(im.options.model_path, line) + "fichier de mat\351riaux '" + file.path +
                   "' illisible (" + file.why + ") : les faces gardent le gris clair");
    }
    // Without its file every material is unknown: one message said it already.
    if (!all_loaded) return;
    std::set<std::string> known, reported;
    for (const tinyobj::material_t& m : im.materials) known.insert(material_name(m.name));
    for (const ObjStatement& use : im.lines.material_uses) {
        if (known.contains(use.text) || !reported.insert(use.text).second) continue;
        im.message(where(im.options.model_path, use.line) + "mat\351riau '" + use.text +
                   "' inconnu : ses faces sont en gris clair");
    }
}

bool report_bad_indices(Import& im)
{
    const std::vector<BadIndex>& bad = im.lines.bad_indices;
    if (bad.empty()) return true;
    for (std::size_t i = 0; i < bad.size() && i < MAX_REPORTED_LINES; ++i) {
        const BadIndex& b = bad[i];
        const char* what = b.element == 'v'   ? "de sommet"
                           : b.element == 't' ? "de coordonn\351e de texture"
                                              : "de normale";
        std::string text = where(im.options.model_path, b.line) + "indice " + what + " ";
        switch (b.kind) {
        case BadIndex::ZERO: text += "0 invalide (les indices commencent \340 1)"; break;
        case BadIndex::NOT_A_NUMBER: text += "illisible"; break;
        case BadIndex::BEYOND:
            text += std::to_string(b.index) + " hors limites (" + std::to_string(b.available) +
                    " disponibles)";
            break;
        }
        im.message(text + " dans '" + b.token + "'");
    }
    if (bad.size() > MAX_REPORTED_LINES)
        im.message(im.options.model_path + ": " + std::to_string(bad.size() - MAX_REPORTED_LINES) +
                   " autres indices invalides");
    im.message(im.options.model_path + ": indices invalides" + NOTHING_WRITTEN);
    return false;
}

bool report_bad_vertices(Import& im)
{
    const std::vector<BadVertex>& bad = im.lines.bad_vertices;
    if (bad.empty()) return true;
    for (std::size_t i = 0; i < bad.size() && i < MAX_REPORTED_LINES; ++i) {
        const BadVertex& b = bad[i];
        std::string text = where(im.options.model_path, b.line);
        switch (b.kind) {
        case BadVertex::NOT_A_NUMBER:
            text += "coordonn\351e '" + escaped_name(b.token) + "' illisible";
            break;
        case BadVertex::NOT_FINITE:
            text += "sommet aux coordonn\351es non finies ('" + escaped_name(b.token) + "')";
            break;
        case BadVertex::MISSING: text += "sommet de moins de trois coordonn\351es"; break;
        }
        im.message(text);
    }
    if (bad.size() > MAX_REPORTED_LINES)
        im.message(im.options.model_path + ": " + std::to_string(bad.size() - MAX_REPORTED_LINES) +
                   " autres sommets illisibles");
    im.message(im.options.model_path + ": sommets illisibles" + NOTHING_WRITTEN);
    return false;
}

std::uint32_t vertex_line(const Import& im, std::size_t vertex)
{
    return vertex < im.lines.vertex_lines.size() ? im.lines.vertex_lines[vertex] : 0;
}

// Every vertex in point space, (x, depth, height), then sized. False (with a message) when a
// vertex a face uses cannot become a point.
bool place_points(Import& im)
{
    // Read again at double precision by the line pass, which sees the same "v" lines.
    const bool exact = im.lines.vertices.size() == im.attrib.vertices.size();
    const std::size_t count = im.attrib.vertices.size() / 3;
    auto v = [&](std::size_t i) -> double {
        return exact ? im.lines.vertices[i] : static_cast<double>(im.attrib.vertices[i]);
    };
    im.points.resize(count);
    std::vector<bool> used(count, false);
    for (const tinyobj::shape_t& shape : im.shapes)
        for (const tinyobj::index_t& index : shape.mesh.indices)
            if (index.vertex_index >= 0 && static_cast<std::size_t>(index.vertex_index) < count)
                used[static_cast<std::size_t>(index.vertex_index)] = true;

    Vec3 lo{HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi{-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (std::size_t i = 0; i < count; ++i) {
        const double x = v(3 * i), y = v(3 * i + 1), z = v(3 * i + 2);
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

std::uint32_t texture_line(const Import& im, const std::string& material, std::string& mtl_path)
{
    for (const MaterialFile& file : im.material_files.files)
        for (const MtlTextureLine& t : file.texture_lines)
            if (t.material == material_name(material)) {
                mtl_path = file.path;
                return t.line;
            }
    return 0;
}

// An image's file as one key, however the model spells it.
std::string image_key(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

// What a texture file of that name would become: nothing when the name cannot be used (a
// different image is there, and no --force; or something else than a file).
std::optional<TextureAction> action_for(const Import& im, const std::string& path,
                                        const std::vector<std::uint8_t>& pixels)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return TextureAction::WRITE;
    if (!std::filesystem::is_regular_file(std::filesystem::status(path, error)))
        return std::nullopt;
    if (const std::optional<std::string> bytes = read_whole_file(path)) {
        int width = 0, height = 0, components = 0;
        std::string reason;
        const auto old = decode_rgb_image(*bytes, width, height, components, reason);
        if (old && width == TEXTURE_SIZE && height == TEXTURE_SIZE &&
            std::memcmp(old.get(), pixels.data(), TEXTURE_BYTES) == 0)
            return TextureAction::REUSE;
    }
    if (im.options.force) return TextureAction::REPLACE;
    return std::nullopt;
}

std::string texture_path(const Import& im, const std::string& name)
{
    return (std::filesystem::path(im.world) / name).lexically_normal().string();
}

// The texture name of a material's image, reading and fitting the image the first time.
std::string texture_of(Import& im, const tinyobj::material_t& m)
{
    std::string mtl_path;
    const std::uint32_t line = texture_line(im, m.name, mtl_path);
    const std::string image = resolve(folder_of(mtl_path), m.diffuse_texname);
    const std::string key = image_key(image);
    const auto known = im.texture_of_image.find(key);
    if (known != im.texture_of_image.end()) return known->second;

    std::string name, why;
    std::optional<std::vector<std::uint8_t>> pixels = read_model_image(image, why);
    TextureAction action = TextureAction::WRITE;
    if (pixels) {
        name = texture_file_name(im.name_folder, image, [&](const std::string& candidate) {
            if (im.texture_names.contains(candidate)) return false;
            const auto chosen = action_for(im, texture_path(im, candidate), *pixels);
            if (chosen) action = *chosen;
            return chosen.has_value();
        });
        const bool room = !texture_file_name(im.name_folder, image, [](const std::string&) {
                               return true;
                           }).empty();
        if (name.empty())
            why = room ? "aucun nom libre dans le dossier des textures, essayer --force"
                       : "dossier de textures trop long pour un nom de 51 caract\350res";
    }
    if (name.empty()) {
        im.message(where(mtl_path, line) + "image '" + image + "' illisible (" + why +
                   ") : texture abandonn\351e, les faces gardent leur couleur");
    } else {
        im.texture_names.insert(name);
        im.textures.push_back({name, texture_path(im, name), std::move(*pixels), action});
    }
    im.texture_of_image[key] = name;
    return name;
}

const Style& style_of(Import& im, int material_id)
{
    const std::size_t none = im.materials.size();
    const std::size_t id = material_id >= 0 && static_cast<std::size_t>(material_id) < none
                               ? static_cast<std::size_t>(material_id)
                               : none;
    if (!im.style_ready[id]) {
        im.style_ready[id] = true;
        if (id != none) {
            const tinyobj::material_t& m = im.materials[id];
            Style& s = im.styles[id];
            s.colour = {clamp01(m.diffuse[0]), clamp01(m.diffuse[1]), clamp01(m.diffuse[2]),
                        clamp01(m.dissolve)};
            if (!m.diffuse_texname.empty()) s.texture = texture_of(im, m);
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
void convert_face(Import& im, const std::vector<int>& corners, const Style& style,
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
    for (int c : corners) shape.push_back(im.points[static_cast<std::size_t>(c)]);
    const bool whole = corners.size() == 3 || is_convex_planar(shape);
    // Ear clipping makes up to some n^2 corner tests: a face that alone would pass the
    // file's budget is dropped at once, and once the budget is spent so is every face that
    // needs cutting.
    const double estimate =
        static_cast<double>(corners.size()) * static_cast<double>(corners.size());
    if (!whole && estimate > im.options.clip_budget) {
        im.message(where(im.options.model_path, line) + "face de " +
                   std::to_string(corners.size()) +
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
Style vertex_colour_style(Import& im, const std::vector<int>& corners, const Style& none)
{
    std::array<double, 3> sum{0, 0, 0};
    int coloured = 0;
    for (int c : corners) {
        const std::size_t i = static_cast<std::size_t>(c);
        if (i >= im.lines.vertex_coloured.size() || !im.lines.vertex_coloured[i]) continue;
        for (int k = 0; k < 3; ++k) sum[k] += im.lines.vertex_colours[i][k];
        ++coloured;
    }
    if (coloured == 0) return none;
    Style style = none;
    for (int k = 0; k < 3; ++k) style.colour[k] = static_cast<float>(sum[k] / coloured);
    im.result.summary.vertex_colours = true;
    return style;
}

// The material a face's "usemtl" names, by its whole name (tinyobjloader cuts it at a blank).
int material_of_face(const Import& im, const std::map<std::string, int>& by_name, std::size_t face,
                     int fallback)
{
    if (face >= im.lines.face_material.size()) return fallback;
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

void convert_faces(Import& im)
{
    im.styles.assign(im.materials.size() + 1, Style{});
    im.style_ready.assign(im.materials.size() + 1, false);
    const std::size_t vertex_count = im.points.size();
    std::map<std::string, int> by_name;
    for (std::size_t i = 0; i < im.materials.size(); ++i)
        by_name.emplace(material_name(im.materials[i].name), static_cast<int>(i));
    std::vector<int> corners;
    im.polygons.reserve(im.lines.face_lines.size());
    for (const tinyobj::shape_t& shape : im.shapes) {
        const tinyobj::mesh_t& mesh = shape.mesh;
        std::size_t at = 0;
        for (std::size_t f = 0; f < mesh.num_face_vertices.size(); ++f) {
            const std::size_t face = static_cast<std::size_t>(im.result.summary.faces);
            // The line pass counted the corners; tinyobjloader's byte holds the count modulo
            // 256, which must agree.
            std::size_t n = mesh.num_face_vertices[f];
            if (face < im.lines.face_corners.size() && im.lines.face_corners[face] % 256 == n)
                n = im.lines.face_corners[face];
            corners.clear();
            bool valid = at + n <= mesh.indices.size();
            for (std::size_t k = 0; valid && k < n; ++k) {
                const int vi = mesh.indices[at + k].vertex_index;
                valid = vi >= 0 && static_cast<std::size_t>(vi) < vertex_count;
                corners.push_back(vi);
            }
            at += n;
            if (!valid || n < 3) continue;  // indices were checked before: never in practice
            ++im.result.summary.faces;
            const std::uint32_t line =
                face < im.lines.face_lines.size() ? im.lines.face_lines[face] : 0;
            const int material = material_of_face(
                im, by_name, face, f < mesh.material_ids.size() ? mesh.material_ids[f] : -1);
            const Style& style = style_of(im, material);
            if (material < 0 && !im.lines.vertex_coloured.empty())
                convert_face(im, corners, vertex_colour_style(im, corners, style), line);
            else convert_face(im, corners, style, line);
        }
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

// What one run wrote, so that a failure takes it all back.
struct WrittenFiles {
    std::vector<std::string> created;                           // files that were not there
    std::vector<std::pair<std::string, std::string>> replaced;  // path, former bytes
    std::vector<std::filesystem::path> folders;                 // made, outermost first

    void take_back()
    {
        std::error_code error;
        for (const std::string& path : created) std::filesystem::remove(path, error);
        for (const auto& [path, bytes] : replaced) write_file_atomically(path, bytes);
        for (auto f = folders.rbegin(); f != folders.rend(); ++f)
            std::filesystem::remove(*f, error);  // only when empty
    }
};

bool make_folders(const std::string& folder, WrittenFiles& written)
{
    std::error_code error;
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path p = std::filesystem::path(folder).lexically_normal();
         !p.empty() && !std::filesystem::exists(p, error); p = p.parent_path()) {
        missing.insert(missing.begin(), p);
        if (p == p.parent_path()) break;
    }
    for (const std::filesystem::path& p : missing) {
        if (!std::filesystem::create_directory(p, error)) return false;
        written.folders.push_back(p);
    }
    return std::filesystem::is_directory(folder, error);
}

bool write_textures(const ConvertedModel& model, ImportResult& result, WrittenFiles& written)
{
    std::vector<const TextureFile*> to_write;
    for (const TextureFile& t : model.textures) {
        if (t.action == TextureAction::REUSE) continue;
        to_write.push_back(&t);
    }
    if (to_write.empty()) return true;
    if (!make_folders(model.texture_folder.empty() ? "." : model.texture_folder, written)) {
        result.messages.push_back(model.texture_folder +
                                  ": impossible de cr\351er le dossier des textures" +
                                  NOTHING_WRITTEN);
        return false;
    }
    for (const TextureFile* t : to_write) {
        std::optional<std::string> former;
        if (t->action == TextureAction::REPLACE) former = read_whole_file(t->path);
        const std::string bytes =
            encode_sgi_image(t->pixels.data(), TEXTURE_SIZE, TEXTURE_SIZE, 4, t->name);
        if (!write_file_atomically(t->path, bytes)) {
            result.messages.push_back(t->path + ": impossible d'\351crire la texture" +
                                      NOTHING_WRITTEN);
            return false;
        }
        if (former) written.replaced.emplace_back(t->path, std::move(*former));
        else written.created.push_back(t->path);
    }
    return true;
}

int count_colours(const std::vector<ObjectPolygon>& polygons)
{
    std::set<std::array<float, 4>> colours;
    const std::array<float, 4>* previous = nullptr;
    for (const ObjectPolygon& p : polygons) {
        if (previous && *previous == p.colour) continue;  // runs of one colour
        colours.insert(p.colour);
        previous = &p.colour;
    }
    return static_cast<int>(colours.size());
}

}  // namespace

std::string output_world(const std::string& output_path) { return world_folder_of(output_path); }

std::optional<ConvertedModel> convert_model(const std::string& model_text,
                                            const ImportOptions& options, ImportResult& result)
{
    // A byte order mark of UTF-8 is no statement; one of UTF-16 or UTF-32 says the text is
    // unreadable here.
    const std::string obj_text = without_utf8_mark(model_text);
    Import im(options, result);
    im.world = output_world(options.output_path);
    if (options.texture_folder.empty()) {
        im.name_folder = "Textures";
        im.texture_folder = texture_path(im, im.name_folder);
    } else {
        const std::optional<std::string> inside = folder_within(options.texture_folder, im.world);
        if (!inside) {
            im.message(options.texture_folder + ": dossier de textures hors du monde '" + im.world +
                       "' de " + options.output_path + ", d'o\371 korvex lit les noms de texture" +
                       NOTHING_WRITTEN);
            return std::nullopt;
        }
        im.name_folder = *inside;
        im.texture_folder = options.texture_folder;
    }
    if (const char* wide = wide_encoding(obj_text)) {
        im.message(options.model_path + ": fichier en " + wide +
                   ", pas en UTF-8 : le r\351enregistrer en UTF-8" + NOTHING_WRITTEN);
        return std::nullopt;
    }
    im.lines = scan_obj_lines(obj_text);
    result.summary.small_faces = static_cast<int>(im.lines.small_faces);
    result.summary.lines_and_points = static_cast<int>(im.lines.lines + im.lines.points);
    if (!report_bad_indices(im) || !report_bad_vertices(im) || !read_model(im, obj_text))
        return std::nullopt;
    report_materials(im);
    if (im.lines.face_lines.empty()) {
        im.message(options.model_path + ": aucune face \340 convertir" + NOTHING_WRITTEN);
        return std::nullopt;
    }
    if (!place_points(im)) return std::nullopt;
    convert_faces(im);
    if (im.polygons.empty()) {
        std::string better;
        if (result.summary.better_size > 0) {
            char text[80];
            std::snprintf(text, sizeof text, " (%s %g en garderait 99 %%)",
                          options.fixed_scale ? "--scale" : "--size", result.summary.better_size);
            better = text;
        }
        im.message(options.model_path + ": aucun polygone ne reste apr\350s l'arrondi" + better +
                   NOTHING_WRITTEN);
        return std::nullopt;
    }
    // Within facetor's palette, where a colour past the limit would turn black.
    result.summary.model_colours = static_cast<int>(count_polygon_colours(im.polygons).size());
    if (result.summary.model_colours > options.colour_limit)
        result.summary.recoloured =
            reduce_polygon_colours(im.polygons, std::max(1, options.colour_limit));
    const bool textured = std::any_of(im.polygons.begin(), im.polygons.end(),
                                      [](const ObjectPolygon& p) { return !p.texture.empty(); });
    if (textured && !im.attrib.texcoords.empty())
        im.message(options.model_path +
                   ": note : les coordonn\351es de texture du mod\350le ne peuvent pas \352tre "
                   "gard\351es ; le fichier objet les d\351duit du nombre de points de "
                   "chaque polygone");
    return ConvertedModel{std::move(im.polygons), std::move(im.textures),
                          std::move(im.texture_folder)};
}

ImportResult import_model(const ImportOptions& options)
{
    ImportResult result;
    const std::optional<std::string> bytes = read_whole_file(options.model_path);
    if (!bytes) {
        result.messages.push_back(options.model_path + ": impossible d'ouvrir le mod\350le (" +
                                  failure_reason(errno) + ")");
        return result;
    }
    std::optional<ConvertedModel> model = convert_model(*bytes, options, result);
    if (!model) return result;
    // Every check before the first write: a failed import leaves nothing behind.
    const std::string output_folder = folder_of(options.output_path);
    std::error_code error;
    if (!output_folder.empty() && !std::filesystem::is_directory(output_folder, error)) {
        result.messages.push_back(options.output_path + ": le dossier '" + output_folder +
                                  "' n'existe pas" + NOTHING_WRITTEN);
        return result;
    }
    if (std::filesystem::is_directory(options.output_path, error)) {
        result.messages.push_back(options.output_path + ": " + REASON_DIRECTORY + NOTHING_WRITTEN);
        return result;
    }
    // The textures go first, so that the object file never names one that is not there.
    WrittenFiles written;
    if (!write_textures(*model, result, written) ||
        !save_object_file(options.output_path, model->polygons)) {
        written.take_back();
        return result;
    }
    result.written = true;
    for (const TextureFile& t : model->textures) {
        if (t.action == TextureAction::REUSE) {
            result.summary.reused.push_back(t.path);
            continue;
        }
        result.summary.textures.push_back(t.path);
        if (t.action == TextureAction::REPLACE) result.summary.replaced.push_back(t.path);
    }
    result.summary.polygons = static_cast<int>(model->polygons.size());
    result.summary.colours = count_colours(model->polygons);
    return result;
}

std::string format_import_summary(const ImportOptions& options, const ImportSummary& s)
{
    std::string out =
        "Import de '" + options.model_path + "' dans '" + options.output_path + "' :\n";
    auto line = [&](const char* label, std::size_t value) {
        out += "  ";
        out += label;
        out += " : " + std::to_string(value) + "\n";
    };
    line("faces lues", static_cast<std::size_t>(s.faces));
    line("polygones \351crits", static_cast<std::size_t>(s.polygons));
    line("faces d\351coup\351es", static_cast<std::size_t>(s.split_faces));
    if (s.model_colours > s.colours) {
        out += "  couleurs : " + std::to_string(s.colours) + " (le mod\350le en a " +
               std::to_string(s.model_colours) + ", ramen\351es \340 " +
               std::to_string(options.colour_limit) + " pour la palette de facetor ; " +
               std::to_string(s.recoloured) + " polygones changent de couleur)\n";
    } else {
        line("couleurs", static_cast<std::size_t>(s.colours));
    }
    line("textures", s.textures.size() + s.reused.size());
    for (const std::string& t : s.textures) {
        const bool replaced =
            std::find(s.replaced.begin(), s.replaced.end(), t) != s.replaced.end();
        out += "    " + t + (replaced ? " (remplac\351e)" : "") + "\n";
    }
    for (const std::string& t : s.reused) out += "    " + t + " (d\351j\340 l\340, identique)\n";
    line("polygones d\351g\351n\351r\351s apr\350s l'arrondi (ignor\351s)",
         static_cast<std::size_t>(s.degenerate));
    line("faces trop grandes pour \352tre d\351coup\351es (ignor\351es)",
         static_cast<std::size_t>(s.large_faces));
    if (s.over_budget > 0)
        line("faces \340 d\351couper au-del\340 du temps permis (ignor\351es)",
             static_cast<std::size_t>(s.over_budget));
    if (s.faces > 0 && s.lost_faces > LOST_FACES_WARNING * s.faces) {
        char text[200];
        std::snprintf(text, sizeof text, "  faces perdues \340 l'arrondi : %d sur %d (%.0f %%)",
                      s.lost_faces, s.faces, 100.0 * s.lost_faces / s.faces);
        out += text;
        if (s.better_size > 0) {
            std::snprintf(text, sizeof text, " ; %s %g en garde 99 %%",
                          options.fixed_scale ? "--scale" : "--size", s.better_size);
            out += text;
        }
        out += "\n";
    }
    if (s.vertex_colours) out += "  couleurs des sommets : faces sans mat\351riau peintes\n";
    line("faces de moins de trois sommets (ignor\351es)", static_cast<std::size_t>(s.small_faces));
    line("lignes et points (ignor\351s)", static_cast<std::size_t>(s.lines_and_points));
    return out;
}

}  // namespace ogltool
