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

// Pictures the header says are larger are checked up to there and not decoded: the decoders
// walk the same code for them, only longer (a microsecond a pixel here), and a few bytes of
// run-length coding claim millions. The import's own bound is tested on its own.
constexpr std::int64_t DECODED_PIXELS_MAX = 64 * 64;
// The first sizes a run meets are fitted, each once: where the fitting reads and writes
// depends on the sizes alone, and every fitting makes 65,536 pixels (tens of milliseconds).
constexpr std::size_t FITTED_SIZES_MAX = 100;
std::set<std::pair<int, int>> fitted_sizes;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    int claimed_width = 0, claimed_height = 0;
    if (!ogltool::check_image_header(bytes, claimed_width, claimed_height, why)) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (std::int64_t{claimed_width} * claimed_height > DECODED_PIXELS_MAX) return 0;
    const auto image = ogltool::decode_image_pixels(bytes, why);
    if (!image) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (image->width <= 0 || image->height <= 0) std::abort();
    // A header that says its size says the size decoded.
    if (claimed_width != 0 && (image->width != claimed_width || image->height != claimed_height))
        std::abort();
    // Touch the last byte: the buffer must really hold width x height pixels.
    volatile unsigned char last =
        image->pixels.get()[std::size_t(image->width) * std::size_t(image->height) * 4 - 1];
    (void)last;
    if (fitted_sizes.size() < FITTED_SIZES_MAX &&
        fitted_sizes.insert({image->width, image->height}).second) {
        const auto pixels = ogltool::fit_model_image(*image, why);
        if (pixels ? pixels->size() != std::size_t{256} * 256 * 4 : why.empty()) std::abort();
    }
    return 0;
}
