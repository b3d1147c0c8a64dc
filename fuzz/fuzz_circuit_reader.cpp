// Circuit files of any content read without harm, and what they give writes and reads back;
// the strict walk reads them as the reader does.
#include "common/circuit_check.h"
#include "common/circuit_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CircuitReader reader(std::string(reinterpret_cast<const char*>(data), size));
    Circuit circuit;
    circuit.sections = reader.read_sections();
    if (reader.read_sections() != circuit.sections) std::abort();  // reading twice agrees
    circuit.objects = reader.read_objects();
    // The strict walk (ogltool check, korvex's reload) reads the same sections and objects.
    const CheckedCircuit checked =
        decode_checked_circuit(std::string_view(reinterpret_cast<const char*>(data), size));
    if (checked.circuit.sections != circuit.sections) std::abort();
    if (checked.circuit.objects.size() != circuit.objects.size()) std::abort();
    for (std::size_t i = 0; i < circuit.objects.size(); ++i) {
        const CircuitObject& a = checked.circuit.objects[i];
        const CircuitObject& b = circuit.objects[i];
        const bool same_scale = a.scale == b.scale || (a.scale != a.scale && b.scale != b.scale);
        if (a.file_name != b.file_name || a.position != b.position || !same_scale ||
            a.direction != b.direction)
            std::abort();
    }
    CircuitReader again(format_circuit_file(circuit));
    if (again.read_sections() != circuit.sections) std::abort();
    return 0;
}
