// The MTL files an OBJ names, read by tinyobjloader from beside the OBJ (or through the
// import's reader), with what was read of each for the messages.
#pragma once

#include "ogltool/obj_import.h"
#include "ogltool/obj_lines.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ogltool {

// A material as the import uses it.
struct ObjMaterial {
    std::string name;  // as "usemtl" names it: the blanks around it taken off
    std::array<double, 3> diffuse{0, 0, 0};
    double dissolve = 1;
    std::string diffuse_image;  // "map_Kd", as written; empty when none
};

struct MaterialFile {
    std::string name;  // as the "mtllib" statement gives it
    std::string path;
    std::uint32_t line = 0;  // of the first "mtllib" that names it
    bool loaded = false;
    std::string why;  // why it could not be read
    std::vector<MtlTextureLine> texture_lines;
};

class MaterialFiles {
public:
    MaterialFiles(std::string folder, const ImportOptions& options);

    // The files every "mtllib" names, statement after statement: of each statement the first
    // that can be read, one read before taken as read again. Their materials add up.
    void load(const std::vector<ObjStatement>& names);

    // The MTL file that gives a material its image, and the line of its "map_Kd" (0: none).
    std::uint32_t image_line(const std::string& material, std::string& mtl_path) const;

    std::vector<MaterialFile> files;  // every file tried, in order
    std::vector<ObjMaterial> materials;

private:
    bool read(const std::string& name, std::uint32_t line);

    std::string folder_;
    const ImportOptions& options_;
};

// The folder part of a path, its last slash kept ("" for none).
std::string folder_of(const std::string& path);

// A name written in a model file, relative to the folder of that file.
std::string resolve(const std::string& folder, std::string name);

// The encoding a byte order mark names when the text is not in 8-bit characters.
const char* wide_encoding(std::string_view text);

std::string without_utf8_mark(const std::string& text);

}  // namespace ogltool
