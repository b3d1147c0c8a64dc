// Every object file of the sample world exported to OBJ and imported back with --scale 1:
// the same polygons, points, colours and texture names in the same order, and the same
// texture pixels.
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

TEST(OgltoolRoundTrip, SampleWorldComesBackTheSame)
{
    const fs::path data = fs::path(SOURCE_DIR) / "data";
    TempDir dir;
    // The world copied, so that the programs' console files stay out of the source tree.
    const std::string world = dir.file("world");
    fs::copy(data, world, fs::copy_options::recursive);
    fs::create_directories(dir.file("obj"));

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
        // Imported beside the OBJ, the textures go to Textures/ there, named as before.
        ASSERT_EQ(run_ogltool(dir.file("obj"),
                              {"import", stem + ".obj", stem + ".ogl", "--scale", "1"}, &err),
                  0)
            << err;
        const auto before =
            ogltool_test::read_polygons(read_whole_file(world + "/" + object).value_or(""));
        const auto after = ogltool_test::read_polygons(
            read_whole_file(dir.file("obj/" + stem + ".ogl")).value_or(""));
        ASSERT_FALSE(before.empty());
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].points, before[i].points) << "polygon " << i;
            EXPECT_EQ(after[i].colour, before[i].colour) << "polygon " << i;
            EXPECT_EQ(after[i].texture, before[i].texture) << "polygon " << i;
            if (!before[i].texture.empty()) textures.insert(before[i].texture);
        }
    }

    ASSERT_FALSE(textures.empty());
    for (const std::string& texture : textures) {
        SCOPED_TRACE(texture);
        int w0 = 0, h0 = 0, c0 = 0, w1 = 0, h1 = 0, c1 = 0;
        const auto original = read_rgb_image(world + "/" + texture, w0, h0, c0);
        const auto back = read_rgb_image(dir.file("obj/" + texture), w1, h1, c1);
        ASSERT_TRUE(original);
        ASSERT_TRUE(back);
        ASSERT_EQ(w1, w0);
        ASSERT_EQ(h1, h0);
        EXPECT_EQ(std::memcmp(original.get(), back.get(), std::size_t(w0) * h0 * 4), 0);
    }
}

}  // namespace
