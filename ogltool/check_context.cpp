// Where `ogltool check` looks for the files that object and circuit files name.
#include "ogltool/check_context.h"

#include <filesystem>

namespace ogltool {

namespace fs = std::filesystem;

// Finds a file by a name written inside another file: first as given, then, if relative, under the
// world folder. Only regular files count.
std::string world_folder_of(const std::string& file)
{
    const fs::path folder = fs::path(file).parent_path();
    // "World/Objets/x.ogl" gives "World"; "Objets/x.ogl" leaves an empty path, returned as "."; a
    // bare "x.ogl" gives "..".
    const fs::path world = folder.empty() ? fs::path("..") : folder.parent_path();
    return world.empty() ? std::string(".") : world.string();
}

namespace {

bool is_file(const fs::path& path)
{
    // With an error_code, a path that cannot be examined gives false instead of throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

std::optional<std::string> find_named_file(const std::string& name, const std::string& from)
{
    if (name.empty()) return std::nullopt;
    const fs::path named(name);
    if (is_file(named)) return name;
    if (named.is_absolute()) return std::nullopt;
    const fs::path in_world = fs::path(world_folder_of(from)) / named;
    if (is_file(in_world)) return in_world.lexically_normal().string();
    return std::nullopt;
}

}  // namespace ogltool
