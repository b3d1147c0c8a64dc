#include "tools/world.h"

#include "common/file_io.h"
#include "common/object_file.h"
#include "tools/models.h"
#include "tools/sgi_writer.h"
#include "tools/textures.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace world {

std::vector<WorldFile> build_world()
{
    std::vector<WorldFile> files;
    auto object = [&](const std::string& path, const Polygons& polygons) {
        files.push_back({path, format_object_file(polygons)});
    };
    object("Objets/formula1.ogl", formula1_body());
    object("Objets/piloteF1.ogl", formula1_driver());
    for (const TextureFile& t : world_textures())
        files.push_back({t.path, encode_sgi_image(t.image, t.channels, t.path)});
    return files;
}

bool write_world(const std::string& directory, const std::vector<WorldFile>& files)
{
    namespace fs = std::filesystem;
    for (const WorldFile& f : files) {
        const fs::path target = fs::path(directory) / f.path;
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        if (error || !write_file_atomically(target.string(), f.bytes)) {
            std::fprintf(stderr, "cannot write %s\n", target.string().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace world
