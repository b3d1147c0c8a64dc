// The icons: the PNG writer read back by Pillow, the software drawing on small scenes whose
// picture is known, and the three icons drawn from the checked-in world.
#include "common/file_io.h"
#include "common/sgi_image.h"
#include "tests/data/world_support.h"
#include "tools/icon_scenes.h"
#include "tools/png_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <unistd.h>

namespace {

using icons::IconPolygon;
using icons::Vec3;

// The process id keeps test processes running side by side apart. Within one process the same
// suffix gives the same path again.
std::string temp_path(const std::string& suffix)
{
    return testing::TempDir() + "icons_" + std::to_string(getpid()) + suffix;
}

struct Pixel {
    int r, g, b, a;
};

// Rows are size pixels wide with four bytes a pixel: at size 50, pixel (25, 25) starts at byte (25
// * 50 + 25) * 4 = 5100. Nothing checks the range, so x and y must lie inside the picture.
Pixel pixel(const std::vector<std::uint8_t>& rgba, int size, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// The side is twice half, centred on the z axis. The corners run counter-clockwise seen from
// positive z, and the square has no texture.
IconPolygon square(double half, double z, std::array<float, 4> colour)
{
    return {{{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}}, colour, {}};
}

// Sizes across the 65535-byte limit of a stored deflate block, so several blocks are written.
TEST(PngWriter, PillowReadsBackEveryPixel)
{
    // 200 by 90 is 72000 bytes of pixels, too many for one stored block; the other two sizes fit
    // in one.
    for (const auto& [width, height] : {std::pair{3, 2}, std::pair{1, 1}, std::pair{200, 90}}) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < width * height * 4; ++i)
            rgba.push_back(static_cast<std::uint8_t>((i * 37 + i / 7) & 0xFF));
        const std::string png = temp_path(".png"), raw = temp_path(".raw");
        ASSERT_TRUE(icons::write_png(png, width, height, rgba));
        // A failed assert makes Python exit with a non-zero status, which the check on std::system
        // turns into a test failure.
        const std::string command = "/usr/bin/python3 -c \"import sys; from PIL import Image; "
                                    "im = Image.open(sys.argv[1]); "
                                    "assert im.mode == 'RGBA', im.mode; assert im.size == (" +
                                    std::to_string(width) + ", " + std::to_string(height) +
                                    "), im.size; "
                                    "open(sys.argv[2], 'wb').write(im.tobytes())\" " +
                                    png + " " + raw;
        ASSERT_EQ(std::system(command.c_str()), 0) << width << "x" << height;
        // A raw file that cannot be read becomes an empty string, which never equals the pixels.
        const std::string bytes = read_whole_file(raw).value_or("");
        std::remove(png.c_str());
        std::remove(raw.c_str());
        EXPECT_EQ(bytes, std::string(rgba.begin(), rgba.end())) << width << "x" << height;
    }
}

TEST(IconRender, ASquareFacingTheEyeFillsThePictureInsideTheMargin)
{
    constexpr int SIZE = 50;
    const auto rgba = icons::render_icon({square(10, 0, {1, 0, 0, 1})}, {}, SIZE);
    const Pixel centre = pixel(rgba, SIZE, SIZE / 2, SIZE / 2);
    EXPECT_EQ(centre.a, 255);
    EXPECT_GT(centre.r, 150);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(pixel(rgba, SIZE, 0, 0).a, 0);
    EXPECT_EQ(pixel(rgba, SIZE, SIZE - 1, SIZE - 1).a, 0);
    // 6 % margin: 3 pixels on each side are empty, the 4th row and column are drawn.
    EXPECT_EQ(pixel(rgba, SIZE, SIZE / 2, 2).a, 0);
    EXPECT_EQ(pixel(rgba, SIZE, SIZE / 2, 4).a, 255);
    EXPECT_EQ(pixel(rgba, SIZE, 4, SIZE / 2).a, 255);
}

TEST(IconRender, NearerPolygonsHideFartherOnesWhateverTheOrder)
{
    constexpr int SIZE = 40;
    const IconPolygon far_red = square(10, -5, {1, 0, 0, 1});
    // The larger z is nearer the eye in the default view. This square is also the smaller one, so
    // red must still show around it.
    const IconPolygon near_blue = square(4, 5, {0, 0, 1, 1});
    // Both orders must give the same picture; painting in list order would fail one of them.
    for (const auto& scene : {std::vector{far_red, near_blue}, std::vector{near_blue, far_red}}) {
        const auto rgba = icons::render_icon(scene, {}, SIZE);
        const Pixel centre = pixel(rgba, SIZE, SIZE / 2, SIZE / 2);
        EXPECT_GT(centre.b, 150);
        EXPECT_EQ(centre.r, 0);
        // This point is inside the red square but outside the blue one.
        EXPECT_GT(pixel(rgba, SIZE, 6, 6).r, 150);
    }
    // Seen from behind (half a turn about the vertical), the red square is the nearer one.
    const auto back = icons::render_icon({far_red, near_blue}, {180, 0}, SIZE);
    // Half a turn swaps the signs of z: red goes from -5 to 5 and blue from 5 to -5.
    EXPECT_GT(pixel(back, SIZE, SIZE / 2, SIZE / 2).r, 150);
}

