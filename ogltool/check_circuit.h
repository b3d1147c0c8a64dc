// Checks of circuit files (".cir"): the header and record lines as the readers match them,
// the "Objet n°" lines, the object files placed (found as korvex finds them, and checked),
// and the track's shape.
#pragma once

#include "ogltool/check_context.h"
#include "ogltool/check_finding.h"

#include <string>

namespace ogltool {

Findings check_circuit_text(const std::string& text, const std::string& file,
                            CheckContext& context);

}  // namespace ogltool
