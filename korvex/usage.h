// What korvex says about itself for --help: its keys, its own option and where it finds its
// world and keeps its records.
#pragma once

#include "common/command_line.h"

namespace korvex {

const ProgramUsage& program_usage();

}  // namespace korvex
