// What korvex says about itself for --help: its keys, its own option and where it finds its
// world and keeps its records.
#pragma once

#include "common/command_line.h"

namespace korvex {

const ProgramUsage& program_usage();
// korvex's own flags: --tableau.
const std::vector<ProgramOption>& program_options();

}  // namespace korvex
