// PNG writing: the chunks, their CRC, and a zlib stream of stored deflate blocks.
#include "tools/png_writer.h"

#include "common/file_io.h"

#include <array>

namespace icons {

namespace {

// Each entry is the CRC remainder of one byte value, worked out low bit first over eight shifts.
// For n = 128, seven shifts bring c to 1 and the eighth gives 0xEDB88320.
std::array<std::uint32_t, 256> crc_table()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

std::uint32_t crc32(const std::string& bytes)
{
    static const std::array<std::uint32_t, 256> table = crc_table();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) c = table[(c ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const std::string& bytes)
{
    std::uint32_t a = 1, b = 0;
    for (const char ch : bytes) {
        // The cast keeps bytes from 128 up positive where char is signed. Reducing at every byte
        // holds both sums under 65521, so they pack into two 16-bit halves: the single byte 97
        // gives a = b = 98, hence 0x00620062.
        a = (a + static_cast<std::uint8_t>(ch)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void put_u32(std::string& out, std::uint32_t v)
{
    // Most significant byte first, as PNG fields and the zlib trailer both require.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void put_chunk(std::string& out, const char* type, const std::string& data)
{
    // The length counts the data alone, while the CRC below covers the type as well; an empty
    // chunk therefore still has a CRC to write.
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    put_u32(out, crc32(body));
}

// zlib header, stored blocks of at most 65535 bytes, the Adler-32 of the raw bytes.
std::string stored_zlib(const std::string& raw)
{
    constexpr std::size_t BLOCK_MAX = 65535;
    std::string out = "\x78\x01";
    std::size_t pos = 0;
    // Testing at the end gives empty input its one final block, which a deflate stream must have.
    // 70000 bytes become a block of 65535 with flag 0, then one of 4465 with flag 1.
    do {
        const std::size_t n = std::min(BLOCK_MAX, raw.size() - pos);
        const bool last = pos + n == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        const auto len = static_cast<std::uint16_t>(n);
        const auto nlen = static_cast<std::uint16_t>(~len);
        // The block length and its complement go low byte first, unlike the checksum that ends the
        // stream.
        out += static_cast<char>(len & 0xFF);
        out += static_cast<char>(len >> 8);
        out += static_cast<char>(nlen & 0xFF);
        out += static_cast<char>(nlen >> 8);
        out.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    put_u32(out, adler32(raw));
    return out;
}

}  // namespace

std::string format_png(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    std::string header;
    put_u32(header, static_cast<std::uint32_t>(width));
    put_u32(header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, at the first of which a plain literal would end.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace

    const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
    std::string raw;
    // One extra byte per row holds the filter type.
    raw.reserve((row_bytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // filter: none
        const auto* row = rgba.data() + row_bytes * static_cast<std::size_t>(y);
        raw.append(reinterpret_cast<const char*>(row), row_bytes);
    }

    std::string png = "\211PNG\r\n\x1A\n";
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", stored_zlib(raw));
    put_chunk(png, "IEND", "");
    return png;
}

bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& rgba)
{
    return write_file_atomically(path, format_png(width, height, rgba));
}

}  // namespace icons
