// What tracelay says about itself for --help: its keys and where its files are.
#pragma once

#include "common/command_line.h"

namespace tracelay {

const ProgramUsage& program_usage();

}  // namespace tracelay
