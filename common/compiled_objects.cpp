// Object files compiled once into batched display lists with shared texture objects.
#include "common/compiled_objects.h"

#include "common/data_path.h"
#include "common/messages.h"
#include "common/object_file.h"
#include "common/sgi_image.h"

#include <GL/gl.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

struct Run {
    std::string image;  // resolved path; empty: drawn untextured
    bool textured = false;
    std::vector<float> positions, colours, tex_coords;
    std::vector<GLint> firsts;  // each polygon's first vertex and its count
    std::vector<GLsizei> counts;
    GLint vertices = 0;
};

// Follows the loader's state as its GL commands would leave it, polygon by polygon, and
// keeps each polygon as triangles in runs of one texture state.
class MeshVisitor : public ObjectBlockVisitor {
public:
    explicit MeshVisitor(bool load_textures) : load_textures_(load_textures) {}

    void block_begin(const std::string&) override { textured_ = false; }
    void colour(const std::array<float, 4>& rgba) override
    {
        colour_ = rgba;
        has_colour_ = true;
    }
    void texture(const std::string& file_name) override
    {
        if (!load_textures_) return;
        enabled_ = true;
        image_ = resolve_data_path(file_name);
        textured_ = true;
    }
    void points_begin(int count) override
    {
        count_ = count;
        index_ = 0;
        polygon_.clear();
    }
    void point(int p, int q, int r) override
    {
        if (textured_ && has_tex_coords(count_)) {
            const TexCoord tc = polygon_tex_coord(count_, index_);
            tex_coord_ = {tc.s, tc.t};
            has_tex_coord_ = true;
        }
        ++index_;
        Vertex v{{static_cast<float>(p), static_cast<float>(r), static_cast<float>(q)}, tex_coord_};
        if (!has_colour_ || (enabled_ && !has_tex_coord_)) self_contained = false;
        polygon_.push_back(v);
    }
    void points_end() override
    {
        if (polygon_.size() >= 3) emit_polygon();
        if (textured_) enabled_ = false;
    }

    std::vector<Run> runs;
    bool self_contained = true;
    bool sets_colour() const { return has_colour_; }
    const std::array<float, 4>& last_colour() const { return colour_; }
    bool sets_tex_coord() const { return has_tex_coord_; }
    const std::array<double, 2>& last_tex_coord() const { return tex_coord_; }
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    bool any_vertex = false;

private:
    struct Vertex {
        float position[3];
        std::array<double, 2> st;
    };

    Run& current_run()
    {
        const std::string image = enabled_ ? image_ : std::string();
        if (runs.empty() || runs.back().textured != enabled_ || runs.back().image != image)
            runs.push_back(Run{image, enabled_, {}, {}, {}, {}, {}, 0});
        return runs.back();
    }

    void add(Run& run, const Vertex& v)
    {
        run.positions.insert(run.positions.end(), v.position, v.position + 3);
        run.colours.insert(run.colours.end(), colour_.begin(), colour_.end());
        if (run.textured) {
            run.tex_coords.push_back(static_cast<float>(v.st[0]));
            run.tex_coords.push_back(static_cast<float>(v.st[1]));
        }
        ++run.vertices;
        for (int i = 0; i < 3; ++i) {
            const double c = v.position[i];
            if (!any_vertex || c < low[i]) low[i] = c;
            if (!any_vertex || c > high[i]) high[i] = c;
        }
        any_vertex = true;
    }

    // Kept whole: draw_run cuts it into triangles.
    void emit_polygon()
    {
        Run& run = current_run();
        run.firsts.push_back(run.vertices);
        run.counts.push_back(static_cast<GLsizei>(polygon_.size()));
        for (const Vertex& v : polygon_) add(run, v);
    }

    bool load_textures_;
    bool textured_ = false, enabled_ = false, has_colour_ = false, has_tex_coord_ = false;
    std::array<float, 4> colour_{0, 0, 0, 1};
    std::array<double, 2> tex_coord_{0, 0};
    std::string image_;
    int count_ = 0, index_ = 0;
    std::vector<Vertex> polygon_;
};

BoundingSphere sphere_of(const MeshVisitor& mesh)
{
    BoundingSphere s;
    if (!mesh.any_vertex) return s;
    double r2 = 0;
    for (int i = 0; i < 3; ++i) {
        s.centre[i] = (mesh.low[i] + mesh.high[i]) / 2;
        const double half = (mesh.high[i] - mesh.low[i]) / 2;
        r2 += half * half;
    }
    s.radius = std::sqrt(r2);
    return s;
}

