// What a model holds that the import cannot convert, said with its line: bad indices and
// vertices stop the import, unreadable material files and unknown materials leave faces grey.
#include "ogltool/check_finding.h"
#include "ogltool/obj_import_steps.h"

namespace ogltool::import_steps {

// Builds the prefix that opens a message about one line: "m.obj" and 12 give "m.obj:12: ". It ends
// in a space, so callers append their text directly.
std::string where(const std::string& file, std::uint32_t line)
{
    return file + ":" + std::to_string(line) + ": ";
}

// Returns nothing because neither case stops the import: a face whose material isn't found gets
// index -1 and the default style. It reads the loaded material files, so convert_model calls it
// after their load.
void report_materials(Import& im)
{
    bool all_loaded = true;
    for (const MaterialFile& file : im.material_files.files) {
        if (file.loaded) continue;
        all_loaded = false;
        im.message(where(im.options.model_path, file.line) + "fichier de mat\351riaux '" +
                   file.path + "' illisible (" + file.why + ") : les faces gardent le gris clair");
    }
    // Without its file every material is unknown: one message said it already.
    if (!all_loaded) return;
    std::set<std::string> known, reported;
    for (const ObjMaterial& m : im.material_files.materials) known.insert(m.name);
    for (const ObjStatement& use : im.lines.material_uses) {
        if (known.contains(use.text) || !reported.insert(use.text).second) continue;
        im.message(where(im.options.model_path, use.line) + "mat\351riau '" + use.text +
                   "' inconnu : ses faces sont en gris clair");
    }
}

// False makes convert_model stop before convert_face, which indexes im.points by corner without a
// bounds check.
bool report_bad_indices(Import& im)
{
    const std::vector<BadIndex>& bad = im.lines.bad_indices;
    if (bad.empty()) return true;
    for (std::size_t i = 0; i < bad.size() && i < MAX_REPORTED_LINES; ++i) {
        const BadIndex& b = bad[i];
        const char* what = b.element == 'v'   ? "de sommet"
                           : b.element == 't' ? "de coordonn\351e de texture"
                                              : "de normale";
        std::string text = where(im.options.model_path, b.line) + "indice " + what + " ";
        switch (b.kind) {
        case BadIndex::ZERO: text += "0 invalide (les indices commencent \340 1)"; break;
        case BadIndex::NOT_A_NUMBER: text += "illisible"; break;
        case BadIndex::BEYOND:
            text += std::to_string(b.index) + " hors limites (" + std::to_string(b.available) +
                    " disponibles)";
            break;
        }
        im.message(text + " dans '" + b.token + "'");
    }
    // The sizes are unsigned, so this test also keeps the subtraction from wrapping. With three
    // entries past the cap, the loop prints up to the cap and this line counts the other 3.
    if (bad.size() > MAX_REPORTED_LINES)
        im.message(im.options.model_path + ": " + std::to_string(bad.size() - MAX_REPORTED_LINES) +
                   " autres indices invalides");
    im.message(im.options.model_path + ": indices invalides" + NOTHING_WRITTEN);
    return false;
}

// Runs only once report_bad_indices has returned true, so a model with both faults hears of its
// indices first. Any entry stops the import, whether or not a face uses that vertex, whereas
// place_points tests only used ones.
bool report_bad_vertices(Import& im)
{
    const std::vector<BadVertex>& bad = im.lines.bad_vertices;
    if (bad.empty()) return true;
    for (std::size_t i = 0; i < bad.size() && i < MAX_REPORTED_LINES; ++i) {
        const BadVertex& b = bad[i];
        std::string text = where(im.options.model_path, b.line);
        switch (b.kind) {
        case BadVertex::NOT_A_NUMBER:
            text += "coordonn\351e '" + escaped_name(b.token) + "' illisible";
            break;
        case BadVertex::NOT_FINITE:
            text += "sommet aux coordonn\351es non finies ('" + escaped_name(b.token) + "')";
            break;
        // The one kind that quotes no token.
        case BadVertex::MISSING: text += "sommet de moins de trois coordonn\351es"; break;
        }
        im.message(text);
    }
    if (bad.size() > MAX_REPORTED_LINES)
        im.message(im.options.model_path + ": " + std::to_string(bad.size() - MAX_REPORTED_LINES) +
                   " autres sommets illisibles");
    im.message(im.options.model_path + ": sommets illisibles" + NOTHING_WRITTEN);
    return false;
}

}  // namespace ogltool::import_steps
