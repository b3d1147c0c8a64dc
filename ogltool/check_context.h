// What one run of `ogltool check` shares between the files it checks: where named files are
// looked for, and the textures and objects already checked, so each is reported once.
#pragma once

#include "common/data_path.h"
#include "ogltool/check_finding.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace ogltool {

struct TextureStatus {
    std::string path;
    bool found = false;     // the file could be read
    bool readable = false;  // and the image reader takes it
    std::string reason;     // the first fault, when not readable
    int width = 0, height = 0;
};

struct CheckContext {
    std::map<std::string, TextureStatus> textures;  // by the path they were found at
    std::set<std::string> objects;                  // object files of circuits, by path found
};

// `folder` as a name relative to `world` ("" for the world itself), links resolved; nothing
// when it lies outside the world.
std::optional<std::string> folder_within(const std::string& folder, const std::string& world);

// A file named inside `from` (relative to the reader's working directory), found as korvex
// finds it (find_data_file): from the working directory, then from the world folder of `from`
// (world_folder_of). Absolute names are taken as they are. The path is given lexically normal.
std::optional<std::string> find_named_file(const std::string& name, const std::string& from);

}  // namespace ogltool
