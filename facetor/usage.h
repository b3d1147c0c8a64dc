// What facetor says about itself for --help: its keys and where its files are.
#pragma once

#include "common/command_line.h"

namespace facetor {

const ProgramUsage& program_usage();

}  // namespace facetor
