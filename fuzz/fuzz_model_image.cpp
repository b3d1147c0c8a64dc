// Image files of any content as ogltool's import decodes a model's images: the format check on
// the first bytes, the size the header claims, stb_image's decoder and the fitting to
// 256 x 256. Decoded or rejected with a reason, never read or written out of bounds.
#include "ogltool/texture_import.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string why;
    const auto pixels = ogltool::decode_model_image(
        std::string_view(reinterpret_cast<const char*>(data), size), why);
    if (!pixels && why.empty()) std::abort();
    if (pixels && pixels->size() != std::size_t{256} * 256 * 4) std::abort();
    return 0;
}
