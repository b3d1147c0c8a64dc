// What the colour-creation window composes: the colour, the selected gauge and the preview's
// orientation, with the keys and the pointer that change them. No GL here; the window itself
// is colour_window.h.
#pragma once

#include "facetor/object_model.h"

namespace facetor {

enum ColourChannel : int {
    CHANNEL_RED = 0,
    CHANNEL_GREEN = 1,
    CHANNEL_BLUE = 2,
    CHANNEL_ALPHA = 3,
};
constexpr int CHANNEL_COUNT = 4;
constexpr double CHANNEL_STEP = 0.02;

// Keys of the colour window (the key taken as an unsigned 8-bit character).
enum ColourKey : unsigned char {
    COLOUR_KEY_NEXT = 9,  // TAB
    COLOUR_KEY_RED = 'r',
    COLOUR_KEY_GREEN = 'v',
    COLOUR_KEY_BLUE = 'b',
    COLOUR_KEY_ALPHA = 't',
};

// What the colour window composes, at its start values.
struct ColourEditor {
    // The colour being composed; set anew at each opening.
    ColourEntry edited_colour{0, 0, 0, 1};
    // The selected gauge, kept from one opening to the next.
    int edited_channel = CHANNEL_RED;
    // Preview rotation in degrees: about the vertical axis from the pointer's x, about the
    // horizontal axis from its y. Kept between openings.
    int preview_angle_x = 30;
    int preview_angle_y = 30;
};

extern ColourEditor colour_editor;  // defined in colour_editor.cpp

// The component of edited_colour that gauge `channel` shows.
float& channel_value(ColourEntry& colour, int channel);

// glutKeyboardFunc, glutSpecialFunc and glutMotionFunc of the colour window.
void on_colour_key(unsigned char key, int x, int y);
void on_colour_special_key(int key, int x, int y);
void on_colour_motion(int x, int y);

// "OK": the composed colour joins the palette unless an equal one is there or it is full.
void accept_edited_colour();

}  // namespace facetor
