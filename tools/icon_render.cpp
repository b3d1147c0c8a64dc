// Software drawing of the icons: flat shading from one light, a depth buffer, textures in
// decal mode like the programs', and 4 x 4 supersampling for the edges.
#include "tools/icon_render.h"

#include "common/object_file.h"
#include "common/sgi_image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace icons {

namespace {

// Samples per pixel along each axis: a 64-pixel icon is drawn on a 256 x 256 canvas, 16 samples to
// a pixel.
constexpr int SUPERSAMPLE = 4;
constexpr double MARGIN = 0.06;  // of the picture, on every side
// Brightness of a face edge-on to the light; one facing it squarely gets 1.
constexpr double AMBIENT = 0.35;
constexpr double EDGE_SLACK = 1e-7;
const Vec3 LIGHT = world::normalised({0.4, 0.7, 0.6});  // from above, left and front

using TextureCache = std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>>;

// Turns the object reader's callbacks into polygons appended to the caller's vector, which must
// outlive it. Colour and texture are running state that the next polygon picks up. A new block
// clears the texture, but the colour carries over.
class Collector : public ObjectBlockVisitor {
public:
    Collector(std::vector<IconPolygon>& out, std::string world_dir)
        : out_(out), world_dir_(std::move(world_dir))
    {
    }

    void block_begin(const std::string&) override { texture_.reset(); }
    void colour(const std::array<float, 4>& rgba) override { colour_ = rgba; }
    void texture(const std::string& file_name) override
    {
        // A file that could not be read leaves a null entry, so its polygons are drawn in plain
        // colour and the next mention tries the read again.
        auto& cached = textures_[file_name];
        if (!cached) {
            const auto pixels = read_texture_256(world_dir_ + "/" + file_name);
            if (pixels)
                cached = std::make_shared<const std::vector<std::uint8_t>>(
                    pixels.get(), pixels.get() + TEXTURE_BYTES);
        }
        texture_ = cached;
    }
    // Opens the polygon that later point calls extend, so it has to come before them.
    void points_begin(int) override { out_.push_back({{}, colour_, texture_}); }
    void point(int p, int q, int r) override
    {
        // The file's third number is height, while y is up here: (1, 2, 3) becomes x 1, y 3, z 2.
        out_.back().points.push_back({double(p), double(r), double(q)});
    }

private:
    std::vector<IconPolygon>& out_;
    std::string world_dir_;
    TextureCache textures_;
    std::array<float, 4> colour_{1, 1, 1, 1};
    std::shared_ptr<const std::vector<std::uint8_t>> texture_;
};

// Larger depth is nearer the eye, so minus infinity lies behind everything.
struct Sample {
    float depth = -std::numeric_limits<float>::infinity();
    float r = 0, g = 0, b = 0;
    bool covered = false;
};

// Square and stored row by row. The accessor does not check bounds; callers keep x and y below
// size.
struct Canvas {
    int size;
    std::vector<Sample> samples;
    Sample& at(int x, int y) { return samples[static_cast<std::size_t>(y) * size + x]; }
};

struct ScreenPoint {
    double x, y, z;  // x right, y down, z toward the eye
    TexCoord tc;
};

// The texel nearest (s, t), wrapping as GL_REPEAT does.
std::array<float, 4> texel(const std::vector<std::uint8_t>& texture, double s, double t)
{
    const auto wrap = [](double v) {
        const double f = v - std::floor(v);
        // For a tiny negative v the fraction can round up to exactly 1, and the min keeps that
        // inside the last texel.
        return std::min(TEXTURE_SIZE - 1, static_cast<int>(f * TEXTURE_SIZE));
    };
    const std::size_t i = (static_cast<std::size_t>(wrap(t)) * TEXTURE_SIZE + wrap(s)) * 4;
    return {texture[i] / 255.0f, texture[i + 1] / 255.0f, texture[i + 2] / 255.0f,
            texture[i + 3] / 255.0f};
}

// Tests the centre of each sample in the triangle's bounding box. The weights wa, wb and wc say
// how near it is to each corner, and blend depth and texture coordinates alike.
void fill_triangle(Canvas& canvas, const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c,
                   const std::array<float, 3>& lit, const std::vector<std::uint8_t>* texture)
{
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A triangle seen edge-on covers nothing and would make the weights divide by almost zero.
    if (std::abs(area) < 1e-9) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int last = canvas.size - 1;
    const int x1 = std::min(last, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(last, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Dividing by the signed area makes inside weights positive for either winding, so
            // polygons show from both sides.
            const double wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
            const double wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
            const double wc = 1.0 - wa - wb;
            // A little slack on the edges, so the seam between two triangles of a polygon
            // is never missed by both.
            if (wa < -EDGE_SLACK || wb < -EDGE_SLACK || wc < -EDGE_SLACK) continue;
            const float depth = static_cast<float>(wa * a.z + wb * b.z + wc * c.z);
            Sample& s = canvas.at(x, y);
            // At equal depth the polygon drawn first stays.
            if (s.covered && depth <= s.depth) continue;
            std::array<float, 3> colour = lit;
            if (texture) {
                // Decal: the texture's colour over the lit one, by the texture's alpha.
                const auto t = texel(*texture, wa * a.tc.s + wb * b.tc.s + wc * c.tc.s,
                                     wa * a.tc.t + wb * b.tc.t + wc * c.tc.t);
                // With alpha 1 the texel replaces the lit colour completely, so opaque parts of a
                // texture take no shading.
                for (int k = 0; k < 3; ++k) colour[k] = colour[k] * (1 - t[3]) + t[k] * t[3];
            }
            s = {depth, colour[0], colour[1], colour[2], true};
        }
    }
}

Vec3 view_point(Vec3 p, const IconView& view)
{
    // Yaw turns the object about its own upright axis first; pitch then tilts the result about the
    // picture's horizontal. Swapping them gives a different view.
    return world::rotate(world::rotate(p, {0, 1, 0}, view.yaw), {1, 0, 0}, view.pitch);
}

// Newell's normal, safe for the slightly bent polygons of hand-made files.
Vec3 polygon_normal(const std::vector<Vec3>& points)
{
    Vec3 n;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3& p = points[i];
        const Vec3& q = points[(i + 1) % points.size()];
        // Summing over all edges lets every corner count. Points that enclose no area give a zero
        // normal, and so ambient light only.
        n.x += (p.y - q.y) * (p.z + q.z);
        n.y += (p.z - q.z) * (p.x + q.x);
        n.z += (p.x - q.x) * (p.y + q.y);
    }
    return world::normalised(n);
}

}  // namespace

