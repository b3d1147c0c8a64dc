// The state folder of the suite and the remembered vehicle.
#include "common/korvex_state.h"

#include "common/file_io.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// A name written by korvex is a few bytes; anything longer is not one of ours.
constexpr std::size_t MAX_VEHICLE_FILE_BYTES = 64;

std::string absolute_variable(const char* name)
{
    const char* value = std::getenv(name);
    // The base directory specification says to ignore a relative path.
    if (!value || value[0] != '/') return "";
    return value;
}

}  // namespace

std::string korvex_state_folder()
{
    const std::string state = absolute_variable("XDG_STATE_HOME");
    if (!state.empty()) return state + "/korvex";
    const std::string home = absolute_variable("HOME");
    if (!home.empty()) return home + "/.local/state/korvex";
    return "";
}

bool make_korvex_state_folder()
{
    const std::string folder = korvex_state_folder();
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return !ec && std::filesystem::is_directory(folder, ec);
}

std::string read_last_vehicle()
{
    const std::string folder = korvex_state_folder();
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
    if (!make_korvex_state_folder()) return false;
    return write_file_atomically(korvex_state_folder() + "/" + LAST_VEHICLE_FILE, name + "\n");
}
