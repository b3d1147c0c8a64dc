// The palette sub-window: every colour as a swatch and every texture as a tile, in rows of
// two, with the one the selected polygon uses spinning.
#pragma once

#include "facetor/object_model.h"

namespace facetor {

constexpr float SWATCH_HALF_SIZE = 5.0f;
constexpr float SWATCH_COLUMN_STEP = 12.0f;
constexpr float COLOUR_ROW_STEP = 16.0f;
constexpr float TEXTURE_ROW_STEP = 14.0f;

// The fixed state of the palette. Called once, palette current.
void setup_palette_gl();
// glutDisplayFunc of the palette: clear, draw_palette_scene, swap.
void display_palette();
// Every swatch and tile, between the clear and the swap.
void draw_palette_scene();
// One 10 x 10 tile centred on the origin: the texture when one is given, else the colour.
void draw_swatch(const TextureEntry* texture, const ColourEntry* colour);

// Where draw_swatch is placed for colour i and texture j, in the palette's scaled frame
// (before the spin). Textures start one row step (of the colour rows) below the last
// complete pair of colours.
struct SwatchPlace {
    float x, y;
};
SwatchPlace colour_swatch_place(int index);
SwatchPlace texture_swatch_place(int index, int colours);

}  // namespace facetor
