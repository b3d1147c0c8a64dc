// Every object file of the sample world exported to OBJ and imported back with --scale 1:
// the same polygons, points, colours and texture names in the same order, and the same
// texture pixels, whatever the working directory.
#include "tests/ogltool/ogltool_fixture.h"
#include "tests/support/e2e.h"

#include "common/sgi_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

int run_ogltool(const std::string& workdir, const std::vector<std::string>& args,
                std::string* err = nullptr)
{
    Program p(OGLTOOL_BIN, args, workdir);
    const int status = p.wait_exit(60s);
    if (err) *err = p.stderr_bytes();
    return status;
}

std::set<std::string> files_in(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Every object file of the sample world exported, then imported back twice (all its colours
// kept, whatever the palette's limit): into a new world
// (its textures written to that world's Textures/) and into the sample world itself, from
// another working directory (its textures found there, the same images, and reused). Both
// give the same polygons, colours and texture names.
TEST(OgltoolRoundTrip, SampleWorldComesBackTheSame)
{
    const fs::path data = fs::path(SOURCE_DIR) / "data";
    TempDir dir;
    // The world copied, so that the programs' console files stay out of the source tree.
    const std::string world = dir.file("world");
    fs::copy(data, world, fs::copy_options::recursive);
    fs::create_directories(dir.file("obj"));
    fs::create_directories(dir.file("back/Objets"));
    const std::set<std::string> world_textures = files_in(world + "/Textures");

    std::vector<std::string> objects;
    for (const char* folder : {"Objets", "examples"})
        for (const auto& entry : fs::directory_iterator(data / folder))
            if (entry.path().extension() == ".ogl")
                objects.push_back(std::string(folder) + "/" + entry.path().filename().string());
    std::sort(objects.begin(), objects.end());
    ASSERT_GE(objects.size(), 10u);

    std::set<std::string> textures;
    for (const std::string& object : objects) {
        SCOPED_TRACE(object);
        const std::string stem = fs::path(object).stem().string();
        std::string err;
        // Texture names are read from the world's folder, as korvex reads them.
        ASSERT_EQ(run_ogltool(world, {"export", object, "../obj/" + stem + ".obj"}, &err), 0)
            << err;
        // Into a new world, run from beside the OBJ.
        ASSERT_EQ(run_ogltool(dir.file("obj"),
                              {"import", stem + ".obj", "../back/Objets/" + stem + ".ogl",
                               "--scale", "1", "--colours", "1000"},
                              &err),
                  0)
            << err;
        // Into the sample world, run from the root with absolute names.
        ASSERT_EQ(run_ogltool("/",
                              {"import", dir.file("obj/" + stem + ".obj"),
                               world + "/Objets/" + stem + "_retour.ogl", "--scale", "1",
                               "--colours", "1000"},
                              &err),
                  0)
            << err;
        const auto before =
            ogltool_test::read_polygons(read_whole_file(world + "/" + object).value_or(""));
        ASSERT_FALSE(before.empty());
        for (const std::string& copy : {dir.file("back/Objets/" + stem + ".ogl"),
                                        world + "/Objets/" + stem + "_retour.ogl"}) {
            SCOPED_TRACE(copy);
            const auto after = ogltool_test::read_polygons(read_whole_file(copy).value_or(""));
            ASSERT_EQ(after.size(), before.size());
            for (std::size_t i = 0; i < before.size(); ++i) {
                EXPECT_EQ(after[i].points, before[i].points) << "polygon " << i;
                EXPECT_EQ(after[i].colour, before[i].colour) << "polygon " << i;
                EXPECT_EQ(after[i].texture, before[i].texture) << "polygon " << i;
                if (!before[i].texture.empty()) textures.insert(before[i].texture);
            }
        }
    }
    EXPECT_EQ(files_in(world + "/Textures"), world_textures) << "the same images are reused";

    ASSERT_FALSE(textures.empty());
    for (const std::string& texture : textures) {
        SCOPED_TRACE(texture);
        int w0 = 0, h0 = 0, c0 = 0, w1 = 0, h1 = 0, c1 = 0;
        const auto original = read_rgb_image(world + "/" + texture, w0, h0, c0);
        const auto back = read_rgb_image(dir.file("back/" + texture), w1, h1, c1);
        ASSERT_TRUE(original);
        ASSERT_TRUE(back);
        ASSERT_EQ(w1, w0);
        ASSERT_EQ(h1, h0);
        EXPECT_EQ(std::memcmp(original.get(), back.get(), std::size_t(w0) * h0 * 4), 0);
    }
}

}  // namespace
