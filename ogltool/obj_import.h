// Importing a Wavefront OBJ model (with its MTL materials and their images) as an object file.
#pragma once

#include "common/object_file.h"

#include <cstdint>
#include <functional>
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
// Ear clipping's work for one file, in corner tests: a few seconds.
constexpr double DEFAULT_CLIP_BUDGET = 5e8;
// facetor's palette holds 50 colours, black and white among them from the start: a model of
// at most 48 others opens there without loss.
constexpr int PALETTE_FREE_COLOURS = 48;
// Faces lost to rounding beyond this share make the summary suggest a larger size.
constexpr double LOST_FACES_WARNING = 0.05;

struct ImportOptions {
    std::string model_path;
    std::string output_path;
    bool fixed_scale = false;  // --scale: multiply by `scale`, no centring
    double size = DEFAULT_MODEL_SIZE;
    double scale = 1;
    bool z_up = false;           // the model's third axis is its height
    std::string texture_folder;  // empty: "Textures" in the output's world
    bool force = false;          // --force: a texture file of that name may be replaced
    // The work ear clipping may do for one file, in corner tests (a few seconds at most); the
    // faces that would go beyond it are dropped and counted.
    double clip_budget = DEFAULT_CLIP_BUDGET;
    int colour_limit = PALETTE_FREE_COLOURS;  // --colours: the distinct colours kept at most
    // Reads a file the model names (an MTL file, an image) into memory, nothing when it cannot
    // be read; when empty, the files are read from disk.
    std::function<std::optional<std::string>(const std::string& path)> read_file;
};

struct ImportSummary {
    int faces = 0;                      // faces of three corners or more read
    int polygons = 0;                   // polygons written
    int split_faces = 0;                // faces written as several polygons
    int colours = 0;                    // distinct colours written
    int model_colours = 0;              // distinct colours before the palette's limit
    int recoloured = 0;                 // polygons whose colour the limit changed
    std::vector<std::string> textures;  // texture files written, as paths to open
    std::vector<std::string> reused;    // texture files already there with the same image
    std::vector<std::string> replaced;  // those of `textures` that replaced another (--force)
    int degenerate = 0;                 // polygons that rounding left without area, dropped
    int large_faces = 0;                // faces too large to be cut into triangles, dropped
    int over_budget = 0;                // faces dropped once the clipping budget was spent
    int lost_faces = 0;                 // faces that rounding left without any polygon
    double better_size = 0;             // a --size (or --scale) keeping 99% of the faces
    bool vertex_colours = false;        // colours of vertices painted faces without material
    int small_faces = 0;                // faces of fewer than three corners, skipped
    int lines_and_points = 0;           // "l" and "p" elements, skipped
};

struct ImportResult {
    bool written = false;               // the object file was written
    std::vector<std::string> messages;  // one line each, for standard error
    ImportSummary summary;
};

enum class TextureAction { WRITE, REUSE, REPLACE };

// A texture of the model: the name its polygons carry (relative to the world), the path it is
// written to, its pixels (256 x 256 RGBA, bottom row first) and what becomes of that file.
struct TextureFile {
    std::string name;
    std::string path;
    std::vector<std::uint8_t> pixels;
    TextureAction action = TextureAction::WRITE;
};

// A model converted in memory: its polygons, and the textures they name with the folder those
// go to.
struct ConvertedModel {
    std::vector<ObjectPolygon> polygons;
    std::vector<TextureFile> textures;
    std::string texture_folder;
};

// The world an object file belongs to: the folder above its own (W for W/Objets/m.ogl), the
// folder korvex runs in and reads texture names from.
std::string output_world(const std::string& output_path);

// The conversion of an OBJ text, with its materials and images read from beside
// `options.model_path`; nothing written. Nothing when there is nothing to write, the reasons
// in `result.messages`.
std::optional<ConvertedModel> convert_model(const std::string& obj_text,
                                            const ImportOptions& options, ImportResult& result);

// The whole import: reads the model, converts it, then writes the textures and the object
// file, each atomically (the object through common's writer, which prints its own message).
// Nothing is written unless all of it can be, and a failed write takes back what this run
// wrote; a file already there is replaced only with `force`, or reused when it holds the
// same image.
ImportResult import_model(const ImportOptions& options);

// The summary lines printed on standard output after an import.
std::string format_import_summary(const ImportOptions& options, const ImportSummary& summary);

}  // namespace ogltool
