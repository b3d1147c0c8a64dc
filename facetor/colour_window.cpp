// The colour window: its GL state, gauges, preview, menu, opening and closing.
#include "facetor/colour_window.h"

#include "common/messages.h"
#include "facetor/colour_editor.h"
#include "facetor/edit_window.h"
#include "facetor/editor_windows.h"
#include "facetor/view_state.h"

#include <GL/freeglut.h>

#include <cstdio>

namespace facetor {

namespace {

// Runs the colour window from opening to closing: one GLUT window whose picture is drawn entirely
// from colour_editor, which the key and pointer callbacks change. view_state.colour_window is the
// link between the steps: 0 means closed, and any other value makes a further opening raise the
// existing window. The menu ends the session, adding the colour first when OK was chosen.
constexpr float GAUGE_HALF_WIDTH = 5.0f;
constexpr float GAUGE_HALF_HEIGHT = 10.0f;
constexpr float GAUGE_SPACING = 15.0f;

void close_colour_window()
{
    // The edit window is made current first, so no call lands on a destroyed window.
    glutSetWindow(view_state.edit_window);
    if (view_state.colour_window != 0) glutDestroyWindow(view_state.colour_window);
    // Back to 0, or the next opening would try to raise a window that is gone.
    view_state.colour_window = 0;
}

// Closed from its frame: the window is going away already, and the editor goes on.
void on_colour_window_closed() { view_state.colour_window = 0; }

}  // namespace

// GL state belongs to the current context, so this runs after the window has been created and made
// current.
void setup_colour_gl()
{
    glClearDepth(1.0);
    glClearColor(0.8f, 0.8f, 1.0f, 0.0f);
    glShadeModel(GL_FLAT);
    setup_front_and_back_lights();

    // The preview shows its alpha against the background.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
}

// glutCreateMenu makes the new menu current; the entries and the button attachment that follow
// apply to it and to the current window.
void build_colour_menu()
{
    glutCreateMenu(on_colour_menu);
    glutAddMenuEntry("OK", COLOUR_MENU_OK);
    glutAddMenuEntry("Annuler", COLOUR_MENU_CANCEL);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

// Both entries close the window; a value that is neither of them changes nothing.
void on_colour_menu(int value)
{
    if (value == COLOUR_MENU_OK) accept_edited_colour();
    if (value == COLOUR_MENU_OK || value == COLOUR_MENU_CANCEL) close_colour_window();
}

void open_colour_window(float r, float g, float b, float a)
{
    // A window already open keeps the colour being composed: the r, g, b and a of this call are
    // ignored.
    if (view_state.colour_window != 0) {
        glutSetWindow(view_state.colour_window);
        glutShowWindow();
        glutPopWindow();
        return;
    }
    colour_editor.edited_colour = ColourEntry{r, g, b, a};

    // GLUT reads these settings when it creates the window, so they come first. The depth buffer
    // serves the depth test, the double buffer the swap in display_colour_window.
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(700, 20);
    glutInitWindowSize(150, 200);
    const int id = glutCreateWindow("Palette de couleurs");
    // On failure the id stays 0, so a later call can try again.
    if (id <= 0) {
        std::fputs(WINDOW_CREATION_FAILED, stdout);
        std::fflush(stdout);
        return;
    }
    // The new window is now the current one, which is what the menu and the callbacks below attach
    // to.
    view_state.colour_window = id;
    setup_colour_gl();
    build_colour_menu();
    glutReshapeFunc(on_reshape);
    glutSpecialFunc(on_colour_special_key);
    glutMotionFunc(on_colour_motion);
    glutKeyboardFunc(on_colour_key);
    glutDisplayFunc(display_colour_window);
    glutCloseFunc(on_colour_window_closed);
}

void draw_channel_bar(const ColourEntry& colour, float value, bool selected)
{
    const float w = GAUGE_HALF_WIDTH;
    const float h = GAUGE_HALF_HEIGHT;
    // Without the depth test, drawing order alone decides what shows: the frame is drawn last and
    // stays visible over the bar although it lies behind it, at z = -1.
    glDisable(GL_DEPTH_TEST);

    set_diffuse(GAUGE_BACKGROUND);
    glBegin(GL_POLYGON);
    glVertex3f(-w, -h, -1);
    glVertex3f(w, -h, -1);
    glVertex3f(w, h, -1);
    glVertex3f(-w, h, -1);
    glEnd();

    // Maps 0..1 onto -h..h: 0.25 gives -5, a quarter of the way up. A component one step past 1,
    // at 1.02, gives 10.4 and rises slightly above the background.
    const float top = 2 * h * value - h;
    set_diffuse(colour);
    glBegin(GL_POLYGON);
    glVertex3f(-w, -h, 0);
    glVertex3f(w, -h, 0);
    glVertex3f(w, top, 0);
    glVertex3f(-w, top, 0);
    glEnd();

    if (selected) {
        set_diffuse(GAUGE_FRAME);
        // A strip does not close itself, so the first corner is repeated at the end.
        glBegin(GL_LINE_STRIP);
        glVertex3f(-w, -h, -1);
        glVertex3f(w, -h, -1);
        glVertex3f(w, h, -1);
        glVertex3f(-w, h, -1);
        glVertex3f(-w, -h, -1);
        glEnd();
    }
    // Enabled whatever its state was on entry, so the preview is drawn with depth testing.
    glEnable(GL_DEPTH_TEST);
}

// The rectangle is centred on the origin, so the caller's rotations turn it about its own middle.
void draw_colour_preview()
{
    set_diffuse(colour_editor.edited_colour);
    glBegin(GL_POLYGON);
    glVertex3f(-20, -15, 0);
    glVertex3f(20, -15, 0);
    glVertex3f(20, 15, 0);
    glVertex3f(-20, 15, 0);
    glEnd();
}

void draw_colour_scene()
{
    glPushMatrix();
    glTranslatef(-22, -20, -100);
    // Indexed by channel number, so the order must follow the ColourChannel values.
    const ColourEntry* const gauges[CHANNEL_COUNT] = {&RED_GAUGE, &GREEN_GAUGE, &BLUE_GAUGE,
                                                      &ALPHA_GAUGE};
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        // The shifts add up within the pushed matrix: the gauges stand at x = -22, -7, 8 and 23.
        if (channel > 0) glTranslatef(GAUGE_SPACING, 0, 0);
        draw_channel_bar(*gauges[channel], channel_value(colour_editor.edited_colour, channel),
                         colour_editor.edited_channel == channel);
    }
    glPopMatrix();

    glPushMatrix();
    // GL applies the last transformation to the vertices first: the turn about the vertical axis,
    // then the tilt, then the move into place.
    glTranslatef(0, 14, -100);
    glRotatef(static_cast<float>(colour_editor.preview_angle_y), 1, 0, 0);
    glRotatef(static_cast<float>(colour_editor.preview_angle_x), 0, 1, 0);
    draw_colour_preview();
    glPopMatrix();
}

void display_colour_window()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_colour_scene();
    glFlush();
    glutSwapBuffers();
}

}  // namespace facetor
