// The OBJ conversion in memory, step after step: the model read by the line reading
// (obj_lines.h) and its material files by tinyobjloader (obj_materials.h), what cannot be
// converted reported, the points placed and sized, the faces made polygons, their colours
// brought within facetor's palette. Writing is obj_import_write.cpp's.
#include "ogltool/obj_import.h"

#include "common/colour_reduce.h"
#include "common/data_path.h"
#include "ogltool/check_context.h"
#include "ogltool/obj_import_steps.h"

#include <algorithm>
#include <cstdio>

namespace ogltool {

using import_steps::Import;
using import_steps::NOTHING_WRITTEN;

std::string output_world(const std::string& output_path) { return world_folder_of(output_path); }

std::optional<ConvertedModel> convert_model(const std::string& model_text,
                                            const ImportOptions& options, ImportResult& result)
{
    // A byte order mark of UTF-8 is no statement; one of UTF-16 or UTF-32 says the text is
    // unreadable here.
    const std::string obj_text = without_utf8_mark(model_text);
    Import im(options, result);
    im.world = output_world(options.output_path);
    if (options.texture_folder.empty()) {
        im.name_folder = "Textures";
        im.texture_folder = import_steps::texture_path(im, im.name_folder);
    } else {
        const std::optional<std::string> inside = folder_within(options.texture_folder, im.world);
        if (!inside) {
            im.message(options.texture_folder + ": dossier de textures hors du monde '" + im.world +
                       "' de " + options.output_path + ", d'o\371 korvex lit les noms de texture" +
                       NOTHING_WRITTEN);
            return std::nullopt;
        }
        im.name_folder = *inside;
        im.texture_folder = options.texture_folder;
    }
    if (const char* wide = wide_encoding(obj_text)) {
        im.message(options.model_path + ": fichier en " + wide +
                   ", pas en UTF-8 : le r\351enregistrer en UTF-8" + NOTHING_WRITTEN);
        return std::nullopt;
    }
    im.lines = scan_obj_lines(obj_text);
    result.summary.small_faces = static_cast<int>(im.lines.small_faces);
    result.summary.lines_and_points = static_cast<int>(im.lines.lines + im.lines.points);
    if (!import_steps::report_bad_indices(im) || !import_steps::report_bad_vertices(im))
        return std::nullopt;
    if (im.lines.unreadable) {
        im.message(options.model_path + ": le mod\350le n'a pas pu \352tre lu");
        return std::nullopt;
    }
    im.material_files.load(im.lines.material_files);
    import_steps::report_materials(im);
    if (im.lines.face_lines.empty()) {
        im.message(options.model_path + ": aucune face \340 convertir" + NOTHING_WRITTEN);
        return std::nullopt;
    }
    if (!import_steps::place_points(im)) return std::nullopt;
    import_steps::convert_faces(im);
    if (im.polygons.empty()) {
        std::string better;
        if (result.summary.better_size > 0) {
            char text[80];
            std::snprintf(text, sizeof text, " (%s %g en garderait 99 %%)",
                          options.fixed_scale ? "--scale" : "--size", result.summary.better_size);
            better = text;
        }
        im.message(options.model_path + ": aucun polygone ne reste apr\350s l'arrondi" + better +
                   NOTHING_WRITTEN);
        return std::nullopt;
    }
    // Within facetor's palette, where a colour past the limit would turn black.
    result.summary.model_colours = static_cast<int>(count_polygon_colours(im.polygons).size());
    if (result.summary.model_colours > options.colour_limit)
        result.summary.recoloured =
            reduce_polygon_colours(im.polygons, std::max(1, options.colour_limit));
    const bool textured = std::any_of(im.polygons.begin(), im.polygons.end(),
                                      [](const ObjectPolygon& p) { return !p.texture.empty(); });
    if (textured && im.lines.texture_coordinates > 0)
        im.message(options.model_path +
                   ": note : les coordonn\351es de texture du mod\350le ne peuvent pas \352tre "
                   "gard\351es ; le fichier objet les d\351duit du nombre de points de "
                   "chaque polygone");
    return ConvertedModel{std::move(im.polygons), std::move(im.textures),
                          std::move(im.texture_folder)};
}

}  // namespace ogltool
