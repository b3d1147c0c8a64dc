/*
 * Makes the sample world in two separate passes. build_world turns models, circuits and images
 * into finished file bytes held in memory, and write_world puts such a list on disk below a chosen
 * directory. The list of WorldFile is all that passes between them, so the content can be examined
 * without touching the disk.
 */
#include "tools/world.h"

#include "common/file_io.h"
#include "common/object_file.h"
#include "tools/fast_and_tight_circuits.h"
#include "tools/models.h"
#include "tools/sgi_writer.h"
#include "tools/textures.h"
#include "tools/velmo_circuit.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace world {

std::vector<WorldFile> build_world()
{
    std::vector<WorldFile> files;
    // Each model goes through within_palette before it is formatted, so an object added through
    // this helper cannot skip that step.
    auto object = [&](const std::string& path, const Polygons& polygons) {
        files.push_back({path, format_object_file(within_palette(polygons))});
    };
    object("Objets/formula1.ogl", formula1_body());
    object("Objets/piloteF1.ogl", formula1_driver());
    object("Objets/moto.ogl", motorbike_body());
    object("Objets/pilote.ogl", motorbike_rider());
    object("Objets/arbre.ogl", tree());
    object("Objets/sapin.ogl", fir());
    object("Objets/tribune.ogl", grandstand());
    object("Objets/portique.ogl", start_gantry());
    object("Objets/ligne.ogl", start_line());
    object("Objets/pneus.ogl", tyre_wall());
    object("Objets/panneau_velmo.ogl", advert_board(TEX_AD_VELMO));
    object("Objets/panneau_fasta.ogl", advert_board(TEX_AD_FASTA));
    object("Objets/panneau_zephyr.ogl", advert_board(TEX_AD_ZEPHYR));
    object("Objets/stands.ogl", pit_building());
    object("examples/cube.ogl", example_cube());
    object("examples/maison.ogl", example_house());
    object("examples/panneau.ogl", example_signpost());
    files.push_back({"Circuits/Velmo.cir", format_circuit_file(velmo_circuit())});
    files.push_back({"Circuits/Fasta.cir", format_circuit_file(fasta_circuit())});
    files.push_back({"Circuits/Zephyr.cir", format_circuit_file(zephyr_circuit())});
    for (const TextureFile& t : world_textures())
        files.push_back({t.path, encode_sgi_image(t.image, t.channels, t.path)});
    return files;
}

bool write_world(const std::string& directory, const std::vector<WorldFile>& files)
{
    namespace fs = std::filesystem;
    for (const WorldFile& f : files) {
        const fs::path target = fs::path(directory) / f.path;
        std::error_code error;
        // With an error_code the call reports failure instead of throwing. A folder that already
        // exists is no error, so the many files under Objets/ can share one.
        fs::create_directories(target.parent_path(), error);
        // The first failure ends the run: files already written stay in place and later ones are
        // not tried.
        if (error || !write_file_atomically(target.string(), f.bytes)) {
            std::fprintf(stderr, "cannot write %s\n", target.string().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace world
