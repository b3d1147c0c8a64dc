// The remembered vehicle, in the suite's state folder.
#include "common/korvex_state.h"

#include "common/file_io.h"
#include "common/suite_folders.h"

namespace {

// A name written by korvex is a few bytes; anything longer is not one of ours.
constexpr std::size_t MAX_VEHICLE_FILE_BYTES = 64;

}  // namespace

std::string read_last_vehicle()
{
    const std::string folder = suite_state_folder();
    if (folder.empty()) return VEHICLE_NAME_FORMULA1;
    const std::string path = folder + "/" + LAST_VEHICLE_FILE;
    // Only a small regular file is read.
    const auto bytes = read_whole_file(path, MAX_VEHICLE_FILE_BYTES);
    if (!bytes) return VEHICLE_NAME_FORMULA1;
    std::string name = *bytes;
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' '))
        name.pop_back();
    if (name == VEHICLE_NAME_MOTORBIKE) return VEHICLE_NAME_MOTORBIKE;
    return VEHICLE_NAME_FORMULA1;
}

bool write_last_vehicle(const std::string& name)
{
    const std::string folder = suite_state_folder();
    if (!make_suite_folders(folder)) return false;
    return write_file_atomically(folder + "/" + LAST_VEHICLE_FILE, name + "\n");
}
