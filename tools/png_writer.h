// PNG files of RGBA pictures, stored without compression: the icons are small, and this keeps
// the tools free of a compression library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace icons {

// The bytes of a PNG file: 8-bit RGBA, `rgba` rows top first, width x height x 4 bytes.
std::string format_png(int width, int height, const std::vector<std::uint8_t>& rgba);

// format_png written to `path`; false when it cannot be written.
bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& rgba);

}  // namespace icons
