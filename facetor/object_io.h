// Import and export of the edited object as an object file (".ogl").
#pragma once

#include <cstddef>
#include <string>

namespace facetor {

// Replaces the edited object with the polygons of an object file's text. Prints no file
// message; a texture that cannot be read is still told on standard error. Returns how many
// polygons took colour 0 because their colour did not fit the full palette.
int import_object_text(std::string text);

// Replaces the edited object with the file's polygons; colours are matched into the palette
// and textures looked up by name or loaded. False (and the object unchanged) when the file
// cannot be opened. Prints "Impossible d'ouvrir le fichier %s !" or "Fin de lecture du
// fichier de données '%s'.", after one line saying how many polygons lost their colour when
// the palette could not hold them all.
bool import_object_file(const std::string& path);

// A point line a cut-short block lacks is made by repeating the last point read, up to this
// many repeated points for the whole import (24 MB of points): far beyond any object made by
// hand, so that every plausible damaged file reads by that rule, yet a cut-short
// "Size: 2000000000" cannot fill the memory. The fuzz target lowers it to stay fast.
struct ImportSettings {
    std::size_t import_repeat_limit = 2'000'000;
};
extern ImportSettings import_settings;  // defined in object_io.cpp

// Writes the edited object. The old file is replaced only once the new one is complete, so a
// failed write keeps it; false then, with "Impossible de créer le fichier %s !". Prints
// "Fichier de données '%s' sauvegardé." on success.
bool export_object_file(const std::string& path);
// The bytes export_object_file writes.
std::string format_edited_object();

}  // namespace facetor
