// The OBJ import: tinyobjloader reads the model, this turns its faces into object polygons.
#include "ogltool/obj_import.h"

#include "common/file_io.h"
#include "common/messages.h"
#include "common/object_file.h"
#include "common/sgi_image.h"
#include "common/sgi_writer.h"
#include "ogltool/face_shape.h"
#include "ogltool/obj_lines.h"
#include "ogltool/texture_import.h"

#include <tiny_obj_loader.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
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
// Ear clipping takes time growing with the cube of the corners at worst: a face that is not
// convex and has more corners than this is dropped, with a message.
constexpr std::size_t MAX_CLIPPED_CORNERS = 2000;
// The end of every message after which the import stops.
const std::string NOTHING_WRITTEN = " : aucun fichier \351crit";

std::string where(const std::string& file, std::uint32_t line)
{
    return file + ":" + std::to_string(line) + ": ";
}

std::string open_failure(int error)
{
    switch (error) {
    case ENOENT: return REASON_MISSING;
    case EACCES: return "acc\350s refus\351";
    case EISDIR: return REASON_DIRECTORY;
    case READ_NOT_REGULAR: return REASON_NOT_REGULAR;
    default: return REASON_UNREADABLE;
    }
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
            file.why = open_failure(errno);
            files.push_back(file);
            return false;
        }
        MemoryBuffer buffer(*bytes);
        std::istream in(&buffer);
        tinyobj::LoadMtl(by_name, materials, &in, warn, err);
        file.loaded = true;
        file.texture_lines = scan_mtl_texture_lines(*bytes);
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
    std::string texture_folder;
    std::map<std::string, std::string> texture_of_image;  // image path -> texture name
    std::set<std::string> texture_names;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> textures;  // name, pixels

    std::vector<Vec3> points;  // every vertex in point space, sized
    std::vector<ObjectPolygon> polygons;
    std::vector<Vec3> face;  // the corners of the face being converted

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
    for (const tinyobj::material_t& m : im.materials) known.insert(m.name);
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

std::uint32_t vertex_line(const Import& im, std::size_t vertex)
{
    return vertex < im.lines.vertex_lines.size() ? im.lines.vertex_lines[vertex] : 0;
}

// Every vertex in point space, (x, depth, height), then sized. False (with a message) when a
// vertex a face uses cannot become a point.
bool place_points(Import& im)
{
    const std::vector<tinyobj::real_t>& v = im.attrib.vertices;
    const std::size_t count = v.size() / 3;
    im.points.resize(count);
    std::vector<bool> used(count, false);
    for (const tinyobj::shape_t& shape : im.shapes)
        for (const tinyobj::index_t& index : shape.mesh.indices)
            if (index.vertex_index >= 0 && static_cast<std::size_t>(index.vertex_index) < count)
                used[static_cast<std::size_t>(index.vertex_index)] = true;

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

std::uint32_t texture_line(const Import& im, const std::string& material, std::string& mtl_path)
{
    for (const MaterialFile& file : im.material_files.files)
        for (const MtlTextureLine& t : file.texture_lines)
            if (t.material == material) {
                mtl_path = file.path;
                return t.line;
            }
    return 0;
}

// The texture name of a material's image, reading and fitting the image the first time.
std::string texture_of(Import& im, const tinyobj::material_t& m)
{
    std::string mtl_path;
    const std::uint32_t line = texture_line(im, m.name, mtl_path);
    const std::string image = resolve(folder_of(mtl_path), m.diffuse_texname);
    const auto known = im.texture_of_image.find(image);
    if (known != im.texture_of_image.end()) return known->second;

    std::string name, why;
    std::optional<std::vector<std::uint8_t>> pixels = read_model_image(image, why);
    if (pixels) {
        name = texture_file_name(im.texture_folder, image, im.texture_names);
        if (name.empty()) why = "dossier de textures trop long pour un nom de 51 caract\350res";
    }
    if (name.empty()) {
        im.message(where(mtl_path, line) + "image '" + image + "' illisible (" + why +
                   ") : texture abandonn\351e, les faces gardent leur couleur");
    } else {
        im.texture_names.insert(name);
        im.textures.emplace_back(name, std::move(*pixels));
    }
    im.texture_of_image[image] = name;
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
    if (!whole && corners.size() > MAX_CLIPPED_CORNERS) {
        im.message(where(im.options.model_path, line) + "face de " +
                   std::to_string(corners.size()) +
                   " sommets ni plane ni convexe, trop grande pour \352tre d\351coup\351e : "
                   "ignor\351e");
        ++summary.large_faces;
        return;
    }
    if (whole) {
        points.reserve(shape.size());
        for (const Vec3& p : shape) points.push_back(rounded(p));
        emit(std::move(points));
    } else {
        for (const std::array<int, 3>& t : ear_clip(shape))
            emit({rounded(shape[static_cast<std::size_t>(t[0])]),
                  rounded(shape[static_cast<std::size_t>(t[1])]),
                  rounded(shape[static_cast<std::size_t>(t[2])])});
    }
    if (im.polygons.size() > before + 1) ++summary.split_faces;
}

void convert_faces(Import& im)
{
    im.styles.assign(im.materials.size() + 1, Style{});
    im.style_ready.assign(im.materials.size() + 1, false);
    const std::size_t vertex_count = im.points.size();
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
            const int material = f < mesh.material_ids.size() ? mesh.material_ids[f] : -1;
            convert_face(im, corners, style_of(im, material), line);
        }
    }
}

