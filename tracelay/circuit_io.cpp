// The placed objects' display lists: each calling its file's list, compiled once, and let go.
#include "tracelay/circuit_io.h"

#include "common/compiled_objects.h"
#include "common/object_file.h"
#include "tracelay/edit_history.h"

#include <GL/gl.h>

#include <unordered_map>

namespace tracelay {

namespace {

// The placed objects, from loaded circuits and imports, each file compiled once while it stays
// as it is on disk, and their images: memory grows with the distinct files, not with the
// placements. They live for the run, since a step of the history can bring back placements that
// call them.
ImageTextures circuit_images;
ObjectLibrary shared_objects{&circuit_images};

std::unordered_map<int, ObjectCulling> culling_of_list;

// A placement's own list goes, with the textures of an imported object's.
void forget_list(int list)
{
    unload_object(list);
    culling_of_list.erase(list);
}

bool place_list(const std::string& file_name, float scale, int direction,
                const CircuitPoint& position, int list, const CompiledObject* object)
{
    if (list == NO_LIST) return false;
    // The lists are this file's: from the first one on, the history hands back here each one
    // it forgets.
    if (!release_display_list) release_display_list = forget_list;
    track.placed_objects.push_front(PlacedObject{file_name, position, scale, direction, list});
    if (object)
        culling_of_list[list] = ObjectCulling{object->bounds, object->self_contained, object};
    return true;
}

}  // namespace

const ObjectCulling* object_culling(int list)
{
    const auto it = culling_of_list.find(list);
    return it == culling_of_list.end() ? nullptr : &it->second;
}

bool place_object(const std::string& file_name, float scale, int direction,
                  const CircuitPoint& position)
{
    const CompiledObject* object = shared_objects.compile(file_name, true);
    if (!object) return false;
    // A list of its own that calls the shared one: the number is the object's, and circuit
    // files carry it.
    const int list = static_cast<int>(glGenLists(1));
    glNewList(static_cast<GLuint>(list), GL_COMPILE);
    glCallList(static_cast<GLuint>(object->list));
    glEndList();
    return place_list(file_name, scale, direction, position, list, object);
}

bool import_object(const std::string& file_name)
{
    // Shared with the circuits' objects as well: a file changed since it was placed before is
    // compiled again, since the library knows each file by its stamp on disk.
    return place_object(file_name, 1.0f, 0, track.cursor);
}

}  // namespace tracelay
