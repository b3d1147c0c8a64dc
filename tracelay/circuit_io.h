// Moving the circuit editor's model to and from circuit files, and placing object files in
// the circuit through the object loader. The records, the save, the model's
// replacement and the objects' release are in circuit_model.cpp (no GL), the load and the
// placements in circuit_io.cpp.
#pragma once

#include "common/view_culling.h"

struct CompiledObject;

#include "common/circuit_file.h"
#include "tracelay/track_model.h"

#include <string>

namespace tracelay {

// The model as circuit file records: sections in chain order, objects newest first, each
// numbered with its display list.
Circuit circuit_from_model();

// 1 when the file was written; 0 when it could not be, and then a file already at `path` is
// kept as it was.
int save_circuit(const std::string& path);
using PlaceObjectFn = bool (*)(const std::string& file_name, float scale, int direction,
                               const CircuitPoint& position);

// Empties the model (ending any selection), then fills it from `circuit`: its sections in
// order, and each object through `place`.
void replace_model(const Circuit& circuit, PlaceObjectFn place);

// 1 when the file was read into the model (replacing it); 0 when it cannot be opened, and
// then the model is unchanged. The drawing state and the view are never touched. An object
// whose file is not found keeps its place in the list with NO_LIST, so that it is drawn as
// nothing and saved again; each such file is tried once, and one line tells how many objects.
int load_circuit(const std::string& path);

// Loads the object file into a new display list and links the object in at the head of
// placed_objects; false (nothing added) when the file cannot be opened. Needs a context.
bool place_object(const std::string& file_name, float scale, int direction,
                  const CircuitPoint& position);
// An object at the cursor, as modelled, unturned.
bool import_object(const std::string& file_name);

// What the frame needs to leave a placed object out when it cannot be seen: its bounding
// sphere, and whether its list draws the same whatever was drawn before it; and the compiled
// object its list calls, for drawing in a row (common/compiled_objects.h). Known for the
// lists place_object and import_object made; nothing for any other.
struct ObjectCulling {
    BoundingSphere bounds;
    bool cullable = false;
    const CompiledObject* object = nullptr;
};
const ObjectCulling* object_culling(int display_list);

// Deletes the display lists of the placed objects (through release_display_list), then
// clear_objects().
void release_objects();

}  // namespace tracelay
