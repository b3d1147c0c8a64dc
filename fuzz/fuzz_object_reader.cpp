// Object files of any content go through the reading procedure without harm.
#include "common/object_file.h"

#include <cstddef>
#include <cstdint>

namespace {
class Sink : public ObjectBlockVisitor {
public:
    long points = 0;
    void point(int, int, int) override { ++points; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TextScanner scanner(std::string(reinterpret_cast<const char*>(data), size));
    Sink sink;
    read_object_blocks(scanner, sink);
    return 0;
}
