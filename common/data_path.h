// Where data named by a relative path is found: object files, the textures named inside them,
// circuits and the objects a circuit names. The working directory comes first, then the
// folders a program adds here, in the order added. With no folder added, every name is opened
// exactly as given.
#pragma once

#include <string>
#include <vector>

// Adds a folder searched after the working directory (and after the folders added before).
void add_data_folder(const std::string& folder);
// Forgets every added folder: names are opened as given again.
void clear_data_folders();
const std::vector<std::string>& data_folders();

// The path to open for `name`: `name` itself when no folder is set, when it is absolute or
// empty, or when it exists relative to the working directory; otherwise the first
// folder/name that exists; otherwise `name`, so that the message of a failed open names what
// was asked for.
std::string resolve_data_path(const std::string& name);
