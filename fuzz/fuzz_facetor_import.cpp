// Object files of any content import into the editor without harm: every index a polygon
// holds is valid, the tables stay within their sizes, and the point count stays within the
// points the file holds and the repeat limit, however large its "Size:" lines.
#include "facetor/object_io.h"
#include "facetor/object_model.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t FUZZ_REPEAT_LIMIT = 10'000;

std::string output_path;

std::string make_temp_file()
{
    char pattern[] = "/tmp/fuzz_facetor_import-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    close(fd);
    return pattern;
}

// A full texture table of names that open no file: a texture name in the input is a path,
// and one like /dev/stdin would block the run.
void fill_texture_table()
{
    for (int i = 0; i < facetor::MAX_TEXTURES; ++i)
        facetor::object_model.texture_table[static_cast<std::size_t>(i)].name =
            std::string(1, 'a' + i % 26) + std::to_string(i);
    facetor::object_model.texture_count = facetor::MAX_TEXTURES;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    output_path = make_temp_file();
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
    fill_texture_table();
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

    facetor::export_object_file(output_path);
    return 0;
}
