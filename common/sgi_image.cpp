// The SGI image decoder, its file wrapper, and the fitting of any image to 256 x 256.
#include "common/sgi_image.h"

#include "common/failure_reason.h"
#include "common/file_io.h"
#include "common/messages.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Turns SGI image bytes into RGBA pixels and fits pixels to the texture size. The decoder checks
// the header first, then the extent of the row data, and allocates the result only after that, so
// the row loops need no further test of where a row lies. Each row's channels are unpacked into
// separate buffers and then interleaved. The file reader wraps the decoder and prints failures;
// the texture reader chains it with the fitting.
constexpr std::size_t HEADER_BYTES = 512;
constexpr unsigned SGI_MAGIC = 474;
// No texture comes near this; it bounds what a hostile header can make us allocate (256 MiB).
constexpr std::uint64_t MAX_PIXELS = std::uint64_t{1} << 26;

// `storage` packs two one-byte fields: the high byte is the storage kind, the low byte the bytes
// per channel. 0x0101 is run-length with one byte, 0x0001 verbatim with one byte.
struct SgiHeader {
    std::uint16_t magic, storage, dimension, width, height, channels;
};

std::uint16_t be16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
std::uint32_t be32(const unsigned char* p)
{
    // Each byte is widened to unsigned before its shift; a byte of 0x80 or more shifted by 24 as a
    // plain int would reach the sign bit.
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Decodes one stored run-length row into exactly `width` bytes; false when the row does not
// decode to exactly that many.
bool decode_rle_row(const unsigned char* stored, std::size_t length, unsigned char* out,
                    std::size_t width)
{
    // The low seven bits of a packet byte are the count, the high bit marks literal bytes. With
    // width 5, the stored bytes 03 07 82 01 02 00 give 7 7 7 1 2: three times 07, two literals,
    // end.
    std::size_t in = 0, done = 0;
    while (in < length) {
        const unsigned char k = stored[in++];
        const std::size_t n = k & 0x7F;
        if (n == 0) break;
        // Tested before anything is written. `done` never passes `width`, so the subtraction
        // cannot wrap.
        if (n > width - done) return false;
        if (k & 0x80) {
            if (n > length - in) return false;
            std::memcpy(out + done, stored + in, n);
            in += n;
        } else {
            if (in >= length) return false;
            std::memset(out + done, stored[in++], n);
        }
        done += n;
    }
    // The row may end with a zero packet or with its last stored byte; either way a short row
    // fails here.
    return done == width;
}

// The length a stored row decodes to, or -1 when a packet reaches past the stored row: what a
// row that does not decode to the width does instead.
long long decoded_length(const unsigned char* stored, std::size_t length)
{
    // Walks the packets as decode_rle_row does but writes nothing, so the count may pass the
    // width: 05 09 00 gives 5 even for a row of 4.
    std::size_t in = 0;
    long long done = 0;
    while (in < length) {
        const unsigned char k = stored[in++];
        const std::size_t n = k & 0x7F;
        if (n == 0) break;
        if (k & 0x80) {
            if (n > length - in) return -1;
            in += n;
        } else {
            if (in >= length) return -1;
            ++in;
        }
        done += static_cast<long long>(n);
    }
    return done;
}

}  // namespace

