// korvex's --help text. Split literals keep a hex escape from swallowing the next letter.
#include "korvex/usage.h"

namespace korvex {

namespace {

constexpr char DETAILS[] =
    "Touches de l'\xE9" "cran de s\xE9lection :\n"
    "  TAB          choisit l'autre v\xE9hicule\n"
    "  ENTREE       part sur le circuit avec le v\xE9hicule choisi\n"
    "  + et -       rapprochent ou \xE9loignent la cam\xE9ra de poursuite\n"
    "  ECHAP        quitte\n"
    "Touches de conduite :\n"
    "  fl\xE8" "ches      dirigent, acc\xE9l\xE8rent et freinent\n"
    "  TAB          change de cam\xE9ra : poursuite, \xE0 bord, fixe\n"
    "  1 \xE0 9        orientent la cam\xE9ra\n"
    "  + et -       rapprochent ou \xE9loignent la cam\xE9ra de poursuite\n"
    "  souris       un glissement tourne la vue ; le bouton droit ouvre le menu de rendu\n"
    "  ECHAP        quitte\n"
    "\n"
    "Fichiers :\n"
    "  Le monde (Objets/, Textures/, Circuits/Velmo.cir) est lu dans le dossier de travail\n"
    "  s'il contient Circuits/Velmo.cir, sinon dans ../share/korvex \xE0 partir du dossier\n"
    "  de l'ex\xE9" "cutable. CIRCUIT.cir remplace Circuits/Velmo.cir ; les objets qu'il nomme\n"
    "  sont cherch\xE9s dans le dossier de travail, puis dans le dossier au-dessus de celui\n"
    "  du circuit.\n";

}  // namespace

const ProgramUsage& program_usage()
{
    static const ProgramUsage usage{"korvex", "[CIRCUIT.cir]",
                                    "Korvex, un simulateur de conduite en 3D.", DETAILS};
    return usage;
}

}  // namespace korvex