// A file that cannot be opened gives an empty list, which render_icon turns into a fully
// transparent picture.
std::vector<IconPolygon> read_object_polygons(const std::string& path, const std::string& world_dir)
{
    std::vector<IconPolygon> polygons;
    auto scanner = TextScanner::open(path);
    if (!scanner) return polygons;
    Collector collector(polygons, world_dir);
    read_object_blocks(*scanner, collector);
    return polygons;
}

// The axis runs along z through the centre. The result is one quad per side and two caps: 8 sides
// give 10 polygons.
std::vector<IconPolygon> cylinder(Vec3 centre, double radius, double width, int sides,
                                  std::array<float, 4> colour)
{
    std::vector<IconPolygon> out;
    IconPolygon near_cap{{}, colour, nullptr}, far_cap{{}, colour, nullptr};
    for (int i = 0; i < sides; ++i) {
        const double a0 = 2 * world::PI * i / sides, a1 = 2 * world::PI * (i + 1) / sides;
        const auto rim = [&](double a, double z) {
            return centre + Vec3{radius * std::cos(a), radius * std::sin(a), z};
        };
        out.push_back(
            {{rim(a0, -width / 2), rim(a1, -width / 2), rim(a1, width / 2), rim(a0, width / 2)},
             colour,
             nullptr});
        near_cap.points.push_back(rim(a0, width / 2));
        far_cap.points.push_back(rim(a0, -width / 2));
    }
    out.push_back(near_cap);
    out.push_back(far_cap);
    return out;
}

std::vector<IconPolygon> road_polygons(const Circuit& circuit, double widen)
{
    constexpr double BORDER = 10.0;  // units beyond each edge, as the circuit editor draws it
    std::vector<IconPolygon> out;
    const auto& sections = circuit.sections;
    // Each edge point moved away from the section's middle by `widen`.
    const auto edge = [widen](const CircuitSection& c, bool left, double lift) {
        const Vec3 l{double(c.left.x), double(c.left.y), double(c.left.z)};
        const Vec3 r{double(c.right.x), double(c.right.y), double(c.right.z)};
        const Vec3 middle = (l + r) * 0.5;
        // With edges at x -10 and 10, a widen of 1.5 moves them to -15 and 15; the lift is not
        // scaled.
        return middle + ((left ? l : r) - middle) * widen + Vec3{0, lift, 0};
    };
    // Written as i + 1 so that an empty circuit does not wrap the unsigned size. The last section
    // is not joined back to the first.
    for (std::size_t i = 0; i + 1 < sections.size(); ++i) {
        const CircuitSection& s = sections[i];
        const CircuitSection& n = sections[i + 1];
        const auto bordered = [&](const CircuitSection& c, bool left) {
            // Lifted 4 against the road's 5, so that from above the depth test leaves the border
            // visible only beyond the road's edges.
            const Vec3 l = edge(c, true, 4), r = edge(c, false, 4);
            const Vec3 across = world::normalised(r - l) * (BORDER * widen);
            return left ? l - across : r + across;
        };
        out.push_back(
            {{bordered(s, true), bordered(s, false), bordered(n, false), bordered(n, true)},
             {1, 1, 1, 1},
             nullptr});
        out.push_back({{edge(s, true, 5), edge(s, false, 5), edge(n, false, 5), edge(n, true, 5)},
                       {0.3f, 0.3f, 0.3f, 1},
                       nullptr});
    }
    return out;
}

