// What one OBJ import works with, and its steps, each in the file named after its job:
// obj_import_report.cpp (what the model holds that cannot be converted), obj_import_points.cpp
// (placing and sizing), obj_import_textures.cpp, obj_import_faces.cpp (faces to polygons),
// obj_import_write.cpp (the files written, and taken back) and obj_import_summary.cpp.
#pragma once

#include "ogltool/face_shape.h"
#include "ogltool/obj_import.h"
#include "ogltool/obj_lines.h"
#include "ogltool/obj_materials.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ogltool::import_steps {

// Bad lines reported one by one before the rest are only counted.
constexpr std::size_t MAX_REPORTED_LINES = 20;
// The end of every message after which the import stops.
inline const std::string NOTHING_WRITTEN = " : aucun fichier \351crit";

// "FILE:LINE: ", how a message names a line.
std::string where(const std::string& file, std::uint32_t line);

struct Style {
    std::array<float, 4> colour{NO_MATERIAL_GREY, NO_MATERIAL_GREY, NO_MATERIAL_GREY, 1};
    std::string texture;  // the texture file's name, empty when none
};

struct Import {
    Import(const ImportOptions& o, ImportResult& r)
        : options(o), result(r), material_files(folder_of(o.model_path), o)
    {
    }

    const ImportOptions& options;
    ImportResult& result;
    ObjLines lines;  // the model as read
    MaterialFiles material_files;

    std::vector<Style> styles;  // per material, the last one for "no material"
    std::vector<bool> style_ready;
    std::string world;        // where texture names are read from
    std::string name_folder;  // the textures' folder as names give it, "" for the world
    std::string texture_folder;
    // Resolved image file -> texture name, so that an image however spelled is read once.
    std::map<std::string, std::string> texture_of_image;
    std::set<std::string> texture_names;
    std::vector<TextureFile> textures;

    std::vector<Vec3> points;  // every vertex in point space, sized
    std::vector<ObjectPolygon> polygons;
    double clip_work = 0;  // corner tests spent on ear clipping
    bool budget_reported = false;
    std::vector<double> rescue_factors;  // per face lost to rounding, the scale that keeps it
    std::vector<Vec3> face;              // the corners of the face being converted

    void message(const std::string& text) { result.messages.push_back(text); }
};

// Each false (with its messages) when the import stops there.
bool report_bad_indices(Import& im);
bool report_bad_vertices(Import& im);
// The material files that could not be read, and the materials no file defines.
void report_materials(Import& im);

// Every vertex in point space, (x, depth, height), then sized. False (with a message) when a
// vertex a face uses cannot become a point.
bool place_points(Import& im);

// Where texture names lead: the world, with `name` in it.
std::string texture_path(const Import& im, const std::string& name);
// The texture name of a material's image, reading and fitting the image the first time;
// empty (with a message) when it cannot be had.
std::string texture_of(Import& im, const ObjMaterial& m);

// Every face as polygons, in the summary's counts.
void convert_faces(Import& im);

// The distinct colours of the polygons written, for the summary.
int count_colours(const std::vector<ObjectPolygon>& polygons);

}  // namespace ogltool::import_steps
