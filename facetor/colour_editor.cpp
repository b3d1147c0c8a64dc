#include "facetor/colour_editor.h"

#include <GL/freeglut.h>

namespace facetor {

ColourEntry edited_colour{0, 0, 0, 1};
int edited_channel = CHANNEL_RED;
int preview_angle_x = 30;
int preview_angle_y = 30;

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
    case COLOUR_KEY_NEXT: edited_channel = (edited_channel + 1) % CHANNEL_COUNT; break;
    case COLOUR_KEY_RED: edited_channel = CHANNEL_RED; break;
    case COLOUR_KEY_GREEN: edited_channel = CHANNEL_GREEN; break;
    case COLOUR_KEY_BLUE: edited_channel = CHANNEL_BLUE; break;
    case COLOUR_KEY_ALPHA: edited_channel = CHANNEL_ALPHA; break;
    default: break;
    }
}

void on_colour_special_key(int key, int /*x*/, int /*y*/)
{
    float& value = channel_value(edited_colour, edited_channel);
    // The limit is tested before the step, so a component may end one step past 0 or 1.
    if (key == GLUT_KEY_PAGE_UP && value < 1.0f) value = static_cast<float>(value + CHANNEL_STEP);
    else if (key == GLUT_KEY_PAGE_DOWN && value > 0.0f)
        value = static_cast<float>(value - CHANNEL_STEP);
}

void on_colour_motion(int x, int y)
{
    preview_angle_y = y;
    preview_angle_x = x;
}

void accept_edited_colour()
{
    find_or_add_colour(edited_colour.r, edited_colour.g, edited_colour.b, edited_colour.a);
}

void reset_colour_editor()
{
    edited_colour = ColourEntry{0, 0, 0, 1};
    edited_channel = CHANNEL_RED;
    preview_angle_x = 30;
    preview_angle_y = 30;
}

}  // namespace facetor
