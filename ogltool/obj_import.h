// Importing a Wavefront OBJ model (with its MTL materials and their images) as an object file.
#pragma once

#include "common/object_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ogltool {

// The largest extent of an imported model by default: about the sample car's size.
constexpr double DEFAULT_MODEL_SIZE = 40;
// The colour of a face that has no material.
constexpr float NO_MATERIAL_GREY = 0.8f;
// A point must stay well inside the 32-bit integers a point line holds.
constexpr double COORDINATE_LIMIT = 1e9;

struct ImportOptions {
    std::string model_path;
    std::string output_path;
    bool fixed_scale = false;  // --scale: multiply by `scale`, no centring
    double size = DEFAULT_MODEL_SIZE;
    double scale = 1;
    bool z_up = false;           // the model's third axis is its height
    std::string texture_folder;  // empty: "Textures" beside the output
};

struct ImportSummary {
    int faces = 0;                      // faces of three corners or more read
    int polygons = 0;                   // polygons written
    int split_faces = 0;                // faces written as several polygons
    int colours = 0;                    // distinct colours written
    std::vector<std::string> textures;  // texture files written
    int degenerate = 0;                 // polygons that rounding left without area, dropped
    int large_faces = 0;                // faces too large to be cut into triangles, dropped
    int small_faces = 0;                // faces of fewer than three corners, skipped
    int lines_and_points = 0;           // "l" and "p" elements, skipped
};

struct ImportResult {
    bool written = false;               // the object file was written
    std::vector<std::string> messages;  // one line each, for standard error
    ImportSummary summary;
};

// A model converted in memory: its polygons, and the textures they name (256 x 256 RGBA,
// bottom row first) with the folder those go to.
struct ConvertedModel {
    std::vector<ObjectPolygon> polygons;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> textures;  // name, pixels
    std::string texture_folder;
};

// The conversion of an OBJ text, with its materials and images read from beside
// `options.model_path`; nothing written. Nothing when there is nothing to write, the reasons
// in `result.messages`.
std::optional<ConvertedModel> convert_model(const std::string& obj_text,
                                            const ImportOptions& options, ImportResult& result);

// The whole import: reads the model, converts it, writes the textures and then the object
// file (atomically, through common's writer, which prints its own message). Nothing is
// written when the model has nothing to write or cannot be read.
ImportResult import_model(const ImportOptions& options);

// The summary lines printed on standard output after an import.
std::string format_import_summary(const ImportOptions& options, const ImportSummary& summary);

}  // namespace ogltool
