// The folders the programs keep their own files in, under the XDG base directories: the state
// folder ($XDG_STATE_HOME/korvex, by default ~/.local/state/korvex) for the vehicle last driven,
// the test drive's circuit and the editors' recovery files, and the data folder
// ($XDG_DATA_HOME/korvex, by default ~/.local/share/korvex) for the lap records and ghosts.
#pragma once

#include <string>

// "<xdg>/korvex" when `xdg` is an absolute path, else "<home>/<fallback>/korvex" when `home` is
// one, else empty: the base directory rules ignore a relative or empty value.
std::string suite_folder(const char* xdg, const char* home, const char* fallback);

// The two folders from the environment; empty when neither variable can tell.
std::string suite_state_folder();
std::string suite_data_folder();

// Makes each missing folder of the absolute `path`, private to the user (0700) as the base
// directory rules ask; false, with errno, when one cannot be made.
bool make_suite_folders(const std::string& path);
