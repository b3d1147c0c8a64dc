// The OBJ export: common's reading procedure gives the polygons as the loader draws them.
#include "ogltool/obj_export.h"

#include "common/failure_reason.h"
#include "common/file_io.h"
#include "common/messages.h"
#include "common/object_file.h"
#include "common/sgi_image.h"
#include "common/suite_version.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace ogltool {

namespace {

// OpenGL's diffuse material until a polygon sets one: what a first block without a colour
// is drawn with.
constexpr std::array<float, 4> GL_DEFAULT_DIFFUSE{0.8f, 0.8f, 0.8f, 1.0f};

// A material: one distinct colour and texture.
struct Material {
    std::array<float, 4> colour;
    std::string texture;  // object file's texture name
    std::string png;      // the PNG written for it, empty when none
};

// The blocks as the loader draws them: the colour carries over from block to block, the
// texture belongs to its block. Polygons are kept flat (their points in one array), and each
// names its material, found once per run of polygons that share one.
class Collector : public ObjectBlockVisitor {
public:
    struct Polygon {
        std::size_t first;  // into `points`
        int count;
        int material;
    };
    std::vector<std::array<int, 3>> points;
    std::vector<Polygon> polygons;
    std::vector<Material> materials;
    int skipped = 0;
    bool non_finite = false;  // some colour was NaN or infinite

    void block_begin(const std::string&) override { texture_.clear(); }
    // An MTL holds only finite numbers: NaN and -inf as 0, +inf as 1. Done here, since a NaN
    // would also make every colour one key of the materials' map.
    void colour(const std::array<float, 4>& rgba) override
    {
        colour_ = rgba;
        for (float& c : colour_) {
            if (std::isfinite(c)) continue;
            non_finite = true;
            c = c > 0 ? 1.0f : 0.0f;
        }
    }
    void texture(const std::string& name) override { texture_ = name; }
    void points_begin(int) override { first_ = points.size(); }
    void point(int p, int q, int r) override { points.push_back({p, q, r}); }
    void points_end() override
    {
        const std::size_t count = points.size() - first_;
        if (count < 3) {
            points.resize(first_);
            ++skipped;
            return;
        }
        polygons.push_back({first_, static_cast<int>(count), material()});
    }

private:
    int material()
    {
        if (last_ >= 0) {
            const Material& m = materials[static_cast<std::size_t>(last_)];
            if (m.colour == colour_ && m.texture == texture_) return last_;
        }
        const auto key = std::make_pair(colour_, texture_);
        auto found = index_.find(key);
        if (found == index_.end()) {
            found = index_.emplace(key, static_cast<int>(materials.size())).first;
            materials.push_back({colour_, texture_, ""});
        }
        last_ = found->second;
        return last_;
    }

