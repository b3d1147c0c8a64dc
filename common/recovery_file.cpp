// The state folder, and writing and finding the editors' recovery files.
#include "common/recovery_file.h"

#include "common/file_io.h"
#include "common/messages.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace {

constexpr char SUITE_FOLDER[] = "korvex";

// Each missing folder of `path` made in turn; false when one cannot be.
bool make_folders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

}  // namespace

std::string state_folder()
{
    // The base folder specification ignores a relative value.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/" + SUITE_FOLDER;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/state/" + SUITE_FOLDER;
    return {};
}

std::string recovery_path(const std::string& file_name)
{
    const std::string folder = state_folder();
    return folder.empty() ? std::string{} : folder + "/" + file_name;
}

bool save_recovery_file(const std::string& file_name, std::string_view bytes)
{
    const std::string path = recovery_path(file_name);
    const bool written =
        !path.empty() && make_folders(state_folder()) && write_file_atomically(path, bytes);
    print_message(written ? RECOVERY_WRITTEN : RECOVERY_FAILED,
                  path.empty() ? "~/.local/state/korvex/" + file_name : path);
    return written;
}

void report_recovery_file(const std::string& file_name, const char* found_text)
{
    const std::string path = recovery_path(file_name);
    struct stat info {};
    if (!path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        print_message(found_text, path);
}
