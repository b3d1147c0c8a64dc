/*
 * Paints solid shapes and block letters into a row-major pixel array, replacing what was there,
 * alpha included, with no blending. Text is built from fill_rect, which clips its bounds once and
 * then stores pixels directly. Circles are ellipses with equal radii, which test each pixel and
 * store it through set, so both routes stay inside the picture.
 */
#include "tools/image.h"

#include "tools/block_font.h"

#include <algorithm>
#include <cmath>

namespace world {

Image::Image(int width, int height, Rgba8 fill)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill)
{
}

void Image::set(int x, int y, Rgba8 colour)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[index(x, y)] = colour;
}

void Image::fill_rect(int x0, int y0, int x1, int y1, Rgba8 colour)
{
    // The array index is not range-checked, so the bounds are clipped first. A rectangle wholly
    // outside ends up with an empty range and paints nothing.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) pixels_[index(x, y)] = colour;
}

void Image::fill_circle(double cx, double cy, double radius, Rgba8 colour)
{
    fill_ellipse(cx, cy, radius, radius, colour);
}

void Image::fill_ellipse(double cx, double cy, double rx, double ry, Rgba8 colour)
{
    // The radii are divisors below, so an empty ellipse must leave here.
    if (rx <= 0 || ry <= 0) return;
    const int y0 = static_cast<int>(std::floor(cy - ry));
    const int y1 = static_cast<int>(std::ceil(cy + ry));
    const int x0 = static_cast<int>(std::floor(cx - rx));
    const int x1 = static_cast<int>(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Pixel centres, so that small shapes stay symmetric.
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            // With cx = 8 and rx = 2, columns 6 to 9 give dx of -0.75, -0.25, 0.25 and 0.75;
            // column 10 gives 1.25 and is rejected.
            if (dx * dx + dy * dy <= 1.0) set(x, y, colour);
        }
}

void Image::draw_text(int x, int y, std::string_view text, int sx, int sy, Rgba8 colour)
{
    for (const char c : text) {
        if (const std::optional<Glyph> glyph = glyph_for(c)) {
            for (int row = 0; row < GLYPH_HEIGHT; ++row)
                for (int col = 0; col < GLYPH_WIDTH; ++col)
                    if ((*glyph)[row][col] == '#')
                        fill_rect(x + col * sx, y + row * sy, x + (col + 1) * sx,
                                  y + (row + 1) * sy, colour);
        }
        // Advances for a character without a glyph too, so it leaves a gap one cell wide.
        x += GLYPH_ADVANCE * sx;
    }
}

void Image::draw_text_centred(int cx, int cy, std::string_view text, int sx, int sy, Rgba8 colour)
{
    draw_text(cx - text_width(text) * sx / 2, cy - GLYPH_HEIGHT * sy / 2, text, sx, sy, colour);
}

}  // namespace world
