#include "tools/textures.h"

#include "tools/block_font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace world {

namespace {

constexpr Rgba8 BLACK{16, 16, 16, 255};
constexpr Rgba8 WHITE{245, 245, 245, 255};

// A fixed generator, so that the pictures and thus the checked-in files never change from one
// machine or library to the next (the standard distributions may).
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // In [lo, hi).
    double uniform(double lo, double hi) { return lo + (hi - lo) * (next() % 65536) / 65536.0; }
    int pick(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint32_t state_;
};

std::uint8_t channel(double v)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

Rgba8 scaled(Rgba8 c, double k)
{
    return {channel(c.r * k), channel(c.g * k), channel(c.b * k), c.a};
}

// The largest glyph scale (width `sx`, height `sx` * `stretch`) at which `text` fits the
// box.
int fitting_scale(const std::string& text, double stretch, int box_w, int box_h)
{
    int sx = 1;
    while (text_width(text) * (sx + 1) <= box_w &&
           std::lround(GLYPH_HEIGHT * (sx + 1) * stretch) <= box_h)
        ++sx;
    return sx;
}

}  // namespace

Image chequered_flag()
{
    Image image(TEXTURE_SIDE, TEXTURE_SIDE, WHITE);
    constexpr int square = TEXTURE_SIDE / 8;
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            if ((i + j) % 2 == 0)
                image.fill_rect(i * square, j * square, (i + 1) * square, (j + 1) * square, BLACK);
    return image;
}

Image advert_panel(const std::string& name, Rgba8 background, Rgba8 ink, double aspect)
{
    Image image(TEXTURE_SIDE, TEXTURE_SIDE, background);
    // A border band top and bottom, in the ink colour, frames the name.
    const int band = TEXTURE_SIDE / 14;
    image.fill_rect(0, 0, TEXTURE_SIDE, band, ink);
    image.fill_rect(0, TEXTURE_SIDE - band, TEXTURE_SIDE, TEXTURE_SIDE, ink);
    const int sx = fitting_scale(name, aspect, TEXTURE_SIDE * 9 / 10, TEXTURE_SIDE - 4 * band);
    const int sy = static_cast<int>(std::lround(sx * aspect));
    image.draw_text_centred(TEXTURE_SIDE / 2, TEXTURE_SIDE / 2, name, sx, sy, ink);
    return image;
}

Image crowd()
{
    constexpr Rgba8 SEAT{70, 70, 78, 255};
    constexpr Rgba8 SKINS[] = {
        {236, 196, 160, 255}, {205, 150, 110, 255}, {150, 100, 70, 255}, {245, 210, 180, 255}};
    constexpr Rgba8 SHIRTS[] = {{200, 30, 30, 255},   {30, 60, 200, 255}, {240, 200, 30, 255},
                                {240, 240, 240, 255}, {30, 150, 60, 255}, {240, 120, 20, 255},
                                {120, 40, 160, 255},  {20, 20, 20, 255},  {90, 180, 230, 255}};
    Image image(TEXTURE_SIDE, TEXTURE_SIDE, SEAT);
    Lcg rng(0x5eed1u);
    constexpr int rows = 8;
    constexpr int row_height = TEXTURE_SIDE / rows;
    for (int row = 0; row < rows; ++row) {
        const int top = row * row_height;
        // The step edge of each row of seats.
        image.fill_rect(0, top + row_height - 4, TEXTURE_SIDE, top + row_height,
                        Rgba8{110, 110, 118, 255});
        for (int x = 2; x < TEXTURE_SIDE; x += 16 + rng.pick(4)) {
            if (rng.pick(9) == 0) continue;  // an empty seat now and then
            const Rgba8 shirt = SHIRTS[rng.pick(static_cast<int>(std::size(SHIRTS)))];
            const Rgba8 skin = SKINS[rng.pick(static_cast<int>(std::size(SKINS)))];
            const int lift = rng.pick(4);  // some stand, some sit
            image.fill_rect(x, top + 14 - lift, x + 13, top + row_height - 4, shirt);
            image.fill_ellipse(x + 6.5, top + 9.0 - lift, 4.5, 5.5, skin);
            if (rng.pick(5) == 0)  // a cap
                image.fill_rect(x + 2, top + 3 - lift, x + 11, top + 6 - lift, shirt);
        }
    }
    return image;
}

