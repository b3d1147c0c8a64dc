// The painted textures: their size, their transparency where there is any, and lettering
// that the block font can actually draw.
#include "tools/block_font.h"
#include "tools/textures.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using world::Image;
using world::Rgba8;

std::set<std::uint8_t> alphas(const Image& image)
{
    std::set<std::uint8_t> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) out.insert(image.at(x, y).a);
    return out;
}

TEST(Textures, AllSquare256AndOpaqueExceptTheFoliage)
{
    for (const world::TextureFile& t : world::world_textures()) {
        EXPECT_EQ(t.image.width(), 256) << t.path;
        EXPECT_EQ(t.image.height(), 256) << t.path;
        const std::set<std::uint8_t> a = alphas(t.image);
        if (t.path == world::TEX_FOLIAGE) {
            EXPECT_EQ(t.channels, 4);
            // Leaves and gaps between them, where the crown's own colour shows.
            EXPECT_TRUE(a.count(0));
            EXPECT_TRUE(a.count(255));
        } else {
            EXPECT_EQ(t.channels, 3) << t.path;
            EXPECT_EQ(a, std::set<std::uint8_t>{255}) << t.path;
        }
    }
}

TEST(Textures, ChequeredFlagAlternatesInEightByEight)
{
    const Image flag = world::chequered_flag();
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            const Rgba8 c = flag.at(i * 32 + 16, j * 32 + 16);
            EXPECT_EQ(c.r < 128, (i + j) % 2 == 0) << i << ", " << j;
        }
}

// A character the font lacks would leave a gap in a name painted on a board.
TEST(Textures, FontDrawsEveryCharacterOfTheLettering)
{
    for (const std::string text : {"VELMO", "FASTA", "ZEPHYR", "KORVEX", "12", "27"})
        for (const char c : text) {
            const auto glyph = world::glyph_for(c);
            ASSERT_TRUE(glyph) << c;
            int ink = 0;
            for (const std::string_view row : *glyph) {
                EXPECT_EQ(row.size(), static_cast<std::size_t>(world::GLYPH_WIDTH));
                for (const char p : row) ink += p == '#';
            }
            EXPECT_GT(ink, 5) << c;
        }
    EXPECT_FALSE(world::glyph_for('a'));
}

// The lettering is stretched back by the panel: in the picture it is `aspect` times taller
// than wide, and it fills the panel's width without running off it.
TEST(Textures, AdvertLetteringFitsAndIsPreStretched)
{
    const Rgba8 ink{200, 20, 20, 255};
    const Image panel = world::advert_panel("FASTA", Rgba8{250, 210, 20, 255}, ink, 4.0);
    int x0 = 256, x1 = -1, y0 = 256, y1 = -1;
    const int band = 256 / 14;
    for (int y = band; y < 256 - band; ++y)
        for (int x = 0; x < 256; ++x)
            if (panel.at(x, y) == ink) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    ASSERT_GE(x1, 0);
    EXPECT_GT(x0, 0);
    EXPECT_LT(x1, 255);
    EXPECT_GT(x1 - x0, 256 / 2);  // the name is the panel
    const double glyph_w = (x1 - x0 + 1) / double(world::text_width("FASTA"));
    const double glyph_h = (y1 - y0 + 1) / double(world::GLYPH_HEIGHT);
    EXPECT_NEAR(glyph_h / glyph_w, 4.0, 0.2);
}

}  // namespace
