// Import and export of the edited object as an object file (".ogl").
#pragma once

#include <string>

namespace facetor {

// Replaces the edited object with the file's polygons; colours are matched into the palette
// and textures looked up by name or loaded. False (and the object unchanged) when the file
// cannot be opened. Prints "Impossible d'ouvrir le fichier %s !" or "Fin de lecture du
// fichier de données '%s'.".
bool import_object_file(const std::string& path);

// Writes the edited object. The old file is replaced only once the new one is complete, so a
// failed write keeps it; false then, with "Impossible de créer le fichier %s !". Prints
// "Fichier de données '%s' sauvegardé." on success.
bool export_object_file(const std::string& path);

}  // namespace facetor
