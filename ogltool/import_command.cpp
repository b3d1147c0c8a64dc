// ogltool import: the command line of the OBJ import.
#include "ogltool/commands.h"

namespace ogltool {

int run_import(const Arguments& args)
{
    if (args.size() < 2) return usage_error("import : MODELE.obj et SORTIE.ogl attendus");
    return EXIT_FAILED;
}

}  // namespace ogltool
