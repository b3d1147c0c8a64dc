#include "facetor/object_model.h"

#include "common/sgi_image.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

namespace facetor {

std::list<Polygon> polygon_list;
Polygon* selected_polygon = nullptr;
std::int32_t selected_point = -1;

// Already the start palette, so the model is usable before init_colour_table runs.
std::array<ColourEntry, MAX_COLOURS> colour_table{{{0, 0, 0, 1}, {1, 1, 1, 1}}};
std::int32_t colour_count = 2;
std::array<TextureEntry, MAX_TEXTURES> texture_table;
std::int32_t texture_count = 0;

namespace {

std::list<Polygon>::iterator find_in_list(const Polygon* polygon)
{
    return std::find_if(polygon_list.begin(), polygon_list.end(),
                        [polygon](const Polygon& p) { return &p == polygon; });
}

// Two's-complement wrap, as the hardware does, instead of undefined behaviour at the ends of
// the range.
std::int32_t wrapping_add(std::int32_t value, int offset)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                     static_cast<std::uint32_t>(offset));
}

bool valid_point(const Polygon* polygon, int index)
{
    return polygon != nullptr && index >= 0 && index < polygon->count();
}

}  // namespace

void init_colour_table()
{
    colour_table[0] = ColourEntry{0, 0, 0, 1};
    colour_table[1] = ColourEntry{1, 1, 1, 1};
    colour_count = 2;
}

void clear_object()
{
    polygon_list.clear();
    selected_polygon = nullptr;
    selected_point = -1;
}

Polygon* add_polygon(int colour, int texture, bool colour_only)
{
    try {
        Polygon& polygon = polygon_list.emplace_back();
        polygon.colour = colour;
        polygon.texture = texture;
        polygon.colour_only = colour_only;
        return &polygon;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void delete_polygon(Polygon* polygon)
{
    if (polygon == nullptr) return;
    const auto it = find_in_list(polygon);
    if (it != polygon_list.end()) polygon_list.erase(it);
}

void duplicate_polygon(const Polygon* polygon)
{
    if (polygon == nullptr || polygon_list.empty()) return;
    // Copy the points first: the source may be the last polygon, which add_point grows.
    std::vector<PolygonPoint> points;
    try {
        points = polygon->points;
    } catch (const std::bad_alloc&) {
        return;
    }
    if (add_polygon(polygon->colour, polygon->texture, polygon->colour_only) == nullptr) return;
    for (const PolygonPoint& p : points) add_point(p.x, p.y, p.z);
}

void add_point(int x, int y, int z)
{
    if (polygon_list.empty()) return;
    try {
        polygon_list.back().points.push_back(PolygonPoint{x, y, z});
    } catch (const std::bad_alloc&) {
        // The polygon stays as it was.
    }
}

void delete_point(Polygon* polygon, int index)
{
    if (!valid_point(polygon, index)) return;
    polygon->points.erase(polygon->points.begin() + index);
}

void duplicate_point(Polygon* polygon, int index)
{
    if (!valid_point(polygon, index)) return;
    try {
        const PolygonPoint copy = polygon->points[static_cast<std::size_t>(index)];
        polygon->points.insert(polygon->points.begin() + index + 1, copy);
    } catch (const std::bad_alloc&) {
        // vector::insert of a trivially copyable element leaves the polygon unchanged.
    }
}

void reverse_points(Polygon* polygon)
{
    if (polygon == nullptr) return;
    std::reverse(polygon->points.begin(), polygon->points.end());
}

void shift_points(Polygon* polygon)
{
    if (polygon == nullptr || polygon->points.empty()) return;
    std::rotate(polygon->points.begin(), polygon->points.begin() + 1, polygon->points.end());
}

void move_polygon(Polygon* polygon, int dx, int dy, int dz)
{
    if (polygon == nullptr) return;
    for (PolygonPoint& p : polygon->points) {
        p.x = wrapping_add(p.x, dx);
        p.y = wrapping_add(p.y, dy);
        p.z = wrapping_add(p.z, dz);
    }
}

void move_object(int dx, int dy, int dz)
{
    for (Polygon& polygon : polygon_list) move_polygon(&polygon, dx, dy, dz);
}

int find_or_add_colour(float r, float g, float b, float a)
{
    for (int i = 0; i < colour_count; ++i) {
        const ColourEntry& c = colour_table[static_cast<std::size_t>(i)];
        if (c.r == r && c.g == g && c.b == b && c.a == a) return i;
    }
    if (colour_count >= MAX_COLOURS) return -1;
    colour_table[static_cast<std::size_t>(colour_count)] = ColourEntry{r, g, b, a};
    return colour_count++;
}

int find_or_add_texture(const std::string& file_name)
{
    for (int i = 0; i < texture_count; ++i)
        if (texture_table[static_cast<std::size_t>(i)].name == file_name) return i;
    if (texture_count >= MAX_TEXTURES) return -1;
    // A longer name could not be stored, nor read back from an object file, whose words
    // are as long as the name field.
    if (file_name.size() > TEXTURE_NAME_MAX) {
        std::fprintf(stderr, "Nom de fichier trop long : %s\n", file_name.c_str());
        std::fflush(stderr);
        return -1;
    }
    int width = 0;
    int height = 0;
    int components = 0;
    const auto image = read_rgb_image(file_name, width, height, components);
    if (!image) return -1;
    auto pixels = fit_texture_256(image.get(), width, height);
    if (!pixels) return -1;

    TextureEntry& entry = texture_table[static_cast<std::size_t>(texture_count)];
    entry.name = file_name;
    entry.width = width;
    entry.height = height;
    entry.components = components;
    entry.pixels = std::move(pixels);
    return texture_count++;
}

Polygon* first_polygon()
{
    return polygon_list.empty() ? nullptr : &polygon_list.front();
}

Polygon* last_polygon()
{
    return polygon_list.empty() ? nullptr : &polygon_list.back();
}

Polygon* next_polygon(const Polygon* polygon)
{
    auto it = find_in_list(polygon);
    if (it == polygon_list.end() || ++it == polygon_list.end()) return nullptr;
    return &*it;
}

Polygon* previous_polygon(const Polygon* polygon)
{
    const auto it = find_in_list(polygon);
    if (it == polygon_list.end() || it == polygon_list.begin()) return nullptr;
    return &*std::prev(it);
}

void reset_object_model()
{
    clear_object();
    init_colour_table();
    for (TextureEntry& entry : texture_table) entry = TextureEntry{};
    texture_count = 0;
}

}  // namespace facetor
