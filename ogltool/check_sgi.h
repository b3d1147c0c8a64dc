// Checks of SGI images: every check the image reader makes, with the reason in words, and
// the size when it is not the 256 x 256 every texture is defined with.
#pragma once

#include "ogltool/check_finding.h"

#include <string>
#include <string_view>

namespace ogltool {

struct SgiCheck {
    Findings findings;
    bool readable = false;  // the image reader returns pixels for it
    int width = 0, height = 0;
};

// `file` names the image in the findings; all of them stand on line 1, the file having no
// lines.
SgiCheck check_sgi_bytes(std::string_view bytes, const std::string& file);

}  // namespace ogltool