void write_textures(ConvertedModel& model, ImportResult& result)
{
    if (model.textures.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(model.texture_folder.empty() ? "." : model.texture_folder,
                                        error);
    std::set<std::string> failed;
    for (const auto& [name, pixels] : model.textures) {
        const std::string bytes =
            encode_sgi_image(pixels.data(), TEXTURE_SIZE, TEXTURE_SIZE, 4, name);
        if (write_file_atomically(name, bytes)) {
            result.summary.textures.push_back(name);
            continue;
        }
        result.messages.push_back(
            name + ": impossible d'\351crire la texture : ses faces gardent leur couleur");
        failed.insert(name);
    }
    for (ObjectPolygon& p : model.polygons)
        if (failed.contains(p.texture)) p.texture.clear();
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

std::optional<ConvertedModel> convert_model(const std::string& obj_text,
                                            const ImportOptions& options, ImportResult& result)
{
    Import im(options, result);
    im.texture_folder = options.texture_folder.empty() ? default_texture_folder(options.output_path)
                                                       : options.texture_folder;
    im.lines = scan_obj_lines(obj_text);
    result.summary.small_faces = static_cast<int>(im.lines.small_faces);
    result.summary.lines_and_points = static_cast<int>(im.lines.lines + im.lines.points);
    if (!report_bad_indices(im) || !read_model(im, obj_text)) return std::nullopt;
    report_materials(im);
    if (im.lines.face_lines.empty()) {
        im.message(options.model_path + ": aucune face \340 convertir" + NOTHING_WRITTEN);
        return std::nullopt;
    }
    if (!place_points(im)) return std::nullopt;
    convert_faces(im);
    if (im.polygons.empty()) {
        im.message(options.model_path + ": aucun polygone ne reste apr\350s l'arrondi" +
                   NOTHING_WRITTEN);
        return std::nullopt;
    }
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
                                  open_failure(errno) + ")");
        return result;
    }
    std::optional<ConvertedModel> model = convert_model(*bytes, options, result);
    if (!model) return result;
    // The textures go first, so that the object file never names one that is not there;
    // but not into a folder made for an object file that cannot be written.
    const std::string output_folder = folder_of(options.output_path);
    if (!output_folder.empty() && !std::filesystem::is_directory(output_folder)) {
        result.messages.push_back(options.output_path + ": le dossier '" + output_folder +
                                  "' n'existe pas" + NOTHING_WRITTEN);
        return result;
    }
    write_textures(*model, result);
    if (!save_object_file(options.output_path, model->polygons)) {
        result.summary.textures.clear();
        return result;
    }
    result.written = true;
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
    line("couleurs", static_cast<std::size_t>(s.colours));
    line("textures", s.textures.size());
    for (const std::string& t : s.textures) out += "    " + t + "\n";
    line("polygones d\351g\351n\351r\351s apr\350s l'arrondi (ignor\351s)",
         static_cast<std::size_t>(s.degenerate));
    line("faces trop grandes pour \352tre d\351coup\351es (ignor\351es)",
         static_cast<std::size_t>(s.large_faces));
    line("faces de moins de trois sommets (ignor\351es)", static_cast<std::size_t>(s.small_faces));
    line("lignes et points (ignor\351s)", static_cast<std::size_t>(s.lines_and_points));
    return out;
}

}  // namespace ogltool
