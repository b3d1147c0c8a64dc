// ogltool import: the command line of the OBJ import, its messages and its summary.
#include "ogltool/commands.h"
#include "ogltool/obj_import.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ogltool {

namespace {

// Reads the import command line into an ImportOptions, hands it to import_model and prints what
// comes back. One pass over the arguments sets options and gathers the paths, and the first
// mistake ends it through usage_error, before import_model is called. Messages go to standard
// error and the summary to standard output, so a script can separate them.
const char IMPORT_HELP[] =
    "Utilisation : ogltool import MODELE.obj SORTIE.ogl [--size N | --scale S] [--z-up]\n"
    "                             [--textures DOSSIER] [--force] [--colours N]\n"
    "\n"
    "Convertit un mod\350le Wavefront OBJ, avec ses mat\351riaux MTL, en fichier objet.\n"
    "  --size N            la plus grande dimension du mod\350le devient N unit\351s (40 par\n"
    "                      d\351faut), le mod\350le pos\351 et centr\351 sur l'origine\n"
    "  --scale S           multiplie les coordonn\351es par S, sans les centrer\n"
    "  --z-up              le troisi\350me axe du mod\350le est la hauteur (sinon le deuxi\350me)\n"
    "  --textures DOSSIER  dossier des textures SGI, dans le monde de SORTIE.ogl (le\n"
    "                      dossier au-dessus du sien) ; sinon Textures/ dans ce monde\n"
    "  --force             remplace une texture du m\352me nom qui tient une autre image\n"
    "                      (sinon la nouvelle prend un autre nom)\n"
    "  --colours N         garde au plus N couleurs (48 par d\351faut : la palette de\n"
    "                      facetor en tient 50, dont le noir et le blanc)\n";

// The whole text must be a number: "12abc" leaves end on the 'a' and is refused. Empty text needs
// its own test, since strtod then stops at once on the closing null. strtod also reads "inf" and
// "nan", which isfinite turns away. value is written even when the answer is false.
bool positive_number(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value) && value > 0;
}

}  // namespace

int run_import(const Arguments& args)
{
    ImportOptions options;
    Arguments positional;
    bool sized = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Guards each ++i below. The next argument is taken as the value whatever it looks like,
        // so "--textures --force" names a folder called --force.
        const bool has_value = i + 1 < args.size();
        if (a == "--help") {
            std::fputs(IMPORT_HELP, stdout);
            return EXIT_DONE;
        } else if (a == "--colours") {
            if (!has_value) return usage_error("import : --colours attend un nombre");
            double value = 0;
            // The 1e6 limit keeps the cast to int in range. "48" and "48.0" pass, "2.5" fails the
            // floor test and "0" has already failed as not positive. After ++i, args[i] is the
            // value quoted in the message.
            if (!positive_number(args[++i], value) || value != std::floor(value) || value > 1e6)
                return usage_error("import : --colours attend un entier positif, pas '" + args[i] +
                                   "'");
            options.colour_limit = static_cast<int>(value);
        } else if (a == "--force") {
            options.force = true;
        } else if (a == "--z-up") {
            options.z_up = true;
        } else if (a == "--size" || a == "--scale") {
            // One flag serves both options, so giving --size twice is refused as well.
            if (sized) return usage_error("import : --size et --scale s'excluent");
            if (!has_value) return usage_error("import : " + a + " attend un nombre");
            double value = 0;
            if (!positive_number(args[++i], value))
                return usage_error("import : " + a + " attend un nombre positif, pas '" + args[i] +
                                   "'");
            sized = true;
            options.fixed_scale = a == "--scale";
            (options.fixed_scale ? options.scale : options.size) = value;
        } else if (a == "--textures") {
            if (!has_value) return usage_error("import : --textures attend un dossier");
            options.texture_folder = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" is too short to be an option and counts as a path.
            return usage_error("import : option inconnue '" + a + "'");
        } else {
            positional.push_back(a);
        }
    }
    // Counted after the loop, so options may stand before, between or after the two paths.
    if (positional.size() != 2) return usage_error("import : MODELE.obj et SORTIE.ogl attendus");
    options.model_path = positional[0];
    options.output_path = positional[1];

    const ImportResult result = import_model(options);
    // Messages are printed whether or not the import succeeded, and flushed so that they come out
    // ahead of the summary.
    for (const std::string& m : result.messages) std::fprintf(stderr, "%s\n", m.c_str());
    std::fflush(stderr);
    if (!result.written) return EXIT_FAILED;
    std::fputs(format_import_summary(options, result.summary).c_str(), stdout);
    std::fflush(stdout);
    return EXIT_DONE;
}

}  // namespace ogltool
