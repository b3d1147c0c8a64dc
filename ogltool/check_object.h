// Checks of object files (".ogl"): the reading faults that make a file draw other than its
// author meant, each with the line it stands on.
#pragma once

#include "ogltool/check_context.h"
#include "ogltool/check_finding.h"

#include <string>
#include <vector>

namespace ogltool {

// Checks the text of an object file named `file`, in the order a reader meets the faults.
// Textures are looked for as `find_named_file` says and checked once per run. The number of
// points read after each "Points:" goes to `points_read` when it is given: the loader's walk
// through the file reads the same.
Findings check_object_text(const std::string& text, const std::string& file, CheckContext& context,
                           std::vector<int>* points_read = nullptr);

}  // namespace ogltool
