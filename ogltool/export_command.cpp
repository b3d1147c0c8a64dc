// ogltool export: the command line of the OBJ export.
#include "ogltool/commands.h"

namespace ogltool {

int run_export(const Arguments& args)
{
    if (args.size() != 2) return usage_error("export : ENTREE.ogl et SORTIE.obj attendus");
    return EXIT_FAILED;
}

}  // namespace ogltool
