// The textures of the sample world, painted in code: 256 x 256 pictures written as SGI files
// under "Textures/" (relative to the simulator's working directory, like every path that the
// object files name).
#pragma once

#include "tools/image.h"

#include <string>
#include <vector>

namespace world {

constexpr int TEXTURE_SIDE = 256;

struct TextureFile {
    std::string path;  // as object files name it
    int channels;      // 3, or 4 where the picture has transparent parts
    Image image;
};

// File names, shared with the models that use them.
inline const std::string TEX_CHEQUERED = "Textures/damier.rgb";
inline const std::string TEX_AD_VELMO = "Textures/pub_velmo.rgb";
inline const std::string TEX_AD_FASTA = "Textures/pub_fasta.rgb";
inline const std::string TEX_AD_ZEPHYR = "Textures/pub_zephyr.rgb";
inline const std::string TEX_CROWD = "Textures/foule.rgb";
inline const std::string TEX_FOLIAGE = "Textures/feuillage.rgb";
inline const std::string TEX_NUMBER_F1 = "Textures/numero_f1.rgb";
inline const std::string TEX_NUMBER_MOTO = "Textures/numero_moto.rgb";
inline const std::string TEX_SPONSOR_F1 = "Textures/sponsor_f1.rgb";

// Black and white squares, eight by eight.
Image chequered_flag();
// A sponsor's name across a coloured panel. `aspect` is the width over the height of the
// face the picture is stretched over, so that the lettering comes out in proportion there.
Image advert_panel(const std::string& name, Rgba8 background, Rgba8 ink, double aspect);
// Rows of spectators in many colours over the dark seats of a stand.
Image crowd();
// Leaves in greens; between them the picture is transparent, so the face's own colour shows.
Image foliage();
// A racing number on a plate of `plate` colour, rounded when `round`.
Image number_plate(const std::string& number, Rgba8 plate, Rgba8 ink, double aspect, bool round);

// Every texture of the world.
std::vector<TextureFile> world_textures();

}  // namespace world