std::unique_ptr<unsigned char[]> decode_rgb_image(std::string_view bytes, int& width, int& height,
                                                  int& components, std::string& reason,
                                                  std::vector<SgiNote>* notes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    const auto note = [notes](SgiFault fault, bool refused, std::uint64_t a = 0,
                              std::uint64_t b = 0, std::uint64_t c = 0, std::uint64_t d = 0,
                              std::uint64_t e = 0) {
        if (notes) notes->push_back({fault, refused, {a, b, c, d, e}});
    };
    const auto reject = [&reason](const char* why) {
        reason = why;
        return nullptr;
    };
    // The six 16-bit fields read below take exactly 12 bytes.
    if (size < 12) {
        note(SgiFault::SHORT_HEADER, true, size);
        return reject("fichier trop court pour un en-t\352te SGI");
    }
    const SgiHeader h{be16(data),     be16(data + 2), be16(data + 4),
                      be16(data + 6), be16(data + 8), be16(data + 10)};
    const bool rle = (h.storage >> 8) == 1;
    if (h.magic != SGI_MAGIC) note(SgiFault::MAGIC, false, h.magic);
    if ((h.storage >> 8) > 1) note(SgiFault::STORAGE_UNKNOWN, false, h.storage >> 8);
    // The header's refusals: the first one says why; a checker is told each of them.
    const char* refusal = nullptr;
    // Without `notes` the first fault ends the decoding; with them the checks go on, and `refusal`
    // keeps the first reason.
    const auto refuse = [&](const char* why) {
        if (!refusal) refusal = why;
        return notes == nullptr;  // true: nothing more to look at
    };
    if ((h.storage & 0xFF) != 1) {
        note(SgiFault::BYTES_PER_CHANNEL, true, h.storage & 0xFF);
        if (refuse("seul un octet par canal est lu")) return reject(refusal);
    }
    // A file too short to hold this field passes here and is stopped by the HEADER_BYTES tests
    // further down.
    if (size >= 108 && be32(data + 104) != 0) {
        note(SgiFault::COLOUR_MAP, true, be32(data + 104));
        if (refuse("image \340 table de couleurs non lue")) return reject(refusal);
    }
    // A zero size ends the checks even for a checker, since the tests below divide by the width
    // and the row count.
    if (h.width == 0 || h.height == 0 || h.channels == 0) {
        note(SgiFault::EMPTY, true, h.width, h.height, h.channels);
        refuse("image vide");
        return reject(refusal);
    }
    const std::size_t w = h.width, rows = h.height, channels = h.channels;
    // The product is taken in 64 bits, as two 16-bit sizes can exceed 32 signed bits.
    if (std::uint64_t{w} * rows > MAX_PIXELS) {
        note(SgiFault::TOO_LARGE, true, w, rows);
        refuse("image trop grande");
        return reject(refusal);
    }
    // Reached with a refusal only when notes are collected; the row data is not looked at then.
    if (refusal) return reject(refusal);
    if (channels > 4) note(SgiFault::EXTRA_CHANNELS, false, channels);
    const std::size_t used = channels >= 4 ? 4 : channels;  // further channels are ignored

    std::vector<std::uint32_t> offsets, lengths;
    if (rle) {
        const std::size_t entries = rows * channels;
        // Each entry takes 8 bytes, 4 for the offset and 4 for the length. 256 rows of 3 channels
        // make 768 entries, so the file needs at least 512 + 6144 bytes.
        if (size < HEADER_BYTES || (size - HEADER_BYTES) / 8 < entries) {
            note(SgiFault::TABLES_CUT, true, entries, size);
            return reject("tables des lignes coup\351es");
        }
        offsets.resize(entries);
        lengths.resize(entries);
        for (std::size_t i = 0; i < entries; ++i) {
            // All the offsets come first, then all the lengths. Entries of ignored channels are
            // checked too, so a bad one refuses the image.
            offsets[i] = be32(data + HEADER_BYTES + 4 * i);
            lengths[i] = be32(data + HEADER_BYTES + 4 * (entries + i));
            // The first test keeps the subtraction in the second from wrapping.
            if (offsets[i] > size || lengths[i] > size - offsets[i]) {
                note(SgiFault::ROW_OUTSIDE, true, i % rows, i / rows, offsets[i], lengths[i], size);
                return reject("ligne compress\351e hors du fichier");
            }
        }
    } else if (size < HEADER_BYTES || (size - HEADER_BYTES) / w / rows < used) {
        // The divisions round down, so a partial channel does not count: 4 x 2 pixels with 3
        // channels need 24 bytes of data, and 23 / 4 / 2 gives 2.
        note(SgiFault::DATA_CUT, true, HEADER_BYTES + w * rows * used, w, rows, used, size);
        return reject("donn\351es de l'image coup\351es");
    }

    // The nothrow form lets a failed allocation return nothing with `reason` still empty, which
    // read_rgb_image relies on.
    std::unique_ptr<unsigned char[]> result(new (std::nothrow) unsigned char[w * rows * 4]);
    std::vector<unsigned char> row_buffers(4 * w);
    if (!result) return nullptr;
    unsigned char* channel_rows[4] = {&row_buffers[0], &row_buffers[w], &row_buffers[2 * w],
                                      &row_buffers[3 * w]};
    for (std::size_t y = 0; y < rows; ++y) {
        for (std::size_t z = 0; z < used; ++z) {
            if (rle) {
                // Channels are stored one after another, each with all its rows: in an image of
                // 256 rows, row 2 of channel 1 is entry 258.
                const std::size_t entry = y + z * rows;
                if (!decode_rle_row(data + offsets[entry], lengths[entry], channel_rows[z], w)) {
                    const long long decoded = decoded_length(data + offsets[entry], lengths[entry]);
                    if (decoded < 0) note(SgiFault::ROW_PACKET_PAST, true, y, z, lengths[entry]);
                    else
                        note(SgiFault::ROW_LENGTH, true, y, z, static_cast<std::uint64_t>(decoded),
                             w);
                    return reject("ligne compress\351e qui ne fait pas la largeur de l'image");
                }
            } else {
                std::memcpy(channel_rows[z], data + HEADER_BYTES + (z * rows + y) * w, w);
            }
        }
        unsigned char* out = result.get() + y * w * 4;
        const unsigned char* c0 = channel_rows[0];
        const unsigned char* c1 = channel_rows[1];
        const unsigned char* c2 = channel_rows[2];
        const unsigned char* c3 = channel_rows[3];
        // One or two channels are grey, copied to red, green and blue; the second channel is
        // alpha. Without an alpha channel the pixel is opaque.
        switch (used) {
        case 4:
            for (std::size_t x = 0; x < w; ++x, out += 4) {
                out[0] = c0[x], out[1] = c1[x], out[2] = c2[x], out[3] = c3[x];
            }
            break;
        case 3:
            for (std::size_t x = 0; x < w; ++x, out += 4) {
                out[0] = c0[x], out[1] = c1[x], out[2] = c2[x], out[3] = 255;
            }
            break;
        case 2:
            for (std::size_t x = 0; x < w; ++x, out += 4) {
                out[0] = out[1] = out[2] = c0[x], out[3] = c1[x];
            }
            break;
        default:
            for (std::size_t x = 0; x < w; ++x, out += 4) {
                out[0] = out[1] = out[2] = c0[x], out[3] = 255;
            }
            break;
        }
    }
    // Set only now, so that a failure leaves the caller's values alone. `components` is the stored
    // count, which may be above 4.
    width = h.width;
    height = h.height;
    components = h.channels;
    return result;
}

