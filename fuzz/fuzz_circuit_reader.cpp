// Circuit files of any content read without harm, and what they give writes and reads back.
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
    CircuitReader again(format_circuit_file(circuit));
    if (again.read_sections() != circuit.sections) std::abort();
    return 0;
}
