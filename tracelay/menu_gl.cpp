// The right-button menu as GLUT shows it, and the full screen its entry asks of GLUT.
#include "tracelay/menu.h"

#include "common/window_geometry.h"

#include <GL/freeglut.h>

namespace tracelay {

void build_menus()
{
    const int file_menu = glutCreateMenu(menu_select);
    glutAddMenuEntry("Importer", MENU_LOAD_CIRCUIT);
    glutAddMenuEntry("Exporter", MENU_SAVE_CIRCUIT);
    glutAddMenuEntry("Importer un objet", MENU_IMPORT_OBJECT);
    glutAddMenuEntry("Quitter", MENU_QUIT);

    const int display_menu = glutCreateMenu(menu_select);
    glutAddMenuEntry("Plein ecran", MENU_FULL_SCREEN);
    glutAddMenuEntry("Effacer le circuit", MENU_CLEAR_CIRCUIT);

    const int view_menu = glutCreateMenu(menu_select);
    glutAddMenuEntry("Vue de 3/4", MENU_VIEW_THREE_QUARTER);
    glutAddMenuEntry("Vue de Dessus", MENU_VIEW_TOP);
    glutAddMenuEntry("Vue de C\364t\351", MENU_VIEW_SIDE);

    const int main_menu = glutCreateMenu(menu_select);
    glutAddSubMenu("Fichier", file_menu);
    glutAddSubMenu("Affichage", display_menu);
    glutAddSubMenu("Vue", view_menu);
    glutSetMenu(main_menu);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void set_full_screen(bool on)
{
    if (on) {
        glutFullScreen();
        return;
    }
    // The window stays where full screen left it; only its size comes back, the one it
    // opened with.
    glutReshapeWindow(main_window_start().width, main_window_start().height);
}

}  // namespace tracelay
