// SGI images of any content are decoded or rejected, never read or written out of bounds.
#include "common/sgi_image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {
// Sizes whose fitting has run: where it reads depends on the size alone, and fitting every
// image would take most of the time of a run.
std::set<std::pair<int, int>> fitted_sizes;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int width = 0, height = 0, components = 0;
    std::string reason;
    auto pixels = decode_rgb_image(std::string_view(reinterpret_cast<const char*>(data), size),
                                   width, height, components, reason);
    // Every rejection says why (the decoder allocates at most 256 MiB, which the fuzzer grants).
    if (!pixels && reason.empty()) std::abort();
    // Asked for notes, as ogltool check asks, it decides the same and notes why it refuses.
    int noted_width = 0, noted_height = 0, noted_components = 0;
    std::string noted_reason;
    std::vector<SgiNote> notes;
    const auto noted =
        decode_rgb_image(std::string_view(reinterpret_cast<const char*>(data), size), noted_width,
                         noted_height, noted_components, noted_reason, &notes);
    bool refused = false;
    for (const SgiNote& note : notes) refused |= note.refused;
    if (!noted != !pixels || noted_reason != reason || refused != !pixels) std::abort();
    if (pixels) {
        // Touch the last byte: the buffer must really hold width x height pixels.
        volatile unsigned char last =
            pixels[static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 - 1];
        (void)last;
        if (fitted_sizes.size() < 100'000 && fitted_sizes.insert({width, height}).second) {
            auto fitted = fit_texture_256(pixels.get(), width, height);
            if (!fitted) std::abort();
        }
    }
    return 0;
}
