// The model as circuit file records, and its save, without GL.
#include "tracelay/circuit_io.h"

#include "common/circuit_file.h"
#include "tracelay/track_model.h"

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

}  // namespace tracelay
