// Loading circuit files into the track model, and the placed objects' display lists.
#include "tracelay/circuit_io.h"

#include "common/compiled_objects.h"
#include "common/object_file.h"
#include "tracelay/edit_history.h"

#include <GL/gl.h>

#include <cstdio>
#include <set>
#include <unordered_map>

namespace tracelay {

namespace {

// The objects of the loaded circuits, each file compiled once while it stays as it is on disk,
// and their images: memory grows with the distinct files, not with the placements. They live
// for the run, since a step of the history can bring back placements that call them.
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
    if (object) culling_of_list[list] = ObjectCulling{object->bounds, object->self_contained};
    return true;
}

// The one line a load prints when object files were not found, with how many objects.
constexpr char OBJECT_KEPT_ONE[] = "1 objet introuvable, gard\351 dans le circuit sans \352tre "
                                   "dessin\351 : la sauvegarde le r\351\351crit.\n";
constexpr char OBJECTS_KEPT_MANY[] = "%d objets introuvables, gard\351s dans le circuit sans "
                                     "\352tre dessin\351s : la sauvegarde les r\351\351crit.\n";

// The object files a load did not find, each tried once, and how many records named them.
struct MissingObjects {
    std::set<std::string> names;
    int records = 0;
};
MissingObjects missing_objects;

// A circuit's object is kept whether or not its file is found: dropping it would make the next
// save lose it. One not found keeps its name, place, scale and direction and no display list.
bool place_or_keep_object(const std::string& file_name, float scale, int direction,
                          const CircuitPoint& position)
{
    const bool known_missing = missing_objects.names.count(file_name) > 0;
    if (!known_missing && place_object(file_name, scale, direction, position)) return true;
    missing_objects.names.insert(file_name);
    ++missing_objects.records;
    track.placed_objects.push_front(PlacedObject{file_name, position, scale, direction, NO_LIST});
    return true;
}

}  // namespace

const ObjectCulling* object_culling(int list)
{
    const auto it = culling_of_list.find(list);
    return it == culling_of_list.end() ? nullptr : &it->second;
}

int load_circuit(const std::string& path)
{
    const auto circuit = read_circuit_file(path);
    if (!circuit) return 0;
    missing_objects = MissingObjects{};
    replace_model(*circuit, place_or_keep_object);
    if (missing_objects.records == 1) std::fputs(OBJECT_KEPT_ONE, stdout);
    else if (missing_objects.records > 1) std::printf(OBJECTS_KEPT_MANY, missing_objects.records);
    std::fflush(stdout);
    missing_objects = MissingObjects{};
    return 1;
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
    // Read afresh, as the file may have changed since it was placed before.
    const int list = load_object(file_name, true, true);
    return place_list(file_name, 1.0f, 0, track.cursor, list, compiled_object(list));
}

}  // namespace tracelay
