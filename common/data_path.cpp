// The search folders of data files, the world a file belongs to, and the lookup of a name.
#include "common/data_path.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

std::vector<std::string> folders;

bool exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

std::string world_folder_of(const std::string& file)
{
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty()) folder = ".";
    std::string world = (folder / "..").lexically_normal().string();
    while (world.size() > 1 && world.back() == '/') world.pop_back();
    return world.empty() ? std::string(".") : world;
}

std::optional<std::string> find_data_file(const std::string& name,
                                          const std::vector<std::string>& search)
{
    if (name.empty()) return std::nullopt;
    if (exists(name)) return name;
    if (name.front() == '/') return std::nullopt;
    for (const std::string& folder : search) {
        if (folder.empty()) continue;
        std::string candidate = folder;
        if (candidate.back() != '/') candidate += '/';
        candidate += name;
        if (exists(candidate)) return candidate;
    }
    return std::nullopt;
}

void add_data_folder(const std::string& folder)
{
    if (folder.empty()) return;
    for (const std::string& f : folders)
        if (f == folder) return;  // searching a folder twice finds nothing new
    folders.push_back(folder);
}

void clear_data_folders() { folders.clear(); }

const std::vector<std::string>& data_folders() { return folders; }

std::string resolve_data_path(const std::string& name)
{
    // No folder: not even a stat, so a program that adds none opens its names exactly as given.
    if (folders.empty() || name.empty() || name.front() == '/') return name;
    return find_data_file(name, folders).value_or(name);
}
