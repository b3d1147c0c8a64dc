// The palette sub-window: where swatches go and how they are drawn.
#include "facetor/palette.h"

#include "facetor/edit_window.h"
#include "facetor/view_state.h"

#include "common/sgi_image.h"
#include "common/texture_state.h"

#include <GL/freeglut.h>

namespace facetor {

namespace {

// Axis of the selected swatch's spin.
constexpr float SPIN_AXIS[3] = {1.0f, 0.3f, 0.4f};

// Must follow the translation to the swatch's place, so that the tile turns about its own centre.
// The axis need not have unit length, as glRotatef normalises it.
void spin() { glRotatef(view_state.motif_angle, SPIN_AXIS[0], SPIN_AXIS[1], SPIN_AXIS[2]); }

}  // namespace

SwatchPlace colour_swatch_place(int index)
{
    // Rows go downwards: index 5 is column 1 of row 2, at (12, -32).
    return {static_cast<float>(index % 2) * SWATCH_COLUMN_STEP,
            -static_cast<float>(index / 2) * COLOUR_ROW_STEP};
}

SwatchPlace texture_swatch_place(int index, int colours)
{
    // Integer division counts complete pairs: 2 or 3 colours both give -32, 4 give -48. With 2
    // colours, texture 3 lands at (12, -46).
    const float first_row = -COLOUR_ROW_STEP * static_cast<float>(colours / 2 + 1);
    return {static_cast<float>(index % 2) * SWATCH_COLUMN_STEP,
            first_row - static_cast<float>(index / 2) * TEXTURE_ROW_STEP};
}

void setup_palette_gl()
{
    glClearColor(0.223f, 0.223f, 0.223f, 0.0f);
    glClearDepth(1.0);
    glShadeModel(GL_FLAT);

    const GLfloat white[4] = {1, 1, 1, 1};
    const GLfloat positions[4][4] = {
        {0, 0, 1000, 1}, {0, 0, -1000, 1}, {0, 1000, 0, 1}, {0, -1000, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        // Needed for lights 1 to 3, whose default diffuse colour is black; only light 0 starts
        // white.
        glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0 + i, GL_POSITION, positions[i]);
        glEnable(GL_LIGHT0 + i);
    }
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    // The scene's uneven scale changes the length of a spinning tile's normal, which would
    // otherwise alter its brightness.
    glEnable(GL_NORMALIZE);

    // Set like the edit window's, although the palette never enables blending.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setup_texture_state();
}

void draw_swatch(const TextureEntry* texture, const ColourEntry* colour)
{
    const float h = SWATCH_HALF_SIZE;
    if (texture) {
        // Given a null pointer, glTexImage2D would leave the texture's contents undefined, so
        // nothing is drawn.
        if (!texture->pixels) return;
        glEnable(GL_TEXTURE_2D);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, TEXTURE_SIZE, TEXTURE_SIZE, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels.get());
        // The image's first row runs down the tile's left edge.
        glBegin(GL_POLYGON);
        glTexCoord2f(0, 0);
        glVertex3f(-h, h, 0);
        glTexCoord2f(1, 0);
        glVertex3f(-h, -h, 0);
        glTexCoord2f(1, 1);
        glVertex3f(h, -h, 0);
        glTexCoord2f(0, 1);
        glVertex3f(h, h, 0);
        glEnd();
        // Colour swatches set no texture coordinates and would be drawn textured if this stayed
        // on.
        glDisable(GL_TEXTURE_2D);
        return;
    }
    if (!colour) return;
    set_diffuse(*colour);
    glBegin(GL_POLYGON);
    glVertex3f(-h, h, 0);
    glVertex3f(-h, -h, 0);
    glVertex3f(h, -h, 0);
    glVertex3f(h, h, 0);
    glEnd();
}

void draw_palette_scene()
{
    glPushMatrix();
    // The scale makes square tiles in the tall, narrow viewport under a square frustum.
    glTranslatef(-80, 150, -500);
    // Applied to places as well as tiles: a 10 x 10 tile becomes 130 x 14 and a colour row step of
    // 16 becomes 22.4.
    glScalef(13, 1.4f, 1);

    const Polygon* const selected = object_model.selected_polygon;
    for (int i = 0; i < object_model.colour_count; ++i) {
        const SwatchPlace place = colour_swatch_place(i);
        // Each swatch gets its own matrix, so neither its offset nor its spin carries over to the
        // next.
        glPushMatrix();
        glTranslatef(place.x, place.y, 0);
        // A textured polygon still has a colour index, so the texture test keeps its colour from
        // spinning along with its tile.
        if (selected && selected->texture == -1 && selected->colour == i) spin();
        draw_swatch(nullptr, &object_model.colour_table[static_cast<std::size_t>(i)]);
        glPopMatrix();
    }
    for (int j = 0; j < object_model.texture_count; ++j) {
        // The colour count is read at each drawing, so the tiles move down as the palette grows.
        const SwatchPlace place = texture_swatch_place(j, object_model.colour_count);
        glPushMatrix();
        glTranslatef(place.x, place.y, 0);
        if (selected && selected->texture == j) spin();
        draw_swatch(&object_model.texture_table[static_cast<std::size_t>(j)], nullptr);
        glPopMatrix();
    }

    glPopMatrix();
}

void display_palette()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_palette_scene();
    glFlush();
    glutSwapBuffers();
}

}  // namespace facetor
