// The usage-error report every subcommand shares.
#include "ogltool/commands.h"

#include <cstdio>

namespace ogltool {

int usage_error(const std::string& message)
{
    std::fprintf(stderr, "ogltool : %s\nEssayez 'ogltool --help'.\n", message.c_str());
    return EXIT_USAGE_ERROR;
}

}  // namespace ogltool
