// Exporting an object file as Wavefront OBJ, with an MTL file and PNG textures beside it.
#pragma once

#include <string>
#include <vector>

namespace ogltool {

struct ExportSummary {
    int polygons = 0;  // faces written
    int points = 0;    // vertices written
    int materials = 0;
    std::vector<std::string> textures;  // PNG files written
    int skipped = 0;                    // polygons of fewer than three points, which draw nothing
};

struct ExportResult {
    bool written = false;
    std::string material_path;          // the MTL file beside the OBJ
    std::vector<std::string> messages;  // one line each, for standard error
    ExportSummary summary;
};

// The MTL file that goes with `obj_path`: its ".obj" replaced by ".mtl", or ".mtl" added.
std::string material_path_for(const std::string& obj_path);

// Reads `object_path` as the loader reads it (a block without a colour keeps the colour
// before it) and writes `obj_path`, its MTL file and one PNG file per readable texture, all
// atomically. The object's points (p, q, r) become OBJ's y-up vertices (p, r, q), the
// vertex the loader draws; textured polygons of 3 to 8 points take the loader's texture
// coordinates.
ExportResult export_object(const std::string& object_path, const std::string& obj_path);

std::string format_export_summary(const std::string& object_path, const ExportResult& result);

}  // namespace ogltool
