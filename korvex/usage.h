// What korvex says about itself for --help: its keys and where it finds its world.
#pragma once

#include "common/command_line.h"

namespace korvex {

const ProgramUsage& program_usage();

}  // namespace korvex
