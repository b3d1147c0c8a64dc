// SGI image files (".rgb"): the reader of textures, and the fitting of any image to the
// 256 x 256 RGBA layout every texture is defined with.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

constexpr int TEXTURE_SIZE = 256;
constexpr std::size_t TEXTURE_BYTES = std::size_t{TEXTURE_SIZE} * TEXTURE_SIZE * 4;

// Reads an SGI image, one byte per channel, verbatim or run-length, 1 to 4 channels. The
// result holds width x height RGBA pixels, rows in file order (the bottom row first); grey is
// expanded to RGBA. `components` receives the file's channel count. Any failure returns
// nothing and leaves the out-arguments unchanged. A file that cannot be read or is not a
// supported image prints its name and the reason on standard error; a result buffer that
// cannot be allocated prints nothing.
std::unique_ptr<unsigned char[]> read_rgb_image(const std::string& file_name, int& width,
                                                int& height, int& components);

// The image as exactly 256 x 256 RGBA pixels: a copy when it is that size already, bilinearly
// rescaled otherwise, so that glTexImage2D never reads past a smaller buffer.
std::unique_ptr<unsigned char[]> fit_texture_256(const unsigned char* rgba, int width, int height);

// read_rgb_image followed by fit_texture_256; nothing when the image cannot be read.
std::unique_ptr<unsigned char[]> read_texture_256(const std::string& file_name);
