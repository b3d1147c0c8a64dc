// The edited object's operations: polygons, points, the palette and the texture table.
#include "facetor/object_model.h"

#include "common/sgi_image.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

namespace facetor {

// Holds the one edited object and carries out the changes made to it. New polygons go to the back
// of the list and add_point writes to that back polygon, so a polygon must receive its points
// before the next one is added. Colours and textures fill fixed arrays from the front, with a
// count marking the used part, and the index returned for an entry is what a polygon stores. Apart
// from clear_object, the operations leave the selection alone, so a caller that deletes or
// reorders points must adjust it.
ObjectModel object_model;

namespace {

// Compares addresses, not contents, because a duplicated polygon is equal to its source under
// operator==. The argument is never dereferenced, so null simply gives end().
std::list<Polygon>::iterator find_in_list(const Polygon* polygon)
{
    return std::find_if(object_model.polygon_list.begin(), object_model.polygon_list.end(),
                        [polygon](const Polygon& p) { return &p == polygon; });
}

// Two's-complement wrap, as the hardware does, instead of undefined behaviour at the ends of
// the range.
std::int32_t wrapping_add(std::int32_t value, int offset)
{
    // Unsigned addition is modulo 2^32, so 2147483647 moved by 1 becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                     static_cast<std::uint32_t>(offset));
}

bool valid_point(const Polygon* polygon, int index)
{
    // The null test must come first because count() reads the polygon. With three points, indices
    // 0 to 2 pass, and the polygon-mode value -1 is refused.
    return polygon != nullptr && index >= 0 && index < polygon->count();
}

}  // namespace

void init_colour_table()
{
    object_model.colour_table[0] = ColourEntry{0, 0, 0, 1};
    object_model.colour_table[1] = ColourEntry{1, 1, 1, 1};
    // Lookups stop at the count, so entries from 2 on are out of use without being erased.
    object_model.colour_count = 2;
}

void clear_object()
{
    object_model.polygon_list.clear();
    // The nodes are gone, so a kept pointer would dangle; the point index goes back to -1 with it,
    // as it must when no polygon is selected.
    object_model.selected_polygon = nullptr;
    object_model.selected_point = -1;
}

Polygon* add_polygon(int colour, int texture, bool colour_only)
{
    try {
        // Only this allocation can throw, so a failure leaves the list unchanged. The indices
        // stored below are not checked against the tables.
        Polygon& polygon = object_model.polygon_list.emplace_back();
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
    // Erasing end() is undefined, hence the test for a polygon that is not in the list.
    if (it != object_model.polygon_list.end()) object_model.polygon_list.erase(it);
}

void duplicate_polygon(const Polygon* polygon)
{
    if (polygon == nullptr || object_model.polygon_list.empty()) return;
    // Copy the points first: the source may be the last polygon, which add_point grows.
    std::vector<PolygonPoint> points;
    try {
        points = polygon->points;
    } catch (const std::bad_alloc&) {
        return;
    }
    // Going on after a failure would append the points to whichever polygon is already last.
    if (add_polygon(polygon->colour, polygon->texture, polygon->colour_only) == nullptr) return;
    for (const PolygonPoint& p : points) add_point(p.x, p.y, p.z);
}

void add_point(int x, int y, int z)
{
    if (object_model.polygon_list.empty()) return;
    try {
        object_model.polygon_list.back().points.push_back(PolygonPoint{x, y, z});
    } catch (const std::bad_alloc&) {
        // The polygon stays as it was.
    }
}

void delete_point(Polygon* polygon, int index)
{
    if (!valid_point(polygon, index)) return;
    // Later points move down by one. Removing the last remaining point leaves an empty polygon in
    // the list.
    polygon->points.erase(polygon->points.begin() + index);
}

void duplicate_point(Polygon* polygon, int index)
{
    if (!valid_point(polygon, index)) return;
    try {
        const PolygonPoint copy = polygon->points[static_cast<std::size_t>(index)];
        // Inserting after the original keeps `index` on the same point; for the last point the
        // position is end(), which insert accepts.
        polygon->points.insert(polygon->points.begin() + index + 1, copy);
    } catch (const std::bad_alloc&) {
        // vector::insert of a trivially copyable element leaves the polygon unchanged.
    }
}

void reverse_points(Polygon* polygon)
{
    if (polygon == nullptr) return;
    // This also flips the winding, by which OpenGL tells front faces from back faces.
    std::reverse(polygon->points.begin(), polygon->points.end());
}

void shift_points(Polygon* polygon)
{
    if (polygon == nullptr || polygon->points.empty()) return;
    // The empty case is excluded above because begin() + 1 would not exist. The order stays
    // cyclic, so the winding is kept and count() shifts restore the start.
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

void move_point(Polygon* polygon, int index, int dx, int dy, int dz)
{
    if (!valid_point(polygon, index)) return;
    PolygonPoint& p = polygon->points[static_cast<std::size_t>(index)];
    p.x = wrapping_add(p.x, dx);
    p.y = wrapping_add(p.y, dy);
    p.z = wrapping_add(p.z, dz);
}

void move_object(int dx, int dy, int dz)
{
    for (Polygon& polygon : object_model.polygon_list) move_polygon(&polygon, dx, dy, dz);
}

int find_or_add_colour(float r, float g, float b, float a)
{
    for (int i = 0; i < object_model.colour_count; ++i) {
        const ColourEntry& c = object_model.colour_table[static_cast<std::size_t>(i)];
        // The match is exact: 0.5 and 0.501 take two entries.
        if (c.r == r && c.g == g && c.b == b && c.a == a) return i;
    }
    // Tested after the search, so a full table still finds the colours it holds.
    if (object_model.colour_count >= MAX_COLOURS) return -1;
    object_model.colour_table[static_cast<std::size_t>(object_model.colour_count)] =
        ColourEntry{r, g, b, a};
    // Returns the count before the increment, which is the new entry's index: the first colour
    // added to the start palette gets 2.
    return object_model.colour_count++;
}

int find_or_add_texture(const std::string& file_name)
{
    for (int i = 0; i < object_model.texture_count; ++i)
        if (object_model.texture_table[static_cast<std::size_t>(i)].name == file_name) return i;
    // Refusing here, before the file is read, spares loading an image that has no place to go.
    if (object_model.texture_count >= MAX_TEXTURES) return -1;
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

    // The entry is filled only once both reading and fitting have succeeded, so a failed load uses
    // up no slot.
    TextureEntry& entry =
        object_model.texture_table[static_cast<std::size_t>(object_model.texture_count)];
    entry.name = file_name;
    // These stay the source image's dimensions, for example 64 x 64, although the pixels are
    // already 256 x 256.
    entry.width = width;
    entry.height = height;
    entry.components = components;
    entry.pixels = std::move(pixels);
    return object_model.texture_count++;
}

Polygon* first_polygon()
{
    return object_model.polygon_list.empty() ? nullptr : &object_model.polygon_list.front();
}

Polygon* last_polygon()
{
    return object_model.polygon_list.empty() ? nullptr : &object_model.polygon_list.back();
}

Polygon* next_polygon(const Polygon* polygon)
{
    auto it = find_in_list(polygon);
    // The first test keeps end() from being incremented; the second advances the iterator and
    // catches the last polygon.
    if (it == object_model.polygon_list.end() || ++it == object_model.polygon_list.end())
        return nullptr;
    return &*it;
}

Polygon* previous_polygon(const Polygon* polygon)
{
    const auto it = find_in_list(polygon);
    // begin() has no predecessor, so the first polygon is refused before std::prev runs.
    if (it == object_model.polygon_list.end() || it == object_model.polygon_list.begin())
        return nullptr;
    return &*std::prev(it);
}

}  // namespace facetor
