// The file an editor leaves its unsaved work in when it ends, in the suite's state folder
// ($XDG_STATE_HOME/korvex, by default ~/.local/state/korvex), and the lines that tell of it.
#pragma once

#include <string>
#include <string_view>

// suite_state_folder()/file_name (suite_folders.h), or empty when that folder cannot be told.
std::string recovery_path(const std::string& file_name);

// Writes `bytes` to recovery_path(file_name) through the crash-safe writer, making the folders
// it needs, and prints RECOVERY_WRITTEN or RECOVERY_FAILED (messages.h). Never waits on anything
// but the write itself.
bool save_recovery_file(const std::string& file_name, std::string_view bytes);

// Prints `found_text` (one %s, the path) when the recovery file exists.
void report_recovery_file(const std::string& file_name, const char* found_text);
