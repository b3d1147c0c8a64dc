// The texture state every program draws its objects' images with: set once, for the whole run,
// in the context that draws them.
#pragma once

// Rows unpacked byte by byte (a 256-texel RGBA row is no concern, but the images' rows come
// whatever their width), the image in place of the lit colour (decal), and linear filters, on
// the texture bound now (the default one at start-up), without mipmaps.
void setup_texture_state();