TEST(IconRender, TexturesAreLaidOnByTheirCoordinatesInDecalMode)
{
    // Left half opaque green, right half fully transparent: the lit colour shows there.
    auto texture = std::make_shared<std::vector<std::uint8_t>>(TEXTURE_BYTES, 0);
    for (int t = 0; t < TEXTURE_SIZE; ++t)
        for (int s = 0; s < TEXTURE_SIZE / 2; ++s) {
            auto* p = &(*texture)[(static_cast<std::size_t>(t) * TEXTURE_SIZE + s) * 4];
            // Red and blue stay 0 from the fill, as does the alpha of the right half, which this
            // loop never reaches.
            p[1] = 255, p[3] = 255;
        }
    // A white base shades to equal red and green, so the right half can be told from the green
    // texture.
    IconPolygon quad = square(10, 0, {1, 1, 1, 1});
    quad.texture = texture;
    constexpr int SIZE = 40;
    const auto rgba = icons::render_icon({quad}, {}, SIZE);
    const Pixel left = pixel(rgba, SIZE, 10, SIZE / 2), right = pixel(rgba, SIZE, 30, SIZE / 2);
    // Exactly 255: where the texture is opaque it replaces the lit colour and is not darkened by
    // it.
    EXPECT_EQ(left.g, 255);
    EXPECT_EQ(left.r, 0);
    EXPECT_GT(right.r, 100);
    EXPECT_EQ(right.r, right.g);
}

TEST(IconRender, NothingToDrawLeavesThePictureTransparent)
{
    const auto rgba = icons::render_icon({}, {}, 16);
    // An empty scene has no extent to scale by, yet the full buffer must come back.
    ASSERT_EQ(rgba.size(), 16u * 16u * 4u);
    for (std::size_t i = 3; i < rgba.size(); i += 4) ASSERT_EQ(rgba[i], 0);
    // A polygon seen edge-on covers no pixel centre.
    const auto edge_on = icons::render_icon({square(10, 0, {1, 0, 0, 1})}, {90, 0}, 16);
    int drawn = 0;
    for (std::size_t i = 3; i < edge_on.size(); i += 4) drawn += edge_on[i] > 0;
    // Leaves room for a few stray pixels, fewer than one full row of 16.
    EXPECT_LT(drawn, 16);
}

// The checked-in world gives each program a picture: mostly covered, of several colours.
TEST(IconScenes, EveryProgramGetsAPictureFromTheWorld)
{
    constexpr int SIZE = 48;
    const auto scenes = icons::icon_scenes(world_test::data_dir().string());
    ASSERT_EQ(scenes.size(), 3u);
    const char* const names[] = {"korvex", "facetor", "tracelay"};
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_EQ(scenes[i].program, names[i]);
        ASSERT_FALSE(scenes[i].polygons.empty()) << names[i];
        const auto rgba = icons::render_icon(scenes[i].polygons, scenes[i].view, SIZE);
        int covered = 0;
        std::set<int> colours;
        for (std::size_t p = 0; p < rgba.size(); p += 4) {
            // Only fully opaque pixels count, so blended edges add neither coverage nor colours.
            if (rgba[p + 3] < 255) continue;
            ++covered;
            // Each channel is cut to 8 levels and the three are packed into 9 bits, so close
            // shades mostly count as one colour. For example (200, 100, 40) gives levels 6, 3, 1
            // and the key 384 + 24 + 1 = 409.
            colours.insert((rgba[p] / 32) << 6 | (rgba[p + 1] / 32) << 3 | rgba[p + 2] / 32);
        }
        // 48 * 48 / 10 is 230, so at least 231 pixels must be opaque.
        EXPECT_GT(covered, SIZE * SIZE / 10) << names[i];
        EXPECT_GE(colours.size(), 4u) << names[i];
    }
    // A missing folder still gives a list of scenes, with the first one empty; front() needs that
    // list to have an entry.
    EXPECT_EQ(icons::icon_scenes("/nonexistent").front().polygons.size(), 0u);
}

}  // namespace
