// Object files compiled once each into display lists that draw the same pixels as the
// loader's polygons, batched: per-vertex colours through glColorMaterial in place of a
// material change per polygon, the polygons of a run of one texture in one draw of the
// triangles the rasteriser would cut them into (edge flags keep the diagonals out of
// outlines), and one texture object per image file.
//
// An ObjectLibrary holds what one build compiled: a scene calls an object's list once per
// placement, and the images its objects share are decoded and kept once.
#pragma once

#include "common/view_culling.h"

#include <array>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct CompiledObject {
    int list = -1;
    BoundingBox box;
    // The polygons alone, without the state the list sets around them, for ObjectBatch; -1
    // when the object is not self-contained.
    int body_list = -1;
    BoundingSphere bounds;
    // Whether the list draws the same whatever was drawn before it. A polygon that takes the
    // material or the texture coordinate left by earlier drawing makes it false; such an
    // object must not be skipped, nor may anything before it.
    bool self_contained = true;
    // The diffuse material the list leaves set, when it sets one.
    bool sets_colour = false;
    std::array<float, 4> last_colour{0, 0, 0, 1};
    // The texture coordinate it leaves current, when it sets one.
    bool sets_tex_coord = false;
    std::array<double, 2> last_tex_coord{0, 0};
    // Whether it binds a texture (and so leaves the default one bound).
    bool binds_texture = false;
    // Whether it draws any polygon: only then does its list set the shared state.
    bool draws = false;
};

// Calls compiled objects' lists one after another, drawing what glCallList(object.list) in
// turn draws and leaving what they leave, but with the state the lists share (the current
// values saved, the colour material on) set once for a row of self-contained objects instead
// of once per object: with a few dozen objects a frame, that state churn is most of what they
// cost the driver. An object that is not self-contained ends the row and is called as it is,
// since it takes what was left before it. Its own transforms may come between the calls:
// none of this state hangs on the matrices. Compiled into a list, it compiles the same.
class ObjectBatch {
public:
    ObjectBatch() = default;
    ~ObjectBatch() { end(); }
    ObjectBatch(const ObjectBatch&) = delete;
    ObjectBatch& operator=(const ObjectBatch&) = delete;

    void call(const CompiledObject& object);
    // Closes the row, leaving the state the objects' own lists would have left.
    void end();

private:
    bool open_ = false;
    bool sets_colour_ = false, sets_tex_coord_ = false, binds_texture_ = false;
    std::array<float, 4> last_colour_{0, 0, 0, 1};
    std::array<double, 2> last_tex_coord_{0, 0};
};

// Texture objects kept for a program's whole run, one per image file as it stands on disk
// (an image edited on disk gets a new one; the old one may still be called by a list drawn
// meanwhile). Builds that come and go then neither decode nor define their images again, and
// the driver is spared the churn. Belongs to one GL context, as texture names do.
// When a file was last written and its size: what tells a file changed on disk.
struct FileStamp {
    long long mtime_ns = 0, size = -1;  // size -1: no such file
};
FileStamp stamp_of(const std::string& path);

class ImageTextures {
public:
    // The texture of an image file already defined, or 0.
    unsigned find(const std::string& resolved_image) const;
    void keep(const std::string& resolved_image, unsigned name);

private:
    struct Entry {
        long long mtime_ns = 0, size = -1;
        unsigned name = 0;
    };
    std::map<std::string, Entry> images_;
};

class ObjectLibrary {
public:
    ObjectLibrary() = default;
    // Textures of image files from (and kept in) `shared`, which outlives the library.
    explicit ObjectLibrary(ImageTextures* shared) : shared_(shared) {}
    ~ObjectLibrary() { release(); }
    ObjectLibrary(const ObjectLibrary&) = delete;
    ObjectLibrary& operator=(const ObjectLibrary&) = delete;
    ObjectLibrary(ObjectLibrary&& other) noexcept { *this = std::move(other); }
    ObjectLibrary& operator=(ObjectLibrary&& other) noexcept;

    // The object file `name` (found through resolve_data_path) compiled into a list of its
    // own, once per library and texture choice while the file stays as it is on disk; prints
    // what load_object prints, at every call. The object stays valid until release. Nothing (and
    // the open failure printed) when the file cannot be opened. Needs a current context and no list
    // being compiled.
    const CompiledObject* compile(const std::string& name, bool load_textures);

    bool owns_list(int list) const;
    const CompiledObject* object_of_list(int list) const;
    std::size_t texture_count() const { return textures_.size(); }
    // Deletes every list and the texture objects it owns (those not kept in a shared
    // ImageTextures). The library is empty after.
    void release();

private:
    unsigned texture_for(const std::string& resolved_image);

    struct Known {
        long long mtime_ns = 0, size = -1;
        const CompiledObject* object = nullptr;
    };
    const CompiledObject* keep(const std::pair<std::string, bool>& key, const FileStamp& stamp,
                               const CompiledObject& object);

    std::map<std::pair<std::string, bool>, Known> objects_;  // by resolved path
    std::list<CompiledObject> storage_;                      // every object compiled
    ImageTextures* shared_ = nullptr;
    std::map<std::string, unsigned> textures_;  // by resolved image path
    std::vector<unsigned> owned_textures_;      // deleted with the library
    std::vector<int> lists_;
};

// A list compiled as above that owns its texture objects, for load_object's callers that
// keep one list per call; unload_object deletes it with them (plain glDeleteLists leaves the
// textures behind). -1 when the file cannot be opened.
int compile_object_list(const std::string& path, bool load_textures);
// What compile_object_list made `list` of; nothing for any other list.
const CompiledObject* compiled_object(int list);
void unload_object(int list);
