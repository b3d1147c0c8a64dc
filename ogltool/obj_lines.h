// The OBJ text read line by line, the import's only reading of it: the vertices at double
// precision, the faces with their corners and their materials, each with its line for the
// messages, and every face index checked against the vertices. The MTL texts are read by
// tinyobjloader (obj_materials.h); this finds the lines of their image statements.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ogltool {

struct ObjStatement {
    std::uint32_t line = 0;
    std::string text;  // a material file name, a material name, or a bad index as written
};

struct BadIndex {
    std::uint32_t line = 0;
    std::string token;  // the corner as written, e.g. "7/2/-9"
    enum Kind { ZERO, NOT_A_NUMBER, BEYOND } kind = BEYOND;
    char element = 'v';  // 'v', 't' (texture coordinate) or 'n' (normal)
    long long index = 0;
    long long available = 0;     // how many such elements the index could reach
    std::uint32_t sequence = 0;  // the order it was written in
};

// A "v" line whose coordinates cannot be taken.
struct BadVertex {
    std::uint32_t line = 0;
    std::string token;  // the field as written, empty when one is missing
    enum Kind { NOT_A_NUMBER, NOT_FINITE, MISSING } kind = NOT_A_NUMBER;
};

// No material (in ObjLines::face_material).
constexpr std::int32_t NO_MATERIAL_USE = -1;

struct ObjLines {
    std::vector<std::uint32_t> vertex_lines;  // line of each "v", in order
    // Each "v" at double precision, x, y, z after one another; a float would bend an exact
    // circle of many corners out of convexity.
    std::vector<double> vertices;
    // Each "v"'s colour r, g, b, when it has one ("v x y z r g b"), and whether it has.
    std::vector<std::array<float, 3>> vertex_colours;
    std::vector<bool> vertex_coloured;
    std::vector<BadVertex> bad_vertices;
    std::vector<std::uint32_t> face_lines;  // line of each "f" of three corners or more
    // The number of corners of each of those faces.
    std::vector<std::uint32_t> face_corners;
    // The vertex of each corner of those faces (from 0), face after face; meaningful when no
    // index is bad.
    std::vector<std::uint32_t> face_vertices;
    std::uint32_t small_faces = 0;          // "f" of fewer than three corners
    std::uint32_t lines = 0;                // "l" statements
    std::uint32_t points = 0;               // "p" statements
    std::uint32_t texture_coordinates = 0;  // "vt" statements
    // Each name of each "mtllib", split at spaces where no backslash escapes them (a tab is
    // part of a name), the last one kept even when empty.
    std::vector<ObjStatement> material_files;
    std::vector<ObjStatement> material_uses;  // "usemtl", the whole name, blanks kept
    // For each face of face_lines, the "usemtl" before it (an index into material_uses).
    std::vector<std::int32_t> face_material;
    std::vector<BadIndex> bad_indices;
    // An "l" or "p" statement with an index the loader cannot take (0 or no number where one
    // is due, as atoi reads it), or a "vw" with a negative joint: such a file is not read.
    bool unreadable = false;
};

// Line ends are "\n", "\r\n" or a lone "\r"; a statement is its keyword followed by a blank,
// after the blanks that start the line, as tinyobjloader reads the MTL texts.
ObjLines scan_obj_lines(std::string_view text);

// A name as a material statement gives it: the rest of the line without the blanks around it.
std::string material_name(std::string_view rest);

// The material names an MTL text defines, each with the line of its "map_Kd" (0: none).
struct MtlTextureLine {
    std::string material;
    std::uint32_t line = 0;
};
std::vector<MtlTextureLine> scan_mtl_texture_lines(std::string_view text);

}  // namespace ogltool
