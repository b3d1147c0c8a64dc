// Circuit files as the circuit editor loads them: the model filled from any bytes, then
// drawn, edited and saved. A saved circuit must read back as the same model.
#include "common/circuit_file.h"
#include "tracelay/circuit_io.h"
#include "tracelay/track_model.h"
#include "tracelay/track_view.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// Placing without a GL context: the object loader is exercised by its own target.
bool place_without_gl(const std::string& file_name, float scale, int direction,
                      const CircuitPoint& position)
{
    tracelay::track.placed_objects.push_front(
        tracelay::PlacedObject{file_name, position, scale, direction, 1});
    return true;
}

void check(bool condition)
{
    if (!condition) std::abort();
}

Circuit read_circuit_text(std::string text)
{
    CircuitReader reader(std::move(text));
    Circuit circuit;
    circuit.sections = reader.read_sections();
    circuit.objects = reader.read_objects();
    return circuit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tracelay;
    track = TrackModel{};
    const Circuit circuit =
        read_circuit_text(std::string(reinterpret_cast<const char*>(data), size));
    replace_model(circuit, place_without_gl);

    for (const CircuitSection& s : track.track_sections) {
        const BorderEdge e = border_edge(s);
        for (float v : {e.left[0], e.left[1], e.left[2], e.right[0], e.right[1], e.right[2]})
            check(std::isfinite(v));
    }

    // Saved and read back, the model is the same, the objects in reverse order.
    const Circuit saved = circuit_from_model();
    const Circuit reread = read_circuit_text(format_circuit_file(saved));
    check(reread.sections == saved.sections);
    check(reread.objects.size() == saved.objects.size());
    for (std::size_t i = 0; i < saved.objects.size(); ++i) {
        const CircuitObject& a = saved.objects[i];
        const CircuitObject& b = reread.objects[i];
        check(a.file_name == b.file_name && a.position == b.position && a.direction == b.direction);
        // "%f" keeps six decimals: small scales are rounded on the way.
        check(std::fabs(a.scale - b.scale) <= 5e-7f + std::fabs(a.scale) * 1e-6f ||
              !std::isfinite(a.scale));
    }

    close_track();
    CircuitPoint cursor_copy = track.cursor;
    int heading_copy = track.heading;
    while (!track.track_sections.empty()) remove_last_section(cursor_copy, heading_copy);
    track = TrackModel{};
    return 0;
}
