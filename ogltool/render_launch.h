// `ogltool render` runs in a program of its own, ogltool-render, the only one linked with the
// off-screen Mesa: the other commands start without loading it (tens of milliseconds and tens
// of megabytes for every command otherwise).
#pragma once

#include "ogltool/commands.h"

namespace ogltool {

// Where ogltool-render lies for the ogltool at `self`: beside it (the build tree), else in
// ../libexec/korvex from its bin/ folder (an installed suite). Empty when neither exists.
std::string render_program_beside(const std::string& self);

// Replaces this process with ogltool-render and `args`; returns only when that fails, with
// the failure printed and EXIT_FAILED.
int launch_render(const Arguments& args);

}  // namespace ogltool
