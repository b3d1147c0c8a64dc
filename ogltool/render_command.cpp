// `ogltool render FILE OUT.png`: an object file, or a circuit seen from above, drawn off
// screen and written as a PNG.
#include "ogltool/commands.h"

#include "common/circuit_file.h"
#include "common/data_path.h"
#include "common/failure_reason.h"
#include "common/file_io.h"
#include "common/messages.h"
#include "common/object_file.h"
#include "common/sgi_image.h"
#include "common/text_scanner.h"
#include "ogltool/check_context.h"
#include "ogltool/check_finding.h"
#include "ogltool/render_offscreen.h"
#include "ogltool/render_view.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace ogltool {

namespace {

// The extension is compared in lower case, so "A.CIR" is a circuit too. Whatever has another
// extension is drawn as an object.
bool is_circuit(const std::string& file)
{
    std::string ext = std::filesystem::path(file).extension().string();
    // tolower is undefined for a negative char, which an accented byte can be, hence the passage
    // through unsigned char.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".cir";
}

int cannot_read(const std::string& file)
{
    // Saved first, since fprintf may change errno. The function must therefore be called straight
    // after the read that failed.
    const int error = errno;
    std::fprintf(stderr, READ_FAILED, file.c_str());
    print_read_refusal(file, error);
    return EXIT_FAILED;
}

// Collects the texture names in file order, repeats included; report_missing_files drops the
// repeats.
struct TextureNames : ObjectBlockVisitor {
    std::vector<std::string> names;
    void texture(const std::string& name) override { names.push_back(name); }
};

// One line for each file the picture goes without, an object of the circuit or a texture,
// however many polygons or placements name it; the loader stays quiet while it draws.
void report_missing_files(const std::vector<std::string>& objects, bool textures)
{
    // Holds resolved paths, objects and textures together, so two names leading to the same path
    // are checked once.
    std::set<std::string> seen;
    for (const std::string& object : objects) {
        const std::string path = resolve_data_path(object);
        if (!seen.insert(path).second) continue;
        const std::optional<std::string> bytes = read_whole_file(path);
        if (!bytes) {
            std::fprintf(stderr, "ogltool : objet %s illisible (%s) : absent de l'image\n",
                         escaped_name(path).c_str(), failure_reason(errno).c_str());
            continue;
        }
        // Without textures the objects are still checked, but a missing image changes nothing in
        // the picture and is not reported.
        if (!textures) continue;
        TextureNames visitor;
        TextScanner scanner(*bytes);
        read_object_blocks(scanner, visitor);
        for (const std::string& name : visitor.names) {
            const std::string texture = resolve_data_path(name);
            // The set is shared by all the objects: a texture used by two of them gets one line at
            // most.
            if (!seen.insert(texture).second) continue;
            const std::optional<std::string> image = read_whole_file(texture);
            // From here an empty reason means the image was read and decoded. The decoder may give
            // its own reason for a failure; if it gives none, the general one is used.
            std::string reason = image ? "" : failure_reason(errno);
            int width = 0, height = 0, components = 0;
            if (image && !decode_rgb_image(*image, width, height, components, reason) &&
                reason.empty())
                reason = REASON_UNREADABLE;
            if (reason.empty()) continue;
            std::fprintf(stderr,
                         "ogltool : texture %s illisible (%s) : ses polygones sont sans "
                         "image\n",
                         escaped_name(texture).c_str(), reason.c_str());
        }
    }
    std::fflush(stderr);
}

}  // namespace

// Arguments are checked before any file is touched, and the output is written only once the whole
// picture has been drawn and encoded.
int run_render(const Arguments& args)
{
    std::string error;
    const auto options = parse_render_options(args, error);
    if (!options) return usage_error(error);

    // As korvex: the names inside a file are looked for from the working directory, then
    // from the world folder the file lies in (World/Objets/x.ogl, World/Circuits/x.cir).
    add_data_folder(world_folder_of(options->input));
    Picture picture;
    if (is_circuit(options->input)) {
        const auto circuit = read_circuit_file(options->input);
        if (!circuit) return cannot_read(options->input);
        // Bounds by file name, so that an object placed forty times is measured once. A file that
        // could not be read is remembered too, as an empty optional.
        std::map<std::string, std::optional<Bounds>> by_name;
        std::vector<std::optional<Bounds>> bounds;
        std::vector<std::string> names;
        for (const CircuitObject& o : circuit->objects) names.push_back(o.file_name);
        // Has to come before the drawing, during which the console is silenced.
        report_missing_files(names, options->textures);
        for (const CircuitObject& o : circuit->objects) {
            auto [it, fresh] = by_name.try_emplace(o.file_name);
            if (fresh) it->second = object_bounds(resolve_data_path(o.file_name));
            // One entry for each placement, unreadable objects included: frame_circuit pairs this
            // list with circuit->objects by index.
            bounds.push_back(it->second);
        }
        // The failure has already been printed by render_circuit.
        if (!render_circuit(*options, *circuit, bounds, picture)) return EXIT_FAILED;
    } else {
        // An unreadable object given as the input ends the command, whereas one named by a circuit
        // is merely left out of the picture.
        const auto bounds = object_bounds(options->input);
        if (!bounds) return cannot_read(options->input);
        report_missing_files({options->input}, options->textures);
        if (!render_object(*options, *bounds, picture)) return EXIT_FAILED;
    }
    const std::string png = encode_png(picture);
    // An empty encoding stops the test before the write, so the output file is not touched in that
    // case.
    if (png.empty() || !write_file_atomically(options->output, png)) {
        std::fprintf(stderr, "ogltool : impossible d'\351crire le fichier %s !\n",
                     options->output.c_str());
        return EXIT_FAILED;
    }
    return EXIT_DONE;
}

}  // namespace ogltool
