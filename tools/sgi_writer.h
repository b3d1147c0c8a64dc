// The world's textures as SGI files, through common's run-length writer.
#pragma once

#include "tools/image.h"

#include <string>

namespace world {

// `image` stored bottom row first, so a texture reads upright on a polygon whose first point
// is its bottom-left. `channels` is 3 (RGB) or 4 (RGBA).
std::string encode_sgi_image(const Image& image, int channels, const std::string& name);

}  // namespace world
