// Image files of any content as ogltool's import decodes a model's images: the format check on
// the first bytes, the size the header claims, stb_image's decoder, then the fitting to
// 256 x 256. Decoded or rejected with a reason, never read or written out of bounds.
#include "ogltool/texture_import.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace {
// Sizes whose fitting has run: where it reads and writes depends on the size alone, and
// fitting every image (about a millisecond) would take most of the time of a run.
std::set<std::pair<int, int>> fitted_sizes;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string why;
    const auto image = ogltool::decode_image_pixels(
        std::string_view(reinterpret_cast<const char*>(data), size), why);
    if (!image) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (image->width <= 0 || image->height <= 0) std::abort();
    // Touch the last byte: the buffer must really hold width x height pixels.
    volatile unsigned char last =
        image->pixels.get()[std::size_t(image->width) * std::size_t(image->height) * 4 - 1];
    (void)last;
    if (fitted_sizes.size() < 100'000 &&
        fitted_sizes.insert({image->width, image->height}).second) {
        const auto pixels = ogltool::fit_model_image(*image, why);
        if (pixels ? pixels->size() != std::size_t{256} * 256 * 4 : why.empty()) std::abort();
    }
    return 0;
}
