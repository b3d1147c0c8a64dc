// Where `ogltool check` looks for the files that object and circuit files name.
#include "ogltool/check_context.h"

#include <filesystem>

namespace ogltool {

namespace fs = std::filesystem;

std::string world_folder_of(const std::string& file)
{
    fs::path folder = fs::path(file).parent_path();
    if (folder.empty()) folder = ".";
    // Lexically, so that "../x.ogl" gives "../.." and a world need not exist yet.
    std::string world = (folder / "..").lexically_normal().string();
    while (world.size() > 1 && world.back() == '/') world.pop_back();
    return world.empty() ? std::string(".") : world;
}

std::optional<std::string> folder_within(const std::string& folder, const std::string& world)
{
    std::error_code error;
    const fs::path inner = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error) return std::nullopt;
    const fs::path outer = fs::weakly_canonical(fs::absolute(world, error), error);
    if (error) return std::nullopt;
    const fs::path relative = inner.lexically_relative(outer);
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return relative == "." ? std::string() : relative.generic_string();
}

namespace {

bool is_file(const fs::path& path)
{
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
