// SGI files of any content are decoded or rejected, never read or written out of bounds.
#include "common/sgi_image.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/fuzz-sgi-" + std::to_string(getpid()) + ".rgb";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    int width = 0, height = 0, components = 0;
    auto pixels = read_rgb_image(path, width, height, components);
    if (pixels) {
        // Touch the last byte: the buffer must really hold width x height pixels.
        volatile unsigned char last =
            pixels[static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 - 1];
        (void)last;
        auto fitted = fit_texture_256(pixels.get(), width, height);
        if (!fitted) std::abort();
    }
    return 0;
}
