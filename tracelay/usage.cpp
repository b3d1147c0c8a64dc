// tracelay's --help text. Split literals keep a hex escape from swallowing the next letter.
#include "tracelay/usage.h"

namespace tracelay {

namespace {

constexpr char DETAILS[] =
    "Touches :\n"
    "  fl\xE8" "ches         posent la route section par section (haut : tout droit,\n"
    "                  gauche et droite : en tournant, bas : retire la derni\xE8re section) ;\n"
    "                  avec un objet choisi, le d\xE9placent\n"
    "  Page pr\xE9" "c/suiv  montent ou descendent l'objet choisi\n"
    "  a et z          augmentent ou diminuent le pas de virage\n"
    "  o et p          \xE9largissent ou r\xE9tr\xE9" "cissent la route\n"
    "  e               ferme le circuit\n"
    "  TAB             choisit l'objet suivant, puis revient au trac\xE9\n"
    "  * et /          agrandissent ou r\xE9" "duisent l'objet choisi\n"
    "  + et -          tournent l'objet choisi\n"
    "  ) et =          rapprochent ou \xE9loignent la vue\n"
    "  RETOUR ARRIERE  change de vue : dessus, 3/4, c\xF4t\xE9\n"
    "  souris          le bouton gauche d\xE9place la vue, le bouton droit ouvre le menu\n"
    "  ECHAP           quitte\n"
    "\n"
    "Fichiers :\n"
    "  Les circuits et les objets se chargent et s'enregistrent par le menu ; leurs noms,\n"
    "  tap\xE9s sur la console, et ceux des objets et textures qu'ils nomment sont relatifs\n"
    "  au dossier de travail.\n";

}  // namespace

const ProgramUsage& program_usage()
{
    static const ProgramUsage usage{"tracelay", "",
                                    "Tracelay, l'\xE9" "diteur de circuits de la suite Korvex.",
                                    DETAILS};
    return usage;
}

}  // namespace tracelay
