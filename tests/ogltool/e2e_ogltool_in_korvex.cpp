// A model made elsewhere, imported with ogltool, placed in a circuit and seen in korvex's
// chase view: a magenta arch on the grass beyond the car.
#include "tests/korvex/e2e_world.h"

#include <gtest/gtest.h>

#include <string>

using namespace korvex_e2e;

namespace {

constexpr int W = 640, H = 480;

// An arch as a modeller exports it, y up: its two faces are concave octagons (ear clipped
// on import), the front one counter-clockwise seen from -z. The chase view at the start
// looks from beside the car towards +z.
const char ARCH_OBJ[] =
    "# arch\nmtllib arch.mtl\no Arch\n"
    "v 3 0 0\nv 2 0 0\nv 2 3 0\nv -2 3 0\nv -2 0 0\nv -3 0 0\nv -3 4 0\nv 3 4 0\n"
    "v 3 0 1\nv 2 0 1\nv 2 3 1\nv -2 3 1\nv -2 0 1\nv -3 0 1\nv -3 4 1\nv 3 4 1\n"
    "vn 0 0 -1\nvn 0 0 1\nusemtl Magenta\ns off\n"
    "f 1//1 2//1 3//1 4//1 5//1 6//1 7//1 8//1\n"
    "f 16//2 15//2 14//2 13//2 12//2 11//2 10//2 9//2\n";
const char ARCH_MTL[] = "newmtl Magenta\nKd 1.0 0.0 1.0\nd 1.0\n";

const char ARCH_RECORD[] = "Objet n\2602\n\tNom du fichier : Objets/arche.ogl\n"
                           "\tPosition de depart : x=3300, y=50, z=1700\n"
                           "\tEchelle : 1.000000\n\tDirection : 0\n\n";

bool magenta(std::uint32_t p)
{
    const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF),
              b = static_cast<int>(p & 0xFF);
    return r > 60 && b > 60 && g * 3 < r && g * 3 < b;
}

// The magenta pixels of the chase view at the start, with or without the arch placed.
int magenta_in_chase_view(bool with_arch)
{
    TempDir dir;
    copy_world(dir, VEHICLES);
    copy_world(dir, CIRCUIT);
    dir.write("models/arch.obj", ARCH_OBJ);
    dir.write("models/arch.mtl", ARCH_MTL);
    {
        Program tool(OGLTOOL_BIN,
                     {"import", "models/arch.obj", "Objets/arche.ogl", "--size", "150"},
                     dir.path());
        EXPECT_EQ(tool.wait_exit(60s), 0) << tool.stderr_bytes();
    }
    if (with_arch)
        dir.write("Circuits/Velmo.cir", fixture_bytes("Circuits/Velmo.cir") + ARCH_RECORD);

    Program korvex(KORVEX_BIN, {}, dir.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    EXPECT_FALSE(wid.empty());
    if (wid.empty()) return -1;
    korvex.wait_stdout("'Objets/formula1.ogl'");
    korvex.keys(wid, {"Return"});
    EXPECT_TRUE(korvex.wait_stdout(" km/h"));
    if (with_arch) {
        EXPECT_TRUE(korvex.wait_stdout("'Objets/arche.ogl'"));
    }
    // The speed line comes before the first driving frame is shown: wait for the car, and for
    // the arch when it is placed.
    const Screenshot s = shoot(wid, dir, with_arch ? "arch" : "no_arch", [&](const Screenshot& x) {
        return count_pixels(x, 0, 0, W, H, reddish) > 500 &&
               (!with_arch || count_pixels(x, 0, 0, W, H, magenta) > 1000);
    });
    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
    return count_pixels(s, 0, 0, W, H, magenta);
}

TEST(OgltoolInKorvex, ImportedModelStandsInTheChaseView)
{
    EXPECT_EQ(magenta_in_chase_view(false), 0);
    // An arch 150 units wide and 100 high, 500 units away: well over a thousand pixels.
    EXPECT_GT(magenta_in_chase_view(true), 1000);
}

}  // namespace
