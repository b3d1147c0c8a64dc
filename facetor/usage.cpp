// facetor's --help text: the shortcut list of the F1 help, then where files are found.
#include "facetor/usage.h"

#include "facetor/help_text.h"

namespace facetor {

namespace {

// Keys beyond the F1 help, which keeps its text.
constexpr char UNDO_KEYS[] =
    "   [Ctrl+Z] .... Annuler la derni\350re modification.\n"
    "   [Ctrl+Y] .... R\351tablir la modification annul\351e (aussi Ctrl+Maj+Z).\n";

constexpr char FILES[] =
    "Fichiers :\n"
    "  OBJET.ogl est import\351 au d\351marrage. Les noms tap\351s sur la console (menu du\n"
    "  bouton droit : Importer..., Exporter..., Importer une texture...) et les textures\n"
    "  qu'un objet nomme sont relatifs au dossier de travail.\n"
    "  Quitter avec des modifications non export\351es les \351crit d'abord dans\n"
    "  $XDG_STATE_HOME/korvex/facetor-recovery.ogl (par d\351faut ~/.local/state/korvex/),\n"
    "  \340 reprendre par Importer... ; le d\351marrage suivant en donne le chemin.\n";

// The F1 help's shortcut lines, so the two lists never differ.
std::string shortcut_lines()
{
    const std::string& help = help_text();
    const std::size_t start = help.find(SHORTCUTS_HEADING);
    if (start == std::string::npos) return {};
    const std::size_t end = help.find("\n\n", start);
    return help.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

}  // namespace

const ProgramUsage& program_usage()
{
    static const ProgramUsage usage{"facetor", "[OBJET.ogl]",
                                    "Facetor, l'\351diteur d'objets 3D de la suite Korvex.",
                                    shortcut_lines() + UNDO_KEYS + "\n" + FILES};
    return usage;
}

}  // namespace facetor
