// Writing and finding the editors' recovery files in the suite's state folder.
#include "common/recovery_file.h"

#include "common/file_io.h"
#include "common/messages.h"
#include "common/suite_folders.h"

#include <sys/stat.h>

// Saves an editor's unsaved work to the state folder and reports it later. Saving and reporting
// both take the path from recovery_path, where an empty string means there is no folder to use.
std::string recovery_path(const std::string& file_name)
{
    const std::string folder = suite_state_folder();
    return folder.empty() ? std::string{} : folder + "/" + file_name;
}

bool save_recovery_file(const std::string& file_name, std::string_view bytes)
{
    const std::string path = recovery_path(file_name);
    // The order matters: no path stops before anything is made, and the folders must stand before
    // the file can be written in them.
    const bool written = !path.empty() && make_suite_folders(suite_state_folder()) &&
                         write_file_atomically(path, bytes);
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
