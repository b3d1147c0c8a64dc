// Loading a circuit file into the track model: its objects placed through the GL half, those
// whose file is not found kept in the model all the same.
#include "tracelay/circuit_io.h"

#include "common/circuit_file.h"
#include "tracelay/gl_services.h"
#include "tracelay/track_model.h"

#include <cstdio>
#include <set>
#include <string>

namespace tracelay {

namespace {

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
    if (!known_missing && gl_services.place_object &&
        gl_services.place_object(file_name, scale, direction, position))
        return true;
    missing_objects.names.insert(file_name);
    ++missing_objects.records;
    track.placed_objects.push_front(PlacedObject{file_name, position, scale, direction, NO_LIST});
    return true;
}

}  // namespace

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

}  // namespace tracelay
