// common's SGI writer: its run-length packets, and whole files read back by the suite's reader.
#include "common/file_io.h"
#include "common/sgi_image.h"
#include "common/sgi_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes repeat(std::uint8_t value, std::size_t n) { return Bytes(n, value); }

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct RowCase {
    const char* name;
    Bytes row;
    Bytes packets;
};

// In a packet's first byte the low seven bits are a count. With the high bit set, that many
// literal bytes follow; with it clear, the one byte after it is repeated that many times. A count
// of zero ends the row. So 1 2 9 9 9 9 3 becomes 0x82 1 2, then 4 9, then 0x81 3, then 0.
TEST(SgiWriter, RowPackets)
{
    const RowCase cases[] = {
        {"empty row: the end packet only", {}, {0}},
        {"one run", repeat(7, 5), {5, 7, 0}},
        {"a pair stays literal", {1, 1, 2}, {0x83, 1, 1, 2, 0}},
        {"literal then run then literal", {1, 2, 9, 9, 9, 9, 3}, {0x82, 1, 2, 4, 9, 0x81, 3, 0}},
        {"runs split at 127", repeat(4, 300), {127, 4, 127, 4, 46, 4, 0}},
        {"literals split at 127",
         [] {
             Bytes b;
             // Alternating values never form a run, so all 130 bytes must go out as literals.
             for (int i = 0; i < 130; ++i) b.push_back(static_cast<std::uint8_t>(i % 2));
             return b;
         }(),
         [] {
             // 0xFF is 0x80 plus 127, the largest count seven bits hold; the remaining 3 bytes
             // need a second packet, 0x83.
             Bytes p{0xFF};
             for (int i = 0; i < 127; ++i) p.push_back(static_cast<std::uint8_t>(i % 2));
             p.push_back(0x83);
             for (int i = 127; i < 130; ++i) p.push_back(static_cast<std::uint8_t>(i % 2));
             p.push_back(0);
             return p;
         }()},
        {"run of three ends the row", concat({{5}, repeat(6, 3)}), {0x81, 5, 3, 6, 0}},
    };
    for (const RowCase& c : cases) EXPECT_EQ(encode_sgi_row(c.row), c.packets) << c.name;
}

// The pixels given are the pixels read back, in the same stored order; three channels drop
// the alpha the buffer holds.
TEST(SgiWriter, ReaderGivesTheStoredRowsBack)
{
    struct Case {
        int width, height, channels;
    };
    for (const Case c : {Case{256, 256, 4}, Case{256, 256, 3}, Case{3, 200, 4}}) {
        // The buffer has four bytes a pixel even when only three channels are written.
        Bytes rgba(static_cast<std::size_t>(c.width) * c.height * 4);
        unsigned state = 99;
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            state = state * 1103515245u + 12345u;
            // Blocks of 64 bytes, 16 pixels, alternate between noise and the constant 40, so both
            // literals and runs are exercised.
            rgba[i] = (i / 64) % 2 ? std::uint8_t{40} : static_cast<std::uint8_t>(state >> 16);
        }
        // mkstemp fills in the X's in place, so this must be a writable array.
        char name[] = "/tmp/common-sgi-XXXXXX";
        const int fd = mkstemp(name);
        ASSERT_GE(fd, 0);
        close(fd);
        ASSERT_TRUE(write_file_atomically(
            name, encode_sgi_image(rgba.data(), c.width, c.height, c.channels, "x")));
        int w = 0, h = 0, components = 0;
        const auto pixels = read_rgb_image(name, w, h, components);
        // Removed before the check below, which would leave the test early on a failed read.
        std::remove(name);
        ASSERT_TRUE(pixels);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(components, c.channels);
        int wrong = 0;
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            const std::uint8_t want = (i % 4 == 3 && c.channels == 3) ? 255 : rgba[i];
            if (pixels[i] != want) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.width << "x" << c.height << "x" << c.channels;
    }
}

}  // namespace
