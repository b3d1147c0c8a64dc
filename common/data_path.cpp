// The search folders of data files, and the lookup of a name through them.
#include "common/data_path.h"

#include <sys/stat.h>

namespace {

std::vector<std::string> folders;

bool exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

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
    if (exists(name)) return name;
    for (const std::string& folder : folders) {
        std::string candidate = folder;
        if (candidate.back() != '/') candidate += '/';
        candidate += name;
        if (exists(candidate)) return candidate;
    }
    return name;
}
