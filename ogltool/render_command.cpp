// `ogltool render FILE OUT.png`: an object file, or a circuit seen from above, drawn off
// screen and written as a PNG.
#include "ogltool/commands.h"

#include "common/circuit_file.h"
#include "common/data_path.h"
#include "common/file_io.h"
#include "common/messages.h"
#include "ogltool/check_context.h"
#include "ogltool/render_offscreen.h"
#include "ogltool/render_view.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>

namespace ogltool {

namespace {

bool is_circuit(const std::string& file)
{
    std::string ext = std::filesystem::path(file).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".cir";
}

int cannot_read(const std::string& file)
{
    const int error = errno;
    std::fprintf(stderr, READ_FAILED, file.c_str());
    print_read_refusal(file, error);
    return EXIT_FAILED;
}

}  // namespace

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
        std::map<std::string, std::optional<Bounds>> by_name;
        std::vector<std::optional<Bounds>> bounds;
        for (const CircuitObject& o : circuit->objects) {
            auto [it, fresh] = by_name.try_emplace(o.file_name);
            if (fresh) it->second = object_bounds(resolve_data_path(o.file_name));
            bounds.push_back(it->second);
        }
        if (!render_circuit(*options, *circuit, bounds, picture)) return EXIT_FAILED;
    } else {
        const auto bounds = object_bounds(options->input);
        if (!bounds) return cannot_read(options->input);
        if (!render_object(*options, *bounds, picture)) return EXIT_FAILED;
    }
    const std::string png = encode_png(picture);
    if (png.empty() || !write_file_atomically(options->output, png)) {
        std::fprintf(stderr, "ogltool : impossible d'\351crire le fichier %s !\n",
                     options->output.c_str());
        return EXIT_FAILED;
    }
    return EXIT_DONE;
}

}  // namespace ogltool
