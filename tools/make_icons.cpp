// make_icons WORLD_DIR OUT_DIR: the programs' icons, drawn from the sample world, into
// OUT_DIR/hicolor/SIZExSIZE/apps/PROGRAM.png.
#include "tools/icon_scenes.h"
#include "tools/png_writer.h"

#include <cstdio>
#include <filesystem>

// Returns 2 for a wrong argument count, 1 at the first scene that is empty or picture that cannot
// be written, and 0 otherwise. Icons written before a failure stay on disk.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons WORLD_DIR OUT_DIR\n");
        return 2;
    }
    constexpr int SIZES[] = {48, 64, 128};
    for (const icons::IconScene& scene : icons::icon_scenes(argv[1])) {
        // Missing sample files show up here as an empty polygon list, not as an error from the
        // scene builder.
        if (scene.polygons.empty()) {
            std::fprintf(stderr, "make_icons: nothing to draw for %s in %s\n",
                         scene.program.c_str(), argv[1]);
            return 1;
        }
        // Each size is rendered afresh from the polygons, not scaled from another picture; korvex
        // at 48 goes to hicolor/48x48/apps/korvex.png below OUT_DIR.
        for (const int size : SIZES) {
            const std::string dir = std::string(argv[2]) + "/hicolor/" + std::to_string(size) +
                                    "x" + std::to_string(size) + "/apps";
            std::filesystem::create_directories(dir);
            const std::string path = dir + "/" + scene.program + ".png";
            if (!icons::write_png(path, size, size,
                                  icons::render_icon(scene.polygons, scene.view, size))) {
                std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}
