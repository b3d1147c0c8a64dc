// The world's textures as SGI files: whole files read back by the suite's reader and by an
// independent decoder, the picture's top row stored last.
#include "common/file_io.h"
#include "common/sgi_image.h"
#include "tools/sgi_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using world::Image;
using world::Rgba8;

// A picture with runs, noise and a distinct top row, so that row order shows.
Image sample(int width, int height, bool with_alpha)
{
    // The fixed seed makes equal arguments give equal pictures, so a failure can be repeated.
    Image image(width, height, Rgba8{10, 20, 30, 255});
    unsigned state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Blocks 9 wide and 5 high keep the background one time in three: x 0 to 8 in rows 0
            // to 4 give 0 and are skipped, while x 9 to 17 there give 1 and get noise.
            if ((x / 9 + y / 5) % 3 == 0) continue;  // runs of the background
            state = state * 1103515245u + 12345u;
            const auto v = static_cast<std::uint8_t>(state >> 16);
            image.set(x, y,
                      Rgba8{v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(x),
                            with_alpha ? v : std::uint8_t{255}});
        }
    // Drawn last, so that it covers whatever the loop put in row 0.
    image.fill_rect(0, 0, width, 1,
                    Rgba8{250, 0, 0, with_alpha ? std::uint8_t{128} : std::uint8_t{255}});
    return image;
}

// Returns the path of a new file holding the bytes; the caller must remove it. It aborts on
// failure because googletest's fatal assertions work only in functions returning void.
std::string temp_file(const std::string& bytes)
{
    char name[] = "/tmp/world-sgi-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    if (!write_file_atomically(name, bytes)) std::abort();
    return name;
}

struct PictureCase {
    int width, height, channels;
};
// No size but the first two is square, so swapped width and height would show. 300 does not fit in
// one byte and is longer than one packet can hold.
constexpr PictureCase PICTURES[] = {{256, 256, 3}, {256, 256, 4}, {300, 7, 3}, {5, 130, 4}};

TEST(SgiWriter, HeaderDescribesARunLengthImage)
{
    const std::string file = world::encode_sgi_image(sample(300, 7, false), 3, "Textures/x.rgb");
    // Must come first and be fatal: the checks below index into the header.
    ASSERT_GE(file.size(), 512u);
    // Numbers are stored high byte first. The casts matter where char is signed: 474 is 1 * 256 +
    // 218, and 218 would otherwise be read as negative.
    auto u16 = [&](std::size_t at) {
        return (static_cast<unsigned char>(file[at]) << 8) |
               static_cast<unsigned char>(file[at + 1]);
    };
    EXPECT_EQ(u16(0), 474);  // magic
    EXPECT_EQ(file[2], 1);   // run-length
    EXPECT_EQ(file[3], 1);   // one byte per channel
    EXPECT_EQ(u16(6), 300);  // width
    EXPECT_EQ(u16(8), 7);    // height
    EXPECT_EQ(u16(10), 3);   // channels
    EXPECT_EQ(file.substr(24, 14), "Textures/x.rgb");
}

TEST(SgiWriter, SuiteReaderGivesThePictureBackBottomRowFirst)
{
    for (const PictureCase& c : PICTURES) {
        const Image image = sample(c.width, c.height, c.channels == 4);
        int w = 0, h = 0, components = 0;
        std::string reason;
        const auto pixels = decode_rgb_image(world::encode_sgi_image(image, c.channels, "t"), w, h,
                                             components, reason);
        ASSERT_TRUE(pixels) << c.width << "x" << c.height << ": " << reason;
        // The sizes are fatal checks because the loop below uses them to index both the pixels and
        // the picture.
        ASSERT_EQ(w, c.width);
        ASSERT_EQ(h, c.height);
        EXPECT_EQ(components, c.channels);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Stored row 0 is the bottom of the picture: with 7 rows, y = 0 compares with row
                // 6 and y = 6 with row 0.
                const Rgba8 want = image.at(x, h - 1 - y);
                const unsigned char* got = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
                const std::uint8_t alpha = c.channels == 4 ? want.a : 255;
                if (got[0] != want.r || got[1] != want.g || got[2] != want.b || got[3] != alpha)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.width << "x" << c.height << "x" << c.channels;
    }
}

// Pillow's own SGI decoder, a peer that shares nothing with the suite: it writes the pixels
// it decodes, top row first, as raw RGBA.
TEST(SgiWriter, PillowDecodesTheSamePixels)
{
    if (std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0)
        GTEST_SKIP() << "Pillow is not installed";
    for (const PictureCase& c : PICTURES) {
        const Image image = sample(c.width, c.height, c.channels == 4);
        const std::string path = temp_file(world::encode_sgi_image(image, c.channels, "t"));
        const std::string raw = path + ".raw";
        // convert('RGBA') gives four bytes a pixel for three-channel files too, with alpha 255, so
        // one comparison serves both kinds.
        const std::string command =
            "/usr/bin/python3 -c \"import sys; from PIL import Image; "
            "open(sys.argv[2], 'wb').write(Image.open(sys.argv[1]).convert('RGBA').tobytes())\" " +
            path + " " + raw;
        ASSERT_EQ(std::system(command.c_str()), 0);
        const std::string bytes = read_whole_file(raw).value_or("");
        // Both files go before the size check, which may end the test.
        std::remove(path.c_str());
        std::remove(raw.c_str());
        // An unreadable raw file arrives here as an empty string and stops before the loop indexes
        // it.
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(c.width) * c.height * 4);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // No row flip here, because Pillow has already put the top row first.
                const Rgba8 want = image.at(x, y);
                // Read as unsigned, since a byte such as 250 would be -6 in a signed char and
                // never match.
                const auto* got = reinterpret_cast<const unsigned char*>(
                    &bytes[(static_cast<std::size_t>(y) * c.width + x) * 4]);
                const std::uint8_t alpha = c.channels == 4 ? want.a : 255;
                if (got[0] != want.r || got[1] != want.g || got[2] != want.b || got[3] != alpha)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.width << "x" << c.height << "x" << c.channels;
    }
}

}  // namespace
