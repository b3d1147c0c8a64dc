// The run-length SGI writer: packets of a row, then the header, tables and rows of a file.
#include "common/sgi_writer.h"

#include <algorithm>
#include <cstddef>

namespace {

// Turns RGBA pixels into the bytes of a run-length SGI file, held in one string. encode_sgi_image
// lays down the header and room for two tables, then pulls each channel apart into rows and passes
// them to encode_sgi_row. As a row's packets are appended, their offset and length are written
// back into the tables, so the tables must have their full size before the first row.
constexpr std::size_t HEADER_BYTES = 512;
constexpr std::size_t MAX_PACKET = 127;
constexpr std::size_t MIN_RUN = 3;  // shorter runs cost less as part of a literal packet

// Overwrites two bytes in place, high byte first, without growing the string: out must already
// reach past at + 1.
void put16(std::string& out, std::size_t at, unsigned value)
{
    out[at] = static_cast<char>((value >> 8) & 0xFF);
    out[at + 1] = static_cast<char>(value & 0xFF);
}

void put32(std::string& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// Counts the equal bytes starting at from, which must be inside the row. The cap splits long runs:
// 200 equal bytes come out as 127 and then 73.
std::size_t run_length(const std::vector<std::uint8_t>& row, std::size_t from)
{
    std::size_t n = 1;
    while (from + n < row.size() && row[from + n] == row[from] && n < MAX_PACKET) ++n;
    return n;
}

}  // namespace

// Example: 5 5 5 5 7 8 starts with a run of 4, giving 4 5; the two bytes left form a literal
// packet, 0x82 7 8; the end packet makes it 4 5 0x82 7 8 0.
std::vector<std::uint8_t> encode_sgi_row(const std::vector<std::uint8_t>& row)
{
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < row.size()) {
        const std::size_t run = run_length(row, i);
        if (run >= MIN_RUN) {
            out.push_back(static_cast<std::uint8_t>(run));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        // A literal packet runs up to the next run worth a repeat packet.
        std::size_t end = i;
        while (end < row.size() && end - i < MAX_PACKET && run_length(row, end) < MIN_RUN) ++end;
        // The run at i was too short, so the loop took at least one byte: the count is 1 to 127,
        // fits below the 0x80 flag, and i moves forward.
        out.push_back(static_cast<std::uint8_t>(0x80 | (end - i)));
        out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(i),
                   row.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    // An empty row consists of this byte alone.
    out.push_back(0);
    return out;
}

std::string encode_sgi_image(const std::uint8_t* rgba, int width, int height, int channels,
                             const std::string& name)
{
    const auto columns = static_cast<std::size_t>(width);
    const auto rows_per_plane = static_cast<std::size_t>(height);
    const auto planes = static_cast<std::size_t>(channels);

    std::string out(HEADER_BYTES, '\0');
    put16(out, 0, 474);  // magic
    out[2] = 1;          // run-length
    out[3] = 1;          // one byte per channel
    put16(out, 4, 3);    // dimension: several channels
    put16(out, 6, static_cast<unsigned>(columns));
    put16(out, 8, static_cast<unsigned>(rows_per_plane));
    put16(out, 10, static_cast<unsigned>(planes));
    put32(out, 12, 0);    // pixmin
    put32(out, 16, 255);  // pixmax
    // At most 79 characters, so a zero byte from the initial fill still follows the longest name.
    const std::size_t name_bytes = std::min<std::size_t>(name.size(), 79);
    out.replace(24, name_bytes, name, 0, name_bytes);

    const std::size_t rows = rows_per_plane * planes;
    // Two tables of 4-byte entries, one entry per row of each channel. A 256 x 256 image with 3
    // channels has 768 rows, so its first packets start at 512 + 6144 = 6656.
    const std::size_t tables = HEADER_BYTES + 2 * 4 * rows;
    out.resize(tables, '\0');

    std::vector<std::uint8_t> row(columns);
    for (std::size_t c = 0; c < planes; ++c)
        for (std::size_t y = 0; y < rows_per_plane; ++y) {
            for (std::size_t x = 0; x < columns; ++x) row[x] = rgba[(y * columns + x) * 4 + c];
            const std::vector<std::uint8_t> packets = encode_sgi_row(row);
            // Entries run through all rows of one channel before the next: with 256 rows, row 0 of
            // channel 1 is entry 256.
            const std::size_t entry = y + c * rows_per_plane;
            // The current size is the row's offset only until the packets are appended, so it is
            // stored first.
            put32(out, HEADER_BYTES + 4 * entry, static_cast<std::uint32_t>(out.size()));
            put32(out, HEADER_BYTES + 4 * (rows + entry),
                  static_cast<std::uint32_t>(packets.size()));
            out.append(packets.begin(), packets.end());
        }
    return out;
}
