// SGI image files (".rgb"): the decoder and reader of textures, and the fitting of any image to
// the 256 x 256 RGBA layout every texture is defined with.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

constexpr int TEXTURE_SIZE = 256;
constexpr std::size_t TEXTURE_BYTES = std::size_t{TEXTURE_SIZE} * TEXTURE_SIZE * 4;

// Decodes an SGI image held in memory: one byte per channel, verbatim or run-length, 1 to 4
// channels. The result holds width x height RGBA pixels, rows in stored order (the bottom row
// first); grey is expanded to RGBA. `components` receives the image's channel count. On failure
// it returns nothing, leaves the out-arguments unchanged, prints nothing, and says why in
// `reason` (left empty when only the result buffer could not be allocated).
std::unique_ptr<unsigned char[]> decode_rgb_image(std::string_view bytes, int& width, int& height,
                                                  int& components, std::string& reason);

// decode_rgb_image of a file's bytes. A file that cannot be read, or is not a supported image,
// prints its name and the reason on standard error.
std::unique_ptr<unsigned char[]> read_rgb_image(const std::string& file_name, int& width,
                                                int& height, int& components);

// The image as exactly 256 x 256 RGBA pixels: a copy when it is that size already, bilinearly
// rescaled otherwise, so that glTexImage2D never reads past a smaller buffer.
std::unique_ptr<unsigned char[]> fit_texture_256(const unsigned char* rgba, int width, int height);

// read_rgb_image followed by fit_texture_256; nothing when the image cannot be read.
std::unique_ptr<unsigned char[]> read_texture_256(const std::string& file_name);
