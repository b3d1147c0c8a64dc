// `ogltool check FILE...`: object files, circuit files and SGI images, chosen by extension.
#pragma once

#include "ogltool/check_context.h"
#include "ogltool/check_finding.h"

#include <string>
#include <vector>

namespace ogltool {

enum class CheckedFormat { NONE, OBJECT, CIRCUIT, SGI };

// By extension, whatever its case: .ogl, .cir, .rgb .sgi .bw .rgba.
CheckedFormat checked_format(const std::string& file);

// The findings for one file's bytes.
Findings check_bytes(const std::string& bytes, const std::string& file, CheckedFormat format,
                     CheckContext& context);

}  // namespace ogltool
