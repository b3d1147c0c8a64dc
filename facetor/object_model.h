// The object being edited: its polygons with their integer points, the palette of colours,
// the table of loaded textures, and the selection.
//
// Program-wide state, as plain structures and free functions; no GL here. The drawing code
// reads the state directly; the keyboard sets the selection, a polygon's colour and texture
// indices and single point coordinates directly, and changes everything else through the
// operations below.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace facetor {

constexpr int MAX_COLOURS = 50;
constexpr int MAX_TEXTURES = 50;
// Size of the name buffers: a texture name holds at most NAME_SIZE - 1 characters.
constexpr std::size_t NAME_SIZE = 52;
constexpr std::size_t TEXTURE_NAME_MAX = NAME_SIZE - 1;

// One vertex, in the order of an object-file point line. Drawing passes it to OpenGL as
// (x, z, y): z is the vertical axis of the view, y its depth.
struct PolygonPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    friend bool operator==(const PolygonPoint&, const PolygonPoint&) = default;
};

// One face of the object. The list (polygon_list) gives the next and previous links; see
// next_polygon / previous_polygon.
struct Polygon {
    std::int32_t colour = 0;    // index into colour_table
    std::int32_t texture = -1;  // index into texture_table, -1 for none
    // Read from a file block that did not begin with "POLY:": never receives points from a
    // file, and is written back as its colour and texture lines alone.
    bool colour_only = false;
    std::vector<PolygonPoint> points;  // exactly count() elements

    std::int32_t count() const { return static_cast<std::int32_t>(points.size()); }

    friend bool operator==(const Polygon&, const Polygon&) = default;
};

struct ColourEntry {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
};

struct TextureEntry {
    // As the user or the object file wrote it, at most TEXTURE_NAME_MAX characters.
    std::string name;
    // What read_rgb_image reported for the file.
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t components = 0;
    // Always 256 x 256 RGBA (TEXTURE_BYTES), rescaled at load when the image has another
    // size, so every drawing may hand it to glTexImage2D as 256 x 256.
    std::unique_ptr<unsigned char[]> pixels;
};

// ---------------------------------------------------------------------------------------
// Program-wide state

// The edited object, its palette and its textures, at their start values: no polygons, object
// state, the two start colours, no textures. The program never empties its tables; a fresh
// start (tests) is `object_model = ObjectModel{}`.
struct ObjectModel {
    // In drawing order and file order. Node addresses are stable, so a Polygon* stays valid
    // until that polygon is deleted.
    std::list<Polygon> polygon_list;
    // None (nullptr): commands act on the whole object.
    Polygon* selected_polygon = nullptr;
    // Index of the selected point of selected_polygon; -1 is polygon mode. Always -1 when no
    // polygon is selected.
    std::int32_t selected_point = -1;

    // Already the start palette, so the model is usable before init_colour_table runs.
    std::array<ColourEntry, MAX_COLOURS> colour_table{{{0, 0, 0, 1}, {1, 1, 1, 1}}};
    std::int32_t colour_count = 2;
    std::array<TextureEntry, MAX_TEXTURES> texture_table;
    std::int32_t texture_count = 0;
};

extern ObjectModel object_model;  // defined in object_model.cpp

// ---------------------------------------------------------------------------------------
// Operations

// colour_count 2: colour 0 opaque black, colour 1 opaque white.
void init_colour_table();
// Frees every polygon and returns to the object state; the tables are untouched.
void clear_object();
// Appends a polygon without points at the end of the list. Nullptr only when memory runs out.
Polygon* add_polygon(int colour, int texture, bool colour_only);
// Unlinks and frees the polygon. Nothing when it is null or not in the list. The selection
// is the caller's to move first.
void delete_polygon(Polygon* polygon);
// Appends a copy (colour, texture, colour-only flag, points) as the new last polygon.
void duplicate_polygon(const Polygon* polygon);
// Appends the point to the last polygon; nothing when the list is empty.
void add_point(int x, int y, int z);
// Both do nothing when the polygon is null or the index is outside 0 .. count - 1.
void delete_point(Polygon* polygon, int index);
void duplicate_point(Polygon* polygon, int index);  // P Q R at 1 gives P Q Q R
void reverse_points(Polygon* polygon);              // P Q R S gives S R Q P
void shift_points(Polygon* polygon);                // P Q R S gives Q R S P
void move_polygon(Polygon* polygon, int dx, int dy, int dz);
void move_point(Polygon* polygon, int index, int dx, int dy, int dz);  // no valid point: nothing
void move_object(int dx, int dy, int dz);
// The first entry equal in all four components, else a new entry; -1 when the table is full.
int find_or_add_colour(float r, float g, float b, float a);
// The entry of that exact name, else the image is read into a new entry; -1 when the table
// is full, the image cannot be read (the reader says why) or the name is longer than
// TEXTURE_NAME_MAX characters (said on standard error).
int find_or_add_texture(const std::string& file_name);

// ---------------------------------------------------------------------------------------
// Walking the list by polygon, the way the selection moves. All give nullptr for none.

Polygon* first_polygon();
Polygon* last_polygon();
Polygon* next_polygon(const Polygon* polygon);
Polygon* previous_polygon(const Polygon* polygon);

}  // namespace facetor
