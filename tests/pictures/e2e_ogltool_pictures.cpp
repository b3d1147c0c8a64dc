// ogltool render's pictures of the sample world, each the same pixel for pixel as the
// reference taken before the off-screen renderer was loaded only for render.
#include "tests/pictures/support_pictures.h"
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

struct RenderCase {
    const char* name;
    std::vector<std::string> args;  // after "render FILE OUT.png"
    const char* file;
};

TEST(OgltoolPictures, RenderOfTheSampleWorld)
{
    TempDir dir;
    std::filesystem::copy(std::string(SOURCE_DIR) + "/data", dir.path(),
                          std::filesystem::copy_options::recursive);
    const RenderCase cases[] = {
        {"ogltool_f1", {"--size", "200x150"}, "Objets/formula1.ogl"},
        {"ogltool_f1_plain", {"--size", "200x150", "--no-textures"}, "Objets/formula1.ogl"},
        {"ogltool_stands",
         {"--size", "200x150", "--yaw", "200", "--pitch", "20"},
         "Objets/stands.ogl"},
        {"ogltool_velmo", {"--size", "240x120"}, "Circuits/Velmo.cir"},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"render", c.file, "out.png"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Program p(OGLTOOL_BIN, args, dir.path());
        ASSERT_EQ(p.wait_exit(120s), 0) << p.stderr_bytes();
        const RgbPicture picture = read_png_rgb(dir.file("out.png"));
        ASSERT_FALSE(picture.rgb.empty());
        expect_same_picture(c.name, picture);
    }
}

}  // namespace