std::vector<std::uint8_t> render_icon(const std::vector<IconPolygon>& polygons,
                                      const IconView& view, int size)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    // Inverted limits that the first point replaces; if they are still inverted after the loop,
    // there was nothing to draw.
    double min_x = 1e300, max_x = -1e300, min_y = 1e300, max_y = -1e300;
    for (const IconPolygon& polygon : polygons)
        for (const Vec3& p : polygon.points) {
            const Vec3 v = view_point(p, view);
            min_x = std::min(min_x, v.x), max_x = std::max(max_x, v.x);
            min_y = std::min(min_y, v.y), max_y = std::max(max_y, v.y);
        }
    if (min_x > max_x) return rgba;

    Canvas canvas{size * SUPERSAMPLE, {}};
    canvas.samples.resize(static_cast<std::size_t>(canvas.size) * canvas.size);
    // The larger side sets one scale for both axes, which keeps proportions. The floor avoids
    // dividing by zero when the points coincide. On a 256-sample canvas the larger side spans 0.88
    // of it, about 225 samples.
    const double extent = std::max({max_x - min_x, max_y - min_y, 1e-9});
    const double scale = canvas.size * (1 - 2 * MARGIN) / extent;
    const double cx = (min_x + max_x) / 2, cy = (min_y + max_y) / 2;

    for (const IconPolygon& polygon : polygons) {
        const int count = static_cast<int>(polygon.points.size());
        if (count < 3) continue;
        std::vector<Vec3> seen;
        for (const Vec3& p : polygon.points) seen.push_back(view_point(p, view));
        // The normal's sign depends on the order of the points, so abs lights a face the same
        // whichever way it is wound. Normal and light are both in view space, so the light stays
        // fixed to the picture as the object turns.
        const double light = std::abs(world::dot(polygon_normal(seen), LIGHT));
        const float k = static_cast<float>(AMBIENT + (1 - AMBIENT) * light);
        const std::array<float, 3> lit{polygon.colour[0] * k, polygon.colour[1] * k,
                                       polygon.colour[2] * k};
        const bool textured = polygon.texture && has_tex_coords(count);
        std::vector<ScreenPoint> screen;
        for (int i = 0; i < count; ++i) {
            const Vec3& v = seen[static_cast<std::size_t>(i)];
            // Centres the drawing and flips y, which grows downwards on the canvas.
            screen.push_back({canvas.size / 2.0 + (v.x - cx) * scale,
                              canvas.size / 2.0 - (v.y - cy) * scale, v.z,
                              textured ? polygon_tex_coord(count, i) : TexCoord{0, 0}});
        }
        // A fan from point 0, which suits convex polygons: five points give three triangles.
        for (int i = 1; i + 1 < count; ++i)
            fill_triangle(canvas, screen[0], screen[static_cast<std::size_t>(i)],
                          screen[static_cast<std::size_t>(i) + 1], lit,
                          textured ? polygon.texture.get() : nullptr);
    }

    // Each pixel: the mean colour of its covered samples, their share as its alpha.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0;
            int covered = 0;
            for (int sy = 0; sy < SUPERSAMPLE; ++sy)
                for (int sx = 0; sx < SUPERSAMPLE; ++sx) {
                    const Sample& s = canvas.at(x * SUPERSAMPLE + sx, y * SUPERSAMPLE + sy);
                    if (!s.covered) continue;
                    r += s.r, g += s.g, b += s.b;
                    ++covered;
                }
            // Leaves the pixel transparent and keeps the mean from dividing by zero.
            if (covered == 0) continue;
            // Dividing by the covered count rather than all 16 keeps edge pixels from darkening,
            // as alpha already carries the coverage.
            const auto byte = [&](float sum) {
                return static_cast<std::uint8_t>(
                    std::lround(std::clamp(sum / covered, 0.0f, 1.0f) * 255));
            };
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            out[0] = byte(r), out[1] = byte(g), out[2] = byte(b);
            // Half coverage, 8 of 16, gives 8 * 255 / 16 = 127 in whole numbers.
            out[3] = static_cast<std::uint8_t>(covered * 255 / (SUPERSAMPLE * SUPERSAMPLE));
        }
    }
    return rgba;
}

}  // namespace icons