Image foliage()
{
    Image image(TEXTURE_SIDE, TEXTURE_SIDE, Rgba8{40, 90, 30, 0});
    Lcg rng(0x1eafu);
    for (int i = 0; i < 520; ++i) {
        const double x = rng.uniform(0, TEXTURE_SIDE);
        const double y = rng.uniform(0, TEXTURE_SIDE);
        const double r = rng.uniform(4, 11);
        const Rgba8 leaf{channel(rng.uniform(30, 90)), channel(rng.uniform(95, 170)),
                         channel(rng.uniform(20, 60)), 255};
        image.fill_ellipse(x, y, r, r * rng.uniform(0.55, 0.9), leaf);
        // A highlight on the upper side of the leaf.
        image.fill_ellipse(x - r * 0.25, y - r * 0.3, r * 0.45, r * 0.3, scaled(leaf, 1.3));
    }
    return image;
}

Image number_plate(const std::string& number, Rgba8 plate, Rgba8 ink, double aspect, bool round)
{
    // Around the plate the picture is the ink colour, a rim.
    Image image(TEXTURE_SIDE, TEXTURE_SIDE, ink);
    constexpr int rim = 14;
    if (round)
        image.fill_ellipse(TEXTURE_SIDE / 2.0, TEXTURE_SIDE / 2.0, TEXTURE_SIDE / 2.0 - rim,
                           TEXTURE_SIDE / 2.0 - rim, plate);
    else image.fill_rect(rim, rim, TEXTURE_SIDE - rim, TEXTURE_SIDE - rim, plate);
    const int box = round ? TEXTURE_SIDE * 6 / 10 : TEXTURE_SIDE * 8 / 10;
    const int sx = fitting_scale(number, aspect, box, box);
    const int sy = static_cast<int>(std::lround(sx * aspect));
    image.draw_text_centred(TEXTURE_SIDE / 2, TEXTURE_SIDE / 2, number, sx, sy, ink);
    return image;
}

std::vector<TextureFile> world_textures()
{
    std::vector<TextureFile> textures;
    textures.push_back({TEX_CHEQUERED, 3, chequered_flag()});
    // Boards along the track are four times as wide as they are high.
    textures.push_back(
        {TEX_AD_VELMO, 3, advert_panel("VELMO", Rgba8{20, 50, 150, 255}, WHITE, 4.0)});
    textures.push_back(
        {TEX_AD_FASTA, 3,
         advert_panel("FASTA", Rgba8{250, 210, 20, 255}, Rgba8{200, 20, 20, 255}, 4.0)});
    textures.push_back(
        {TEX_AD_ZEPHYR, 3, advert_panel("ZEPHYR", WHITE, Rgba8{20, 130, 60, 255}, 4.0)});
    textures.push_back({TEX_CROWD, 3, crowd()});
    textures.push_back({TEX_FOLIAGE, 4, foliage()});
    // The car's number panel on the air box is 5 long and 3 high; the bike's plates are
    // about square.
    textures.push_back({TEX_NUMBER_F1, 3, number_plate("12", WHITE, BLACK, 5.0 / 3.0, false)});
    textures.push_back(
        {TEX_NUMBER_MOTO, 3, number_plate("27", Rgba8{250, 215, 30, 255}, BLACK, 1.0, true)});
    textures.push_back(
        {TEX_SPONSOR_F1, 3, advert_panel("KORVEX", WHITE, Rgba8{200, 20, 20, 255}, 4.0)});
    return textures;
}

}  // namespace world