// Each polygon as the triangles the rasteriser cuts it into, (v1 v2 v0), (v2 v3 v0), ..., in
// that order and with the edge flags it gives them: the first keeps the edge from v0, the
// last the edge back to v0, so outlines show the polygon's own edges, drawn in its order,
// and no diagonal. The triangles of a run then make one draw instead of one per polygon.
void draw_run(const Run& run, GLuint texture)
{
    if (run.textured) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_TEXTURE_2D);
    }
    glBegin(GL_TRIANGLES);
    for (std::size_t i = 0; i < run.counts.size(); ++i) {
        const GLint first = run.firsts[i];
        const GLsizei n = run.counts[i];
        const auto vertex = [&](GLint k, bool edge) {
            const auto at = static_cast<std::size_t>(first + k);
            glEdgeFlag(edge ? GL_TRUE : GL_FALSE);
            glColor4fv(&run.colours[4 * at]);
            if (run.textured) glTexCoord2fv(&run.tex_coords[2 * at]);
            glVertex3fv(&run.positions[3 * at]);
        };
        for (GLint k = 0; k + 2 < n; ++k) {
            vertex(k + 1, true);
            vertex(k + 2, k + 3 == n);
            vertex(0, k == 0);
        }
    }
    glEnd();
    if (run.textured) glDisable(GL_TEXTURE_2D);
}

// The vertex colours stand for the materials; the current colour they overwrite is put back
// by close_shared_state, so that nothing drawn after sees them.
void open_shared_state()
{
    glPushAttrib(GL_CURRENT_BIT);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
}

void close_shared_state()
{
    glDisable(GL_COLOR_MATERIAL);
    glPopAttrib();
}

// What the loader's commands left behind: the last material and texture coordinate.
void leave_as_drawn(bool sets_colour, const std::array<float, 4>& colour, bool sets_tex_coord,
                    const std::array<double, 2>& tex_coord, bool binds_texture)
{
    if (sets_colour) glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, colour.data());
    if (sets_tex_coord) glTexCoord2d(tex_coord[0], tex_coord[1]);
    if (binds_texture) glBindTexture(GL_TEXTURE_2D, 0);
}

std::map<int, ObjectLibrary>& own_lists()
{
    static std::map<int, ObjectLibrary> lists;
    return lists;
}

}  // namespace

FileStamp stamp_of(const std::string& path)
{
    FileStamp f;
    struct stat st {};
    // Only a regular file is read, so only one is known again by its stamp.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return f;
    f.mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    f.size = static_cast<long long>(st.st_size);
    return f;
}

unsigned ImageTextures::find(const std::string& resolved_image) const
{
    const auto it = images_.find(resolved_image);
    if (it == images_.end()) return 0;
    const FileStamp now = stamp_of(resolved_image);
    const Entry& e = it->second;
    if (now.size < 0 || now.size != e.size || now.mtime_ns != e.mtime_ns) return 0;
    return glIsTexture(e.name) ? e.name : 0;
}

void ImageTextures::keep(const std::string& resolved_image, unsigned name)
{
    const FileStamp now = stamp_of(resolved_image);
    images_[resolved_image] = Entry{now.mtime_ns, now.size, name};
}

ObjectLibrary& ObjectLibrary::operator=(ObjectLibrary&& other) noexcept
{
    if (this != &other) {
        release();
        objects_ = std::move(other.objects_);
        storage_ = std::move(other.storage_);
        other.storage_.clear();
        textures_ = std::move(other.textures_);
        lists_ = std::move(other.lists_);
        owned_textures_ = std::move(other.owned_textures_);
        shared_ = other.shared_;
        other.owned_textures_.clear();
        other.objects_.clear();
        other.textures_.clear();
        other.lists_.clear();
    }
    return *this;
}

unsigned ObjectLibrary::texture_for(const std::string& resolved_image)
{
    auto it = textures_.find(resolved_image);
    if (it != textures_.end()) return it->second;
    if (shared_) {
        if (const unsigned kept = shared_->find(resolved_image)) {
            textures_.emplace(resolved_image, kept);
            return kept;
        }
    }
    // A missing image has said why; its texture is defined without pixels, as the loader
    // has always defined it. Any other size is fitted to 256 x 256.
    const auto pixels = read_texture_256(resolved_image);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Filters belong to the texture object: the loader's images used the programs' linear ones.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, TEXTURE_SIZE, TEXTURE_SIZE, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.get());
    glBindTexture(GL_TEXTURE_2D, 0);
    textures_.emplace(resolved_image, name);
    // An image that could not be read has nothing to be known by again.
    if (shared_ && stamp_of(resolved_image).size >= 0) shared_->keep(resolved_image, name);
    else owned_textures_.push_back(name);
    return name;
}

