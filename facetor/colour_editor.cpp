// The colour window's keys and pointer, and the composed colour joining the palette.
#include "facetor/colour_editor.h"

#include "facetor/edit_history.h"

#include <GL/freeglut.h>

namespace facetor {

ColourEditor colour_editor;

float& channel_value(ColourEntry& colour, int channel)
{
    switch (channel) {
    case CHANNEL_GREEN: return colour.g;
    case CHANNEL_BLUE: return colour.b;
    case CHANNEL_ALPHA: return colour.a;
    default: return colour.r;
    }
}

void on_colour_key(unsigned char key, int /*x*/, int /*y*/)
{
    switch (key) {
    case COLOUR_KEY_NEXT:
        colour_editor.edited_channel = (colour_editor.edited_channel + 1) % CHANNEL_COUNT;
        break;
    case COLOUR_KEY_RED: colour_editor.edited_channel = CHANNEL_RED; break;
    case COLOUR_KEY_GREEN: colour_editor.edited_channel = CHANNEL_GREEN; break;
    case COLOUR_KEY_BLUE: colour_editor.edited_channel = CHANNEL_BLUE; break;
    case COLOUR_KEY_ALPHA: colour_editor.edited_channel = CHANNEL_ALPHA; break;
    default: break;
    }
}

void on_colour_special_key(int key, int /*x*/, int /*y*/)
{
    float& value = channel_value(colour_editor.edited_colour, colour_editor.edited_channel);
    // The limit is tested before the step, so a component may end one step past 0 or 1.
    if (key == GLUT_KEY_PAGE_UP && value < 1.0f) value = static_cast<float>(value + CHANNEL_STEP);
    else if (key == GLUT_KEY_PAGE_DOWN && value > 0.0f)
        value = static_cast<float>(value - CHANNEL_STEP);
}

void on_colour_motion(int x, int y)
{
    colour_editor.preview_angle_y = y;
    colour_editor.preview_angle_x = x;
}

void accept_edited_colour()
{
    edit_step("nouvelle couleur", UNDO_NO_KEY, [] {
        find_or_add_colour(colour_editor.edited_colour.r, colour_editor.edited_colour.g,
                           colour_editor.edited_colour.b, colour_editor.edited_colour.a);
    });
}

}  // namespace facetor