std::unique_ptr<unsigned char[]> read_rgb_image(const std::string& file_name, int& width,
                                                int& height, int& components)
{
    std::string reason;
    std::unique_ptr<unsigned char[]> pixels;
    if (const auto bytes = read_whole_file(file_name))
        pixels = decode_rgb_image(*bytes, width, height, components, reason);
    else reason = failure_reason(errno);
    // A result buffer that could not be allocated has no reason and prints nothing.
    if (!pixels && !reason.empty()) print_failure(file_name, reason);
    return pixels;
}

std::unique_ptr<unsigned char[]> fit_texture_256(const unsigned char* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0) return nullptr;
    auto out = std::make_unique<unsigned char[]>(TEXTURE_BYTES);
    if (width == TEXTURE_SIZE && height == TEXTURE_SIZE) {
        std::memcpy(out.get(), rgba, TEXTURE_BYTES);
        return out;
    }
    // Bilinear, sampling at pixel centres, so both enlarging and shrinking keep the picture.
    const auto at = [&](int x, int y, int c) {
        return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    static_cast<std::size_t>(c)];
    };
    for (int ty = 0; ty < TEXTURE_SIZE; ++ty) {
        // Maps the centre of a target row to a source row. From 128 rows, row 1 gives 0.25, so row
        // 0 weighs 0.75 and row 1 weighs 0.25; row 0 gives -0.25, held at 0.
        double fy = (ty + 0.5) * height / TEXTURE_SIZE - 0.5;
        if (fy < 0) fy = 0;
        const int y0 = static_cast<int>(fy);
        // At the last source row there is no next one, so the row is blended with itself instead
        // of reading past the image.
        const int y1 = y0 + 1 < height ? y0 + 1 : y0;
        const double wy = fy - y0;
        for (int tx = 0; tx < TEXTURE_SIZE; ++tx) {
            double fx = (tx + 0.5) * width / TEXTURE_SIZE - 0.5;
            if (fx < 0) fx = 0;
            const int x0 = static_cast<int>(fx);
            const int x1 = x0 + 1 < width ? x0 + 1 : x0;
            const double wx = fx - x0;
            unsigned char* o = out.get() + (static_cast<std::size_t>(ty) * TEXTURE_SIZE + tx) * 4;
            for (int c = 0; c < 4; ++c) {
                const double top = at(x0, y0, c) * (1 - wx) + at(x1, y0, c) * wx;
                const double bottom = at(x0, y1, c) * (1 - wx) + at(x1, y1, c) * wx;
                // The weights add up to 1, so the result stays within a byte; adding 0.5 makes the
                // cast round to nearest.
                o[c] = static_cast<unsigned char>(top * (1 - wy) + bottom * wy + 0.5);
            }
        }
    }
    return out;
}

std::unique_ptr<unsigned char[]> read_texture_256(const std::string& file_name)
{
    int width = 0, height = 0, components = 0;
    auto pixels = read_rgb_image(file_name, width, height, components);
    // An image of the right size is handed on without a second copy, and a failed read passes its
    // null through.
    if (!pixels || (width == TEXTURE_SIZE && height == TEXTURE_SIZE)) return pixels;
    return fit_texture_256(pixels.get(), width, height);
}
