// Where data named by a relative path is found: object files, the textures named inside them,
// circuits and the objects a circuit names. The working directory comes first, then the
// folders a program adds here, in the order added. With no folder added, every name is opened
// exactly as given.
//
// One rule for every program: korvex opens its files by it, `ogltool render` draws by it and
// `ogltool check` checks by it, so the checker and the simulator agree on the file that loads.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The world a file belongs to: the folder above the folder it lies in (World/Objets/x.ogl and
// World/Circuits/x.cir both give World), where korvex runs and names files from. Worked out
// lexically, so that "../x.ogl" gives "../.." and a world need not exist yet; an absolute file
// gives an absolute folder.
std::string world_folder_of(const std::string& file);

// The file that opens for `name` given the search `folders`: `name` itself when it exists from
// the working directory (anything that exists, so that a folder or a fifo of that name is what
// opens, and fails, rather than a file further on), else the first folder/name that exists;
// nothing when none does. Absolute names are never searched for.
std::optional<std::string> find_data_file(const std::string& name,
                                          const std::vector<std::string>& folders);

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
