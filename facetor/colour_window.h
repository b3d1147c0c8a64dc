// The colour-creation window "Palette de couleurs": four gauges (red, green, blue, alpha), a
// preview of the composed colour, and a menu that adds the colour to the palette or drops it.
#pragma once

#include "facetor/object_model.h"

namespace facetor {

// Values of the colour window's menu.
enum ColourMenuValue : int {
    COLOUR_MENU_OK = 0,
    COLOUR_MENU_CANCEL = 1,
};

constexpr ColourEntry RED_GAUGE{1, 0, 0, 1};
constexpr ColourEntry GREEN_GAUGE{0, 1, 0, 1};
constexpr ColourEntry BLUE_GAUGE{0, 0, 1, 1};
constexpr ColourEntry ALPHA_GAUGE{0.7f, 0.7f, 0.7f, 1};
constexpr ColourEntry GAUGE_BACKGROUND{0.3f, 0.3f, 0.3f, 1};
constexpr ColourEntry GAUGE_FRAME{1, 0, 0, 1};

// Opens the window composing (r, g, b, a). While it is open, a further call only brings it
// to the front: there is one composed colour and one window id.
void open_colour_window(float r, float g, float b, float a);

void setup_colour_gl();
void build_colour_menu();
void on_colour_menu(int value);
// glutDisplayFunc of the colour window: clear, draw_colour_scene, swap.
void display_colour_window();
// The four gauges and the preview, between the clear and the swap.
void draw_colour_scene();
// One gauge at the origin, filled to `value` (0 empty, 1 full), framed when selected.
void draw_channel_bar(const ColourEntry& colour, float value, bool selected);
void draw_colour_preview();

}  // namespace facetor
