// The suite's own folders under the XDG base directories.
#include "common/suite_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Works out the suite's state and data folders from the environment and makes folders on request.
// Both folders follow one rule: the XDG value, then the home folder, else an empty string, which
// make_suite_folders refuses with ENOENT.
constexpr char SUITE_FOLDER_NAME[] = "korvex";

bool absolute(const char* value) { return value != nullptr && value[0] == '/'; }

}  // namespace

std::string suite_folder(const char* xdg, const char* home, const char* fallback)
{
    if (absolute(xdg)) return std::string(xdg) + "/" + SUITE_FOLDER_NAME;
    if (absolute(home)) return std::string(home) + "/" + fallback + "/" + SUITE_FOLDER_NAME;
    return {};
}

std::string suite_state_folder()
{
    return suite_folder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"), ".local/state");
}

std::string suite_data_folder()
{
    return suite_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), ".local/share");
}

bool make_suite_folders(const std::string& path)
{
    if (path.empty() || path[0] != '/') {
        errno = ENOENT;
        return false;
    }
    // Goes from the top down, as mkdir needs the parent to exist: /a/b tries /a, then /a/b. The
    // search starts at 1 to skip the root; when no slash is left, substr takes the whole path and
    // the walk ends.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0) {
            struct stat info {};
            // An existing folder (or a link to one) is fine; anything else stops the walk.
            if (errno != EEXIST || stat(part.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
                if (errno == EEXIST) errno = ENOTDIR;
                return false;
            }
        }
        if (slash == std::string::npos) return true;
    }
}
