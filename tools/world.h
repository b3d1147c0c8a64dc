// The sample world as a set of files: the vehicles, the drivers, the scenery objects, the
// textures, the circuit and the editors' examples, each path relative to data/.
#pragma once

#include <string>
#include <vector>

namespace world {

struct WorldFile {
    std::string path;   // relative to data/, '/' separated
    std::string bytes;  // exactly what is written
};

// Every file of the world, in a fixed order.
std::vector<WorldFile> build_world();

// Writes every file below `directory`, making folders as needed. False (with a message on
// standard error) when a file cannot be written.
bool write_world(const std::string& directory, const std::vector<WorldFile>& files);

}  // namespace world
