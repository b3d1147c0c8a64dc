// Where `ogltool check` looks for the files that object and circuit files name.
#include "ogltool/check_context.h"

#include <filesystem>

namespace ogltool {

namespace fs = std::filesystem;

std::optional<std::string> folder_within(const std::string& folder, const std::string& world)
{
    std::error_code error;
    const fs::path inner = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error) return std::nullopt;
    const fs::path outer = fs::weakly_canonical(fs::absolute(world, error), error);
    if (error) return std::nullopt;
    const fs::path relative = inner.lexically_relative(outer);
    // Whole components are compared: "/w/a" in "/w" gives "a", "/x" gives "../x" and is refused,
    // while a folder named "..a" inside the world is accepted. An empty result means that no
    // relative path exists.
    if (relative.empty() || *relative.begin() == "..") return std::nullopt;
    return relative == "." ? std::string() : relative.generic_string();
}

std::optional<std::string> find_named_file(const std::string& name, const std::string& from)
{
    const std::optional<std::string> found = find_data_file(name, {world_folder_of(from)});
    // A name found as written is returned untouched; only a path that differs from it is
    // normalised.
    if (!found || *found == name) return found;
    return fs::path(*found).lexically_normal().string();
}

}  // namespace ogltool