    std::array<float, 4> colour_ = GL_DEFAULT_DIFFUSE;
    std::string texture_;
    std::size_t first_ = 0;
    int last_ = -1;
    std::map<std::pair<std::array<float, 4>, std::string>, int> index_;
};

std::string file_part(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string stem_of(const std::string& path)
{
    std::string stem = file_part(path);
    const std::size_t dot = stem.rfind('.');
    if (dot != std::string::npos && dot > 0) stem.resize(dot);
    for (char& c : stem)
        if (c == ' ' || c == '\t') c = '_';
    return stem.empty() ? "texture" : stem;
}

char* put(char* at, std::string_view text)
{
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

char* put_int(char* at, int value) { return std::to_chars(at, at + 11, value).ptr; }

// Text written through a pointer into a small buffer, appended to `out` a chunk at a time:
// appending piece by piece, or zero-filling room for a whole file, costs more than the
// formatting.
class ChunkWriter {
public:
    explicit ChunkWriter(std::string& out) : out_(out) {}
    // At least `bytes` of room; write into it, then hand the end to done().
    char* room(std::size_t bytes)
    {
        if (static_cast<std::size_t>(std::end(buffer_) - at_) < bytes) flush();
        return at_;
    }
    void done(char* end) { at_ = end; }
    void flush()
    {
        out_.append(buffer_, static_cast<std::size_t>(at_ - buffer_));
        at_ = buffer_;
    }

private:
    std::string& out_;
    char buffer_[1 << 16];
    char* at_ = buffer_;
};

// The distinct texture coordinates of the loader's table, each written once as a "vt".
constexpr std::pair<double, double> TABLE_COORDS[] = {
    {0, 0}, {1, 0}, {0.5, 1}, {1, 1}, {0, 1}, {1, 0.5}, {0.5, 0}, {0, 0.5},
};

constexpr std::string_view TABLE_COORDS_TEXT =
    "vt 0 0\nvt 1 0\nvt 0.5 1\nvt 1 1\nvt 0 1\nvt 1 0.5\nvt 0.5 0\nvt 0 0.5\n";

int table_coord_index(int count, int index)
{
    const TexCoord c = polygon_tex_coord(count, index);
    for (int i = 0; i < static_cast<int>(std::size(TABLE_COORDS)); ++i)
        if (TABLE_COORDS[i].first == c.s && TABLE_COORDS[i].second == c.t) return i + 1;
    return 1;
}

void png_sink(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// The SGI texture as PNG bytes, top row first as image files store it; empty when the
// texture cannot be read (the reader has said why on standard error).
std::string texture_as_png(const std::string& texture)
{
    int width = 0, height = 0, components = 0;
    const auto pixels = read_rgb_image(texture, width, height, components);
    if (!pixels || width <= 0 || height <= 0) return "";
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> top_first(row * static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y)
        std::memcpy(&top_first[y * row], &pixels[(static_cast<std::size_t>(height) - 1 - y) * row],
                    row);
    std::string png;
    if (!stbi_write_png_to_func(png_sink, &png, width, height, 4, top_first.data(),
                                static_cast<int>(row)))
        return "";
    return png;
}

}  // namespace

std::string material_path_for(const std::string& obj_path)
{
    const std::string name = file_part(obj_path);
    if (name.size() > 4) {
        std::string extension = name.substr(name.size() - 4);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".obj") return obj_path.substr(0, obj_path.size() - 4) + ".mtl";
    }
    return obj_path + ".mtl";
}

ExportResult export_object(const std::string& object_path, const std::string& obj_path)
{
    ExportResult result;
    std::optional<std::string> bytes = read_whole_file(object_path);
    if (!bytes) {
        result.messages.push_back(object_path + ": impossible d'ouvrir le fichier objet (" +
                                  failure_reason(errno) + ")");
        return result;
    }
    // Room reserved at once, in address space only: a point line takes at least 10 bytes, a
    // polygon block at least 40.
    Collector collector;
    collector.points.reserve(bytes->size() / 10);
    collector.polygons.reserve(bytes->size() / 40);
    TextScanner scanner(std::move(*bytes));
    read_object_blocks(scanner, collector);
    result.summary.skipped = collector.skipped;
    if (collector.polygons.empty()) {
        result.messages.push_back(object_path +
                                  ": aucun polygone \340 exporter : aucun fichier \351crit");
        return result;
    }

    // One PNG per readable texture, beside the OBJ and named after it.
    std::vector<Material>& materials = collector.materials;
    std::map<std::string, std::string> png_of;  // texture name -> PNG file name
    std::set<std::string> png_names;
    std::vector<std::pair<std::string, std::string>> png_files;  // path, bytes
    const std::string folder = folder_of(obj_path);
    for (Material& m : materials) {
        if (m.texture.empty()) continue;
        auto png = png_of.find(m.texture);
        if (png == png_of.end()) {
            std::string name;
            const std::string bytes_png = texture_as_png(m.texture);
            if (bytes_png.empty()) {
                result.messages.push_back(object_path + ": texture '" + m.texture +
                                          "' illisible : ses polygones gardent leur couleur");
            } else {
                const std::string stem = stem_of(m.texture);
                name = stem + ".png";
                for (int n = 2; png_names.contains(name); ++n)
                    name = stem + "_" + std::to_string(n) + ".png";
                png_names.insert(name);
                png_files.emplace_back(folder + name, bytes_png);
            }
            png = png_of.emplace(m.texture, name).first;
        }
        m.png = png->second;
    }

    std::string mtl = std::string("# ogltool ") + SUITE_VERSION_STRING + "\n";
    // Room for four floats of 39 digits each in fixed notation.
    char line[400];
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const Material& m = materials[i];
        std::snprintf(line, sizeof line, "\nnewmtl m%zu\nKd %.6f %.6f %.6f\nd %.6f\nillum 1\n",
                      i + 1, static_cast<double>(m.colour[0]), static_cast<double>(m.colour[1]),
                      static_cast<double>(m.colour[2]), static_cast<double>(m.colour[3]));
        mtl += line;
        if (!m.png.empty()) mtl += "map_Kd " + m.png + "\n";
    }
    if (collector.non_finite)
        result.messages.push_back(object_path +
                                  ": couleurs non finies \351crites 0 (NaN, -inf) ou 1 (+inf)");

    const std::string mtl_path = material_path_for(obj_path);
    std::string obj = std::string("# ogltool ") + SUITE_VERSION_STRING + "\nmtllib " +
                      file_part(mtl_path) + "\no " + stem_of(obj_path) + "\n";
    const std::size_t point_count = collector.points.size();
    obj.reserve(point_count * 30 + collector.polygons.size() * 4);
    ChunkWriter w(obj);
    for (const auto& pt : collector.points) {
        // OBJ's y is the height: the vertex the loader draws, (p, r, q).
        char* at = w.room(2 + 3 * 12);
        at = put(at, "v ");
        at = put_int(at, pt[0]);
        *at++ = ' ';
        at = put_int(at, pt[2]);
        *at++ = ' ';
        at = put_int(at, pt[1]);
        *at++ = '\n';
        w.done(at);
    }
    const bool any_texture = std::any_of(materials.begin(), materials.end(),
                                         [](const Material& m) { return !m.png.empty(); });
    if (any_texture) w.done(put(w.room(TABLE_COORDS_TEXT.size()), TABLE_COORDS_TEXT));
    int current = -1;
    int vertex = 1;
    for (const Collector::Polygon& p : collector.polygons) {
        if (p.material != current) {
            char* at = put(w.room(24), "usemtl m");
            at = put_int(at, p.material + 1);
            *at++ = '\n';
            w.done(at);
            current = p.material;
        }
        const bool coords =
            !materials[static_cast<std::size_t>(p.material)].png.empty() && has_tex_coords(p.count);
        char* at = w.room(2);
        *at++ = 'f';
        w.done(at);
        for (int k = 0; k < p.count; ++k) {
            at = w.room(2 + 2 * 11);
            *at++ = ' ';
            at = put_int(at, vertex++);
            if (coords) {
                *at++ = '/';
                at = put_int(at, table_coord_index(p.count, k));
            }
            w.done(at);
        }
        at = w.room(1);
        *at++ = '\n';
        w.done(at);
    }
    w.flush();

    for (const auto& [path, png] : png_files) {
        if (!write_file_atomically(path, png)) {
            result.messages.push_back(path + ": impossible d'\351crire la texture");
            continue;
        }
        result.summary.textures.push_back(path);
    }
    if (!write_file_atomically(mtl_path, mtl)) {
        result.messages.push_back(mtl_path + ": impossible de cr\351er le fichier");
        return result;
    }
    if (!write_file_atomically(obj_path, obj)) {
        result.messages.push_back(obj_path + ": impossible de cr\351er le fichier");
        return result;
    }
    result.written = true;
    result.material_path = mtl_path;
    result.summary.polygons = static_cast<int>(collector.polygons.size());
    result.summary.points = static_cast<int>(point_count);
    result.summary.materials = static_cast<int>(materials.size());
    return result;
}

std::string format_export_summary(const std::string& object_path, const ExportResult& r)
{
    const ExportSummary& s = r.summary;
    std::string out = "Export de '" + object_path + "' :\n";
    out += "  polygones : " + std::to_string(s.polygons) + "\n";
    out += "  points : " + std::to_string(s.points) + "\n";
    out += "  mat\351riaux : " + std::to_string(s.materials) + " (" + r.material_path + ")\n";
    out += "  textures : " + std::to_string(s.textures.size()) + "\n";
    for (const std::string& t : s.textures) out += "    " + t + "\n";
    out +=
        "  polygones de moins de trois points (ignor\351s) : " + std::to_string(s.skipped) + "\n";
    return out;
}

}  // namespace ogltool
