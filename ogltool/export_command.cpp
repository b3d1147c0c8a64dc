// ogltool export: the command line of the OBJ export, its messages and its summary.
#include "ogltool/commands.h"
#include "ogltool/obj_export.h"

#include <cstdio>

namespace ogltool {

namespace {

// Reads the arguments of the export, hands both paths to export_object and reports the outcome.
// Nothing is converted until the whole command line has been accepted. Messages go to standard
// error, the help and the summary to standard output.
const char EXPORT_HELP[] =
    "Utilisation : ogltool export ENTREE.ogl SORTIE.obj\n"
    "\n"
    "Convertit un fichier objet en Wavefront OBJ : SORTIE.obj, SORTIE.mtl (un mat\351riau par\n"
    "couleur et texture) et une image PNG par texture, \340 c\364t\351 de SORTIE.obj. Les noms de\n"
    "textures du fichier objet sont lus depuis le dossier courant, comme le fait korvex.\n";

}  // namespace

int run_export(const Arguments& args)
{
    Arguments positional;
    for (const std::string& a : args) {
        if (a == "--help") {
            std::fputs(EXPORT_HELP, stdout);
            return EXIT_DONE;
        }
        // A lone "-" or an empty argument counts as a path, not an option.
        if (a.size() > 1 && a[0] == '-') return usage_error("export : option inconnue '" + a + "'");
        positional.push_back(a);
    }
    if (positional.size() != 2) return usage_error("export : ENTREE.ogl et SORTIE.obj attendus");

    const ExportResult result = export_object(positional[0], positional[1]);
    // Printed before the outcome is looked at, so messages of a successful export show too.
    for (const std::string& m : result.messages) std::fprintf(stderr, "%s\n", m.c_str());
    std::fflush(stderr);
    if (!result.written) return EXIT_FAILED;
    // Passed through "%s" so that a % in the summary is not read as a format.
    std::printf("%s", format_export_summary(positional[0], result).c_str());
    std::printf("Fichier '%s' \351crit.\n", positional[1].c_str());
    std::fflush(stdout);
    return EXIT_DONE;
}

}  // namespace ogltool
