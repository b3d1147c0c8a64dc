// tracelay's --help text.
#include "tracelay/usage.h"

namespace tracelay {

namespace {

// The accented letters are Latin-1 bytes written as octal escapes, one byte each: \350 is è, \351
// é, \340 à and \364 ô. An octal escape ends after three digits, so a letter may follow directly,
// as in pr\351c; a hexadecimal escape would take that c as another digit. When aligning the key
// table, count an escape as one column: fl\350ches is 7 wide and 9 spaces follow, which puts its
// description after 18 columns, level with the continuation lines.
constexpr char DETAILS[] =
    "Touches :\n"
    "  fl\350ches         posent la route section par section (haut : tout droit,\n"
    "                  gauche et droite : en tournant, bas : retire la derni\350re section) ;\n"
    "                  avec un objet choisi, le d\351placent\n"
    "  Page pr\351c/suiv  montent ou descendent l'objet choisi\n"
    "  a et z          augmentent ou diminuent le pas de virage\n"
    "  o et p          \351largissent ou r\351tr\351cissent la route\n"
    "  e               ferme le circuit\n"
    "  TAB             choisit l'objet suivant, puis revient au trac\351\n"
    "  * et /          agrandissent ou r\351duisent l'objet choisi\n"
    "  + et -          tournent l'objet choisi\n"
    "  ) et =          rapprochent ou \351loignent la vue\n"
    "  RETOUR ARRIERE  change de vue : dessus, 3/4, c\364t\351\n"
    "  souris          le bouton gauche d\351place la vue, le bouton droit ouvre le menu\n"
    "  Ctrl+Z          annule la derni\350re modification du circuit\n"
    "  Ctrl+Y          la r\351tablit (aussi Ctrl+Maj+Z)\n"
    "  F5              essaie le circuit dans korvex, \340 c\364t\351 (voir Fichiers)\n"
    "  ECHAP           quitte\n"
    "\n"
    "Fichiers :\n"
    "  Les circuits et les objets se chargent et s'enregistrent par le menu ; leurs noms,\n"
    "  tap\351s sur la console, et ceux des objets et textures qu'ils nomment sont relatifs\n"
    "  au dossier de travail.\n"
    "  Quitter avec des modifications non enregistr\351es les \351crit d'abord dans\n"
    "  $XDG_STATE_HOME/korvex/tracelay-recovery.cir (par d\351faut ~/.local/state/korvex/),\n"
    "  \340 reprendre par Fichier > Importer ; le d\351marrage suivant en donne le chemin.\n"
    "  F5 \351crit le circuit dans $XDG_STATE_HOME/korvex/essai.cir (par d\351faut\n"
    "  ~/.local/state/korvex/), jamais dans le fichier ouvert, et lance dessus le korvex\n"
    "  install\351 \340 c\364t\351 de tracelay (sinon celui du PATH), dans ce dossier de travail,\n"
    "  avec le v\351hicule conduit en dernier ; tant qu'il roule, chaque modification y\n"
    "  est r\351\351crite.\n";

}  // namespace

// Callers get a reference to one shared constant object, which they neither own nor free.
const ProgramUsage& program_usage()
{
    // Built on the first call and kept until the program exits. The values are matched by
    // position, so their order must follow what ProgramUsage expects.
    static const ProgramUsage usage{
        "tracelay", "", "Tracelay, l'\351diteur de circuits de la suite Korvex.", DETAILS};
    return usage;
}

}  // namespace tracelay
