// Writing SGI image files (".rgb"), run-length encoded, one byte per channel: the format the
// suite's reader takes (sgi_image.h), for the world's textures and for imported ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The run-length packets of one stored row: a repeat packet (count, byte) for each run of
// three or more equal bytes, literal packets (0x80 | count, bytes...) between them, at most
// 127 bytes a packet, and the end packet 0.
std::vector<std::uint8_t> encode_sgi_row(const std::vector<std::uint8_t>& row);

// The whole file: the 512-byte header (magic 474, run-length, one byte per channel, three
// dimensions, `name` in the name field), the row offset and length tables, then every row of
// every channel. `rgba` holds width x height RGBA pixels in stored order, the bottom row first,
// as read_rgb_image returns them; `channels` is 3 (RGB, alpha dropped) or 4 (RGBA).
std::string encode_sgi_image(const std::uint8_t* rgba, int width, int height, int channels,
                             const std::string& name);