const CompiledObject* ObjectLibrary::compile(const std::string& name, bool load_textures)
{
    const std::string path = resolve_data_path(name);
    const auto key = std::make_pair(path, load_textures);
    const FileStamp stamp = stamp_of(path);
    auto found = objects_.find(key);
    // A file changed on disk is compiled again; the list made before stays for whoever still
    // calls it, until the library is released.
    if (found != objects_.end() && found->second.mtime_ns == stamp.mtime_ns &&
        found->second.size == stamp.size && stamp.size >= 0) {
        print_message(OBJECT_READ_DONE, path);
        return found->second.object;
    }
    auto scanner = TextScanner::open(path);
    if (!scanner) {
        const int error = errno;
        print_message(OBJECT_OPEN_FAILED, path);
        print_read_refusal(path, error);
        return nullptr;
    }
    MeshVisitor mesh(load_textures);
    read_object_blocks(*scanner, mesh);

    CompiledObject object;
    object.bounds = sphere_of(mesh);
    if (mesh.any_vertex) {
        for (int i = 0; i < 3; ++i) {
            object.box.low[i] = mesh.low[i];
            object.box.high[i] = mesh.high[i];
        }
        object.box.empty = false;
    }
    object.self_contained = mesh.self_contained;
    if (!mesh.self_contained) {
        // Drawn by the loader itself, since its pixels hang on what came before.
        object.list = static_cast<int>(glGenLists(1));
        glNewList(static_cast<GLuint>(object.list), GL_COMPILE);
        load_object(name, load_textures, false);
        glEndList();
        return keep(key, stamp, object);
    }
    std::vector<GLuint> run_textures;
    bool any_texture = false;
    for (const Run& run : mesh.runs) {
        run_textures.push_back(run.textured ? texture_for(run.image) : 0);
        any_texture = any_texture || run.textured;
    }
    object.sets_colour = mesh.sets_colour();
    object.last_colour = mesh.last_colour();
    object.sets_tex_coord = mesh.sets_tex_coord();
    object.last_tex_coord = mesh.last_tex_coord();

    object.binds_texture = any_texture;
    object.draws = !mesh.runs.empty();

    // The polygons alone, for rows of objects that share the state set around them.
    object.body_list = static_cast<int>(glGenLists(1));
    glNewList(static_cast<GLuint>(object.body_list), GL_COMPILE);
    for (std::size_t i = 0; i < mesh.runs.size(); ++i) draw_run(mesh.runs[i], run_textures[i]);
    glEndList();

    object.list = static_cast<int>(glGenLists(1));
    glNewList(static_cast<GLuint>(object.list), GL_COMPILE);
    if (object.draws) {
        open_shared_state();
        glCallList(static_cast<GLuint>(object.body_list));
        close_shared_state();
    }
    leave_as_drawn(object.sets_colour, object.last_colour, object.sets_tex_coord,
                   object.last_tex_coord, object.binds_texture);
    glEndList();
    print_message(OBJECT_READ_DONE, path);
    return keep(key, stamp, object);
}

const CompiledObject* ObjectLibrary::keep(const std::pair<std::string, bool>& key,
                                          const FileStamp& stamp, const CompiledObject& object)
{
    lists_.push_back(object.list);
    if (object.body_list >= 0) lists_.push_back(object.body_list);
    storage_.push_back(object);
    objects_[key] = Known{stamp.mtime_ns, stamp.size, &storage_.back()};
    return &storage_.back();
}

const CompiledObject* ObjectLibrary::object_of_list(int list) const
{
    for (const CompiledObject& object : storage_)
        if (object.list == list) return &object;
    return nullptr;
}

bool ObjectLibrary::owns_list(int list) const
{
    return std::find(lists_.begin(), lists_.end(), list) != lists_.end();
}

void ObjectLibrary::release()
{
    for (int list : lists_) glDeleteLists(static_cast<GLuint>(list), 1);
    for (const GLuint name : owned_textures_) glDeleteTextures(1, &name);
    owned_textures_.clear();
    lists_.clear();
    textures_.clear();
    objects_.clear();
    storage_.clear();
}

void ObjectBatch::call(const CompiledObject& object)
{
    if (!object.self_contained || object.body_list < 0) {
        end();
        glCallList(static_cast<GLuint>(object.list));
        return;
    }
    if (!object.draws && !open_) {
        glCallList(static_cast<GLuint>(object.list));
        return;
    }
    if (!open_) {
        open_shared_state();
        open_ = true;
        sets_colour_ = sets_tex_coord_ = binds_texture_ = false;
    }
    glCallList(static_cast<GLuint>(object.body_list));
    // What its list would leave after it, kept for the end of the row: each object's own
    // leavings outlast those of the objects before it.
    if (object.sets_colour) {
        sets_colour_ = true;
        last_colour_ = object.last_colour;
    }
    if (object.sets_tex_coord) {
        sets_tex_coord_ = true;
        last_tex_coord_ = object.last_tex_coord;
    }
    binds_texture_ = binds_texture_ || object.binds_texture;
}

void ObjectBatch::end()
{
    if (!open_) return;
    close_shared_state();
    leave_as_drawn(sets_colour_, last_colour_, sets_tex_coord_, last_tex_coord_, binds_texture_);
    open_ = false;
}

int compile_object_list(const std::string& path, bool load_textures)
{
    ObjectLibrary library;
    const CompiledObject* object = library.compile(path, load_textures);
    if (!object) return -1;
    const int list = object->list;
    own_lists()[list] = std::move(library);
    return list;
}

const CompiledObject* compiled_object(int list)
{
    const auto it = own_lists().find(list);
    return it == own_lists().end() ? nullptr : it->second.object_of_list(list);
}

void unload_object(int list)
{
    auto it = own_lists().find(list);
    if (it != own_lists().end()) {
        own_lists().erase(it);  // the library's destructor deletes the list and its textures
        return;
    }
    if (list > 0) glDeleteLists(static_cast<GLuint>(list), 1);
}
