// The model to and from circuit records, without GL: the records a save writes, the model a
// load fills, and the release of the placed objects' lists.
#include "tracelay/circuit_io.h"

#include "common/circuit_file.h"
#include "tracelay/edit_history.h"
#include "tracelay/track_model.h"

#include <vector>

namespace tracelay {

Circuit circuit_from_model()
{
    Circuit circuit;
    circuit.sections = track.track_sections;
    for (const PlacedObject& o : track.placed_objects) {
        circuit.objects.push_back({o.display_list, o.file_name, o.position, o.scale, o.direction});
    }
    return circuit;
}

int save_circuit(const std::string& path)
{
    return write_circuit_file(path, circuit_from_model()) ? 1 : 0;
}

void replace_model(const Circuit& circuit, PlaceObjectFn place)
{
    clear_sections();
    release_objects();
    for (const CircuitSection& s : circuit.sections) append_section(s.left, s.right, s.direction);
    // Each object goes in at the head, so the file's order comes out reversed; saving again
    // writes them the other way round. That is the editor's long-standing round trip,
    // not a slip: each load and save reverses the objects' order.
    for (const CircuitObject& o : circuit.objects)
        place(o.file_name, o.scale, o.direction, o.position);
}

void release_objects()
{
    // The model keeps only the lists' names; without this each reload would leave the old
    // lists behind in the context.
    // A list that a step can bring back stays; the history releases it when it forgets it.
    std::vector<int> lists;
    for (const PlacedObject& o : track.placed_objects)
        if (o.display_list > 0) lists.push_back(o.display_list);
    clear_objects();
    for (const int list : lists)
        if (!display_list_in_use(list) && release_display_list) release_display_list(list);
}

}  // namespace tracelay
