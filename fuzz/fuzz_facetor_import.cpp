// Object files of any content import into the editor without harm: every index a polygon
// holds is valid, the tables stay within their sizes, and the point count stays within the
// points the file holds and the repeat limit, however large its "Size:" lines.
#include "facetor/object_io.h"
#include "facetor/object_model.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t FUZZ_REPEAT_LIMIT = 1000;

// A full texture table of names that open no file: a texture name in the input is a path, and
// one like /dev/stdin would block the run. The names are made once.
std::array<std::string, facetor::MAX_TEXTURES> texture_names;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    for (std::size_t i = 0; i < texture_names.size(); ++i)
        texture_names[i] = std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i);
    // Millions of repeated points per input would slow the search to a crawl; the bound is
    // what is checked, not its size.
    facetor::import_settings.import_repeat_limit = FUZZ_REPEAT_LIMIT;
    // The import's messages would drown the fuzzer's own.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    facetor::object_model = facetor::ObjectModel{};
    for (std::size_t i = 0; i < texture_names.size(); ++i)
        facetor::object_model.texture_table[i].name = texture_names[i];
    facetor::object_model.texture_count = facetor::MAX_TEXTURES;
    facetor::import_object_text(std::string(reinterpret_cast<const char*>(data), size));

    if (facetor::object_model.colour_count > facetor::MAX_COLOURS) std::abort();
    std::size_t points = 0;
    for (const facetor::Polygon& polygon : facetor::object_model.polygon_list) {
        if (polygon.colour < 0 || polygon.colour >= facetor::object_model.colour_count)
            std::abort();
        if (polygon.texture < -1 || polygon.texture >= facetor::object_model.texture_count)
            std::abort();
        if (polygon.colour_only && !polygon.points.empty()) std::abort();
        points += polygon.points.size();
    }
    if (points > size / 3 + 2 + FUZZ_REPEAT_LIMIT) std::abort();

    // The bytes an export writes, kept in memory: the disk is not what is searched here.
    facetor::format_edited_object();
    return 0;
}
