// Writing SGI image files, run-length encoded, one byte per channel: the textures of the
// sample world.
#pragma once

#include "tools/image.h"

#include <string>
#include <vector>

namespace world {

// The run-length packets of one stored row: a repeat packet (count, byte) for each run of
// three or more equal bytes, literal packets (0x80 | count, bytes...) between them, at most
// 127 bytes a packet, and the end packet 0.
std::vector<std::uint8_t> encode_sgi_row(const std::vector<std::uint8_t>& row);

// The whole file: the 512-byte header (magic 474, run-length, one byte per channel,
// three dimensions), the row offset and length tables, then every row of every channel.
// `channels` is 3 (RGB) or 4 (RGBA); the picture's bottom row is stored first.
std::string encode_sgi_image(const Image& image, int channels, const std::string& name);

}  // namespace world
