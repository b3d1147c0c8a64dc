// make_world DIRECTORY: writes the sample world (the files korvex opens, and the editors'
// examples) below DIRECTORY, normally data/.
#include "tools/world.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_world DIRECTORY\n");
        return 2;
    }
    const std::vector<world::WorldFile> files = world::build_world();
    if (!world::write_world(argv[1], files)) return 1;
    std::printf("%zu files written below %s\n", files.size(), argv[1]);
    return 0;
}
