// The help text F1 prints, joined once.
#include "facetor/help_text.h"

#include <cstdio>

namespace facetor {

namespace {

// One string per line group, in the order they are printed. "\262" is "²" in Windows-1252.
constexpr const char* HELP_LINES[] = {
    "\n                     - AIDE -\n\n",
    "    Facetor: Editeur sommaire d'objets en 3D\n",
    "             par l'equipe de developpement Korvex\n",
    "      Derniere version: Le 23.03.1999\n\n",
    "    Presentation:\n",
    " La fenetre principale est la fenetre d'edition de l'objet.\n",
    "Toutes les modifications sont visibles instantanement dans\n",
    "fenetre.\n",
    " La barre verticale a droite contient la palette de couleurs\n",
    "La couleur de la face selectionnee de l'objet en cours\n",
    "d'edition est celle du motif en rotation sur cette barre.\n",
    "Sur cette barre sont egalement representees les textures en\n",
    "memoire.\n",
    "Notez que ne sont representees que les couleurs et textures\n",
    "chargees a l'importation de l'objet ou celles ajoutees\n",
    "manuellement.\n\n",
    "De nombreuses fonctionnalites sont accessibles a partir du\n",
    "menu qui peut etre appele en cliquant avec le bouton droite\n",
    "de la souris dans la fenetre d'edition\n\n",
    SHORTCUTS_HEADING,
    "      [TAB] .... Passer a la selection suivante.\n",
    "        [\262] .... Revenir a la selection precedente.\n",
    "   [ESPACE] .... Permuter le mode Selection du polygone <-> Selection du point.\n",
    "[BACKSPACE] .... Changer la couleur de la face selectionnee.\n",
    "    [INSER] .... Dupliquer la selection.\n",
    "    [SUPPR] .... Supprimer la selection.\n",
    "        [r] .... Inverser l'ordre des points du polygone selectionne.\n",
    "        [d] .... Decaler les indices des points du polygone selectionne.\n",
    "   [Gauche] .... Deplacer negativement l'objet ou la selection sur l'axe des X.\n",
    "   [Droite] .... Deplacer positivement l'objet ou la selection sur l'axe des X.\n",
    "     [Haut] .... Deplacer negativement l'objet ou la selection sur l'axe des Y.\n",
    "      [Bas] .... Deplacer positivement l'objet ou la selection sur l'axe des Y.\n",
    "[Page suiv] .... Deplacer negativement l'objet ou la selection sur l'axe des Z.\n",
    "[Page prec] .... Deplacer positivement l'objet ou la selection sur l'axe des Z.\n",
    "        [)] .... Dezoomer sur l'objet en cours d'edition.\n",
    "        [=] .... Zoomer sur l'objet en cours d'edition.\n",
    "       [F1] .... Obtenir cette aide.\n",
    "      [ESC] .... Quitter le logiciel.\n",
    "\n\n",
};

// Joins the entries in array order and puts nothing between them, so each string must carry its
// own line breaks: one "\n" ends a line, and a second leaves a blank line after it. An entry
// without one would run into the next.
std::string join_help()
{
    std::string text;
    for (const char* line : HELP_LINES) text += line;
    return text;
}

}  // namespace

// Returns a reference to one shared string, so callers can keep it without copying for as long as
// the program runs normally.
const std::string& help_text()
{
    // Built on the first call and reused afterwards, so edits to the table need no other change
    // here. Being local, it also does not depend on the order in which static objects of different
    // source files are initialised.
    static const std::string text = join_help();
    return text;
}

void print_help()
{
    // fputs writes the text as it stands, so a percent sign added to the help would need no
    // escaping, as it would in a printf format.
    std::fputs(help_text().c_str(), stdout);
    // The program goes on running after the help is printed, so without the flush the text could
    // stay in the buffer when output is not a terminal.
    std::fflush(stdout);
}

}  // namespace facetor
