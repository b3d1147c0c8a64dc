// korvex's --help text.
#include "korvex/usage.h"

#include "common/korvex_state.h"
#include "korvex/time_trial.h"
#include "korvex/vehicle_choice.h"

namespace korvex {

namespace {

// Help text in Latin-1, one byte per accented letter. The octal escapes end after three digits, so
// `\351cran` is an é followed by "cran"; a hexadecimal escape would take the c as one more digit.
// Columns are aligned on printed characters, not source ones: `fl\350ches` prints 7, so 2 + 7 + 6
// spaces puts its description at column 15, like TAB's 2 + 3 + 10. The h and g lines are typed by
// hand, so a change to KEY_DASHBOARD or KEY_GHOST must be repeated here.
constexpr char DETAILS[] =
    "Touches de l'\351cran de s\351lection :\n"
    "  TAB          choisit l'autre v\351hicule\n"
    "  ENTREE       part sur le circuit avec le v\351hicule choisi\n"
    "  + et -       rapprochent ou \351loignent la cam\351ra de poursuite\n"
    "  ECHAP        quitte\n"
    "Touches de conduite :\n"
    "  fl\350ches      dirigent, acc\351l\350rent et freinent\n"
    "  TAB          change de cam\351ra : poursuite, \340 bord, fixe\n"
    "  1 \340 9        orientent la cam\351ra\n"
    "  + et -       rapprochent ou \351loignent la cam\351ra de poursuite\n"
    "  souris       un glissement tourne la vue ; le bouton droit ouvre le menu de rendu\n"
    "  h            montre ou cache le tableau de bord (vitesse, tours, record)\n"
    "  g            montre ou cache le fant\364me du tour record\n"
    "  m            coupe ou remet le son\n"
    "  ECHAP        quitte\n"
    "\n"
    "Son (OpenAL) :\n"
    "  --son        signale sur la console pourquoi il n'y a pas de son\n"
    "  --muet       part sans son ; m le remet\n"
    "  Sans sortie audio, korvex reste muet sans rien dire. La sortie se choisit dans la\n"
    "  configuration d'OpenAL Soft (~/.alsoftrc, ALSOFT_DRIVERS=pulse, alsa, ...).\n"
    "\n"
    "Fichiers :\n"
    "  Le monde (Objets/, Textures/, Circuits/Velmo.cir) est lu dans le dossier de travail\n"
    "  s'il contient Circuits/Velmo.cir, sinon dans ../share/korvex \340 partir du dossier\n"
    "  de l'ex\351cutable. CIRCUIT.cir remplace Circuits/Velmo.cir ; les objets qu'il nomme\n"
    "  sont cherch\351s dans le dossier de travail, puis dans le dossier au-dessus de celui\n"
    "  du circuit.\n"
    "  Le record de chaque circuit et v\351hicule, et son fant\364me, sont gard\351s dans\n"
    "  $XDG_DATA_HOME/korvex/ (par d\351faut ~/.local/share/korvex/) d\350s que --tableau,\n"
    "  h ou g ont lanc\351 le contre-la-montre ; un circuit modifi\351 est un nouveau circuit.\n";

}  // namespace

// The reference stays valid until the program exits, since it names a function-local static built
// on the first call.
const ProgramUsage& program_usage()
{
    // The braces fill the members by position, so their order matters. Option and vehicle names
    // come from the constants the command line is matched against, but the synopsis and the help
    // lines spell them out again and must be changed with them. Adjacent literals join with
    // nothing between, hence the space kept before each break.
    static const ProgramUsage usage{"korvex",
                                    "[--vehicule f1|moto] [CIRCUIT.cir]",
                                    "Korvex, un simulateur de conduite en 3D.",
                                    DETAILS,
                                    {{VEHICLE_OPTION,
                                      {VEHICLE_NAME_FORMULA1, VEHICLE_NAME_MOTORBIKE},
                                      "  --vehicule f1|moto  part aussit\364t avec ce v\351hicule, "
                                      "sans l'\351cran de s\351lection\n"},
                                     {OPTION_DASHBOARD,
                                      {},
                                      "  --tableau           montre le tableau de bord et le "
                                      "fant\364me d\350s le d\351part\n"}}};
    return usage;
}

}  // namespace korvex
