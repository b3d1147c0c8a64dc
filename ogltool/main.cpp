// ogltool: the command-line companion for the suite's files. Dispatches to the subcommands of
// commands.h; prints its help and version itself.
#include "common/command_line.h"
#include "ogltool/commands.h"
#include "ogltool/render_launch.h"

#include <cstdio>
#include <string>

namespace {

// Picks a subcommand by the program's first argument and returns its status as the exit status.
// main answers help and version requests itself, then looks the name up in a table of these pairs
// and calls the function beside it with the remaining arguments. A missing or unknown command ends
// in usage_error.
struct Subcommand {
    const char* name;
    int (*run)(const ogltool::Arguments&);
};

// render goes through launch_render, not straight to run_render. A new subcommand needs a row
// here, and its lines in HELP_TEXT, which is not built from this table.
constexpr Subcommand SUBCOMMANDS[] = {
    {"import", ogltool::run_import},
    {"export", ogltool::run_export},
    {"check", ogltool::run_check},
    {"render", ogltool::launch_render},
};

const char HELP_TEXT[] =
    "Utilisation : ogltool COMMANDE ARGUMENTS...\n"
    "\n"
    "Commandes :\n"
    "  import MODELE.obj SORTIE.ogl [--size N | --scale S] [--z-up] [--textures DOSSIER]\n"
    "      convertit un mod\350le Wavefront OBJ (et ses mat\351riaux MTL) en fichier objet\n"
    "  export ENTREE.ogl SORTIE.obj\n"
    "      convertit un fichier objet en Wavefront OBJ, avec SORTIE.mtl et des textures PNG\n"
    "  check [--json] FICHIER...\n"
    "      signale ce qui fera mal lire ou mal dessiner des objets (.ogl), des circuits (.cir)\n"
    "      et des images SGI (.rgb, .sgi, .bw, .rgba), avec le fichier et la ligne\n"
    "  render FICHIER SORTIE.png [--size LxH] [--yaw DEG] [--pitch DEG] [--no-textures]\n"
    "      dessine un objet ou un circuit vu de dessus dans une image PNG, sans \351cran\n"
    "\n"
    "Options :\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche la version\n"
    "\n"
    "Code de sortie : 0 en cas de succ\350s, 1 si l'entr\351e n'a pas pu \352tre convertie,\n"
    "2 si la ligne de commande est incorrecte.\n"
    "check : 0 si rien n'a \351t\351 trouv\351, 1 sinon, 2 aussi pour un fichier illisible.\n";

}  // namespace

int main(int argc, char** argv)
{
    // Must come before argv[1] is read, and ensures that argv + 2 below does not pass argv + argc.
    if (argc < 2) return ogltool::usage_error("commande manquante");
    const std::string command = argv[1];
    // Only the first argument is looked at: in "ogltool import --help" the option reaches
    // run_import.
    if (command == "--help" || command == "-h") {
        std::fputs(HELP_TEXT, stdout);
        return ogltool::EXIT_DONE;
    }
    if (command == "--version") {
        // The suite's format: "ogltool (Korvex) 1.0.0".
        std::fputs(version_text(ProgramUsage{"ogltool", "", "", ""}).c_str(), stdout);
        return ogltool::EXIT_DONE;
    }
    // For "ogltool check a.ogl" this holds just "a.ogl"; with a command alone it is empty.
    const ogltool::Arguments args(argv + 2, argv + argc);
    for (const Subcommand& sub : SUBCOMMANDS)
        if (command == sub.name) return sub.run(args);
    return ogltool::usage_error("commande inconnue '" + command + "'");
}
