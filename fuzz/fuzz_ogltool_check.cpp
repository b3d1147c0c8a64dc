// Any bytes go through ogltool's checks of object, circuit and SGI files without harm, and
// the check of an object file reads its points as the loader does. The first byte picks the
// format.
#include "common/object_file.h"
#include "ogltool/check_circuit.h"
#include "ogltool/check_object.h"
#include "ogltool/check_sgi.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
class PointCounter : public ObjectBlockVisitor {
public:
    std::vector<int> counts;
    void points_begin(int) override { counts.push_back(0); }
    void point(int, int, int) override { ++counts.back(); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    ogltool::CheckContext context;
    switch (data[0] % 3) {
    case 0: {
        std::vector<int> checked;
        ogltool::check_object_text(text, "fuzz.ogl", context, &checked);
        TextScanner scanner(text);
        PointCounter loader;
        read_object_blocks(scanner, loader);
        if (checked != loader.counts) std::abort();  // the two walks parted
        break;
    }
    case 1: ogltool::check_circuit_text(text, "fuzz.cir", context); break;
    default: ogltool::check_sgi_bytes(text, "fuzz.rgb"); break;
    }
    return 0;
}
