// The summary of an import, as printed on standard output.
#include "ogltool/obj_import_steps.h"

#include <algorithm>
#include <cstdio>

namespace ogltool {

// Counts the distinct colours among converted polygons and lays out the French text that reports
// an import. Colours are compared by exact equality of their four floats, so two that differ in
// the last bit count as two. import_model stores that count in the summary once the files are
// saved, and the formatter turns the summary's counters and lists into lines without changing
// them.
int import_steps::count_colours(const std::vector<ObjectPolygon>& polygons)
{
    std::set<std::array<float, 4>> colours;
    const std::array<float, 4>* previous = nullptr;
    for (const ObjectPolygon& p : polygons) {
        if (previous && *previous == p.colour) continue;  // runs of one colour
        colours.insert(p.colour);
        previous = &p.colour;
    }
    return static_cast<int>(colours.size());
}

std::string format_import_summary(const ImportOptions& options, const ImportSummary& s)
{
    std::string out =
        "Import de '" + options.model_path + "' dans '" + options.output_path + "' :\n";
    auto line = [&](const char* label, std::size_t value) {
        out += "  ";
        out += label;
        out += " : " + std::to_string(value) + "\n";
    };
    line("faces lues", static_cast<std::size_t>(s.faces));
    line("polygones \351crits", static_cast<std::size_t>(s.polygons));
    line("faces d\351coup\351es", static_cast<std::size_t>(s.split_faces));
    // The longer line appears when fewer colours were written than the model has: 300 in the model
    // and 256 written give it, 40 and 40 give the plain count.
    if (s.model_colours > s.colours) {
        out += "  couleurs : " + std::to_string(s.colours) + " (le mod\350le en a " +
               std::to_string(s.model_colours) + ", ramen\351es \340 " +
               std::to_string(options.colour_limit) + " pour la palette de facetor ; " +
               std::to_string(s.recoloured) + " polygones changent de couleur)\n";
    } else {
        line("couleurs", static_cast<std::size_t>(s.colours));
    }
    // Replaced textures are already among s.textures, so they are not added again: 2 written, 1 of
    // them a replacement, and 3 reused give 5.
    line("textures", s.textures.size() + s.reused.size());
    for (const std::string& t : s.textures) {
        const bool replaced =
            std::find(s.replaced.begin(), s.replaced.end(), t) != s.replaced.end();
        out += "    " + t + (replaced ? " (remplac\351e)" : "") + "\n";
    }
    for (const std::string& t : s.reused) out += "    " + t + " (d\351j\340 l\340, identique)\n";
    line("polygones d\351g\351n\351r\351s apr\350s l'arrondi (ignor\351s)",
         static_cast<std::size_t>(s.degenerate));
    line("faces trop grandes pour \352tre d\351coup\351es (ignor\351es)",
         static_cast<std::size_t>(s.large_faces));
    if (s.over_budget > 0)
        line("faces \340 d\351couper au-del\340 du temps permis (ignor\351es)",
             static_cast<std::size_t>(s.over_budget));
    // Requiring a face keeps the percentage below from dividing by zero, and 100.0 makes that
    // division floating: 30 lost of 200 prints 15 %.
    if (s.faces > 0 && s.lost_faces > LOST_FACES_WARNING * s.faces) {
        char text[200];
        std::snprintf(text, sizeof text, "  faces perdues \340 l'arrondi : %d sur %d (%.0f %%)",
                      s.lost_faces, s.faces, 100.0 * s.lost_faces / s.faces);
        out += text;
        // Without a positive better_size there is nothing to suggest; otherwise the hint names the
        // option chosen by fixed_scale.
        if (s.better_size > 0) {
            std::snprintf(text, sizeof text, " ; %s %g en garde 99 %%",
                          options.fixed_scale ? "--scale" : "--size", s.better_size);
            out += text;
        }
        out += "\n";
    }
    if (s.vertex_colours) out += "  couleurs des sommets : faces sans mat\351riau peintes\n";
    line("faces de moins de trois sommets (ignor\351es)", static_cast<std::size_t>(s.small_faces));
    line("lignes et points (ignor\351s)", static_cast<std::size_t>(s.lines_and_points));
    return out;
}

}  // namespace ogltool
