// The world's pictures as SGI files: the picture turned to stored order, through common.
#include "tools/sgi_writer.h"

#include "common/sgi_writer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace world {

std::string encode_sgi_image(const Image& image, int channels, const std::string& name)
{
    const int width = image.width();
    const int height = image.height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    std::size_t at = 0;
    for (int y = height - 1; y >= 0; --y)  // the picture's row 0 is its top
        for (int x = 0; x < width; ++x) {
            const Rgba8 p = image.at(x, y);
            rgba[at++] = p.r;
            rgba[at++] = p.g;
            rgba[at++] = p.b;
            rgba[at++] = p.a;
        }
    return ::encode_sgi_image(rgba.data(), width, height, channels, name);
}

}  // namespace world
