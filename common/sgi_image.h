// SGI image files (".rgb"): the decoder and reader of textures, and the fitting of any image to
// the 256 x 256 RGBA layout every texture is defined with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

constexpr int TEXTURE_SIZE = 256;
constexpr std::size_t TEXTURE_BYTES = std::size_t{TEXTURE_SIZE} * TEXTURE_SIZE * 4;

// What the decoder notes of an image it is asked to, for a checker: each fault that makes it
// refuse the image and each oddity it reads past. `values` hold, in this order:
enum class SgiFault {
    // Refusals.
    SHORT_HEADER,       // file size
    BYTES_PER_CHANNEL,  // bytes per channel
    COLOUR_MAP,         // colour map type
    EMPTY,              // width, height, channels
    TOO_LARGE,          // width, height
    TABLES_CUT,         // table entries, file size
    ROW_OUTSIDE,        // row, channel, row offset, row length, file size
    ROW_PACKET_PAST,    // row, channel, row length: a packet reaches past the stored row
    ROW_LENGTH,         // row, channel, bytes the row decodes to, width
    DATA_CUT,           // bytes needed, width, height, channels read, file size
    // Read past.
    MAGIC,            // the magic number, other than 474
    STORAGE_UNKNOWN,  // the storage byte, beyond 1: read as verbatim
    EXTRA_CHANNELS,   // channels, beyond 4: the further ones are ignored
};

struct SgiNote {
    SgiFault fault;
    bool refused;  // the image is not read
    std::uint64_t values[5] = {};
};

// Decodes an SGI image held in memory: one byte per channel, verbatim or run-length, 1 to 4
// channels. The result holds width x height RGBA pixels, rows in stored order (the bottom row
// first); grey is expanded to RGBA. `components` receives the image's channel count. On failure
// it returns nothing, leaves the out-arguments unchanged, prints nothing, and says why in
// `reason` (left empty when only the result buffer could not be allocated). With `notes`, every
// fault of the header is noted, not only the first, in the order the decoder meets them.
std::unique_ptr<unsigned char[]> decode_rgb_image(std::string_view bytes, int& width, int& height,
                                                  int& components, std::string& reason,
                                                  std::vector<SgiNote>* notes = nullptr);

// decode_rgb_image of a file's bytes. A file that cannot be read, or is not a supported image,
// prints its name and the reason on standard error.
std::unique_ptr<unsigned char[]> read_rgb_image(const std::string& file_name, int& width,
                                                int& height, int& components);

// The image as exactly 256 x 256 RGBA pixels: a copy when it is that size already, bilinearly
// rescaled otherwise, so that glTexImage2D never reads past a smaller buffer.
std::unique_ptr<unsigned char[]> fit_texture_256(const unsigned char* rgba, int width, int height);

// read_rgb_image followed by fit_texture_256; nothing when the image cannot be read.
std::unique_ptr<unsigned char[]> read_texture_256(const std::string& file_name);
