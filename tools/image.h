// An RGBA picture being painted for a texture, with the few drawing operations the textures
// need. Row 0 is the top of the picture, as one paints it; the SGI writer stores the bottom
// row first, so a texture reads upright on a polygon whose first point is its bottom-left.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace world {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba8&) const = default;
};

class Image {
public:
    Image(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba8 at(int x, int y) const { return pixels_[index(x, y)]; }
    // Pixels outside the picture are ignored, so shapes may run over the edges.
    void set(int x, int y, Rgba8 colour);

    void fill_rect(int x0, int y0, int x1, int y1, Rgba8 colour);  // x1, y1 exclusive
    void fill_circle(double cx, double cy, double radius, Rgba8 colour);
    void fill_ellipse(double cx, double cy, double rx, double ry, Rgba8 colour);
    // A text in the block font, each font pixel drawn as a `sx` x `sy` rectangle, its top left
    // corner at (x, y). Unequal scales pre-distort lettering for a panel that stretches the
    // square texture. Characters the font lacks are left blank.
    void draw_text(int x, int y, std::string_view text, int sx, int sy, Rgba8 colour);
    // `text` centred on (cx, cy).
    void draw_text_centred(int cx, int cy, std::string_view text, int sx, int sy, Rgba8 colour);

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_, height_;
    std::vector<Rgba8> pixels_;
};

}  // namespace world
