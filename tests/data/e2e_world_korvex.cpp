// korvex started in the checked-in world (a copy of data/): both vehicles on the selection
// screen, every placed object and texture loading, each vehicle driving off on the road.
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t SKY = 0xCCCCFF;  // korvex's clear colour
constexpr int W = 640, H = 480;

// A copy, so that the program's captured output does not land in data/.
void copy_data(const TempDir& dir)
{
    fs::copy(fs::path(SOURCE_DIR) / "data", dir.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

int count(const Screenshot& s, int x0, int y0, int x1, int y1,
          const std::function<bool(std::uint32_t)>& pred)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += pred(s.pixel(x, y)) ? 1 : 0;
    return n;
}

int red(std::uint32_t p) { return static_cast<int>(p >> 16); }
int green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

// The road is drawn grey, the ground green.
bool greyish(std::uint32_t p)
{
    return std::abs(red(p) - green(p)) < 12 && std::abs(green(p) - blue(p)) < 12 && red(p) > 40;
}
bool grass(std::uint32_t p) { return green(p) > 2 * red(p) + 20 && green(p) > 2 * blue(p) + 20; }

const char* const MISSING = "Impossible d'ouvrir";

struct Drive {
    const char* name;
    std::vector<std::string> select;  // keys on the selection screen before Return
    const char* body;
    const char* driver;
    const char* remembered;  // the vehicle korvex keeps for the circuit editor's test drive
};

class WorldDrive : public testing::TestWithParam<Drive> {};

TEST_P(WorldDrive, EveryFileLoadsAndTheVehicleStartsOnTheRoad)
{
    const Drive& d = GetParam();
    TempDir dir;
    copy_data(dir);
    Program korvex(KORVEX_BIN, {}, dir.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(korvex.wait_stdout("'Objets/formula1.ogl'"));

    // The selection screen: a vehicle either side of the middle.
    const auto not_sky = [](std::uint32_t p) { return p != SKY; };
    const Screenshot selection =
        wait_screenshot(wid, dir.file("selection.png"), [&](const Screenshot& s) {
            return count(s, 0, 0, W / 2, H / 2, not_sky) > 1500 &&
                   count(s, W / 2, 0, W, H / 2, not_sky) > 1500;
        });
    ASSERT_TRUE(selection.valid());
    EXPECT_GT(count(selection, 0, 0, W / 2, H / 2, not_sky), 1500) << "no car on the left";
    EXPECT_GT(count(selection, W / 2, 0, W, H / 2, not_sky), 1500) << "no bike on the right";

    for (const std::string& key : d.select) korvex.keys(wid, {key});
    korvex.keys(wid, {"Return"});
    // The last object of the circuit, then the vehicle's first speed line.
    ASSERT_TRUE(korvex.wait_stdout(" km/h", 20s)) << korvex.stdout_bytes();

    const std::string out = korvex.stdout_bytes();
    EXPECT_EQ(out.find(MISSING), std::string::npos) << out.substr(out.find(MISSING), 80);
    EXPECT_NE(out.find(std::string("'") + d.body + "'"), std::string::npos) << d.body;
    EXPECT_NE(out.find(std::string("'") + d.driver + "'"), std::string::npos) << d.driver;
    for (const char* scenery : {"'Objets/tribune.ogl'", "'Objets/portique.ogl'",
                                "'Objets/arbre.ogl'", "'Objets/stands.ogl'", "'Objets/pneus.ogl'"})
        EXPECT_NE(out.find(scenery), std::string::npos) << scenery << " was not read";
    // The image reader reports on standard error any texture it cannot read.
    EXPECT_EQ(korvex.stderr_bytes().find(".rgb"), std::string::npos) << korvex.stderr_bytes();
    // Programs started by the tests keep their state below their working directory.
    EXPECT_EQ(dir.read(".state/korvex/vehicule"), std::string(d.remembered) + "\n");

    // Chase view at the start: the road under the vehicle and to the bottom of the picture,
    // and beyond it more than road and sky (the ground, the stand behind the grid).
    const auto scenery = [](std::uint32_t p) { return p != SKY && !greyish(p); };
    const Screenshot chase = wait_screenshot(wid, dir.file("chase.png"), [&](const Screenshot& s) {
        return count(s, 0, H - 40, W, H, greyish) > W * 40 * 8 / 10 &&
               count(s, 0, 0, W, H / 2 + 40, scenery) > W * 20;
    });
    ASSERT_TRUE(chase.valid());
    EXPECT_GT(count(chase, 0, H - 40, W, H, greyish), W * 40 * 8 / 10)
        << "no road under the vehicle";
    EXPECT_EQ(count(chase, 0, H - 40, W, H, grass), 0);
    EXPECT_GT(count(chase, 0, 0, W, H / 2 + 40, scenery), W * 20) << "nothing beyond the road";

    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, WorldDrive,
    testing::Values(Drive{"Formula1", {}, "Objets/formula1.ogl", "Objets/piloteF1.ogl", "f1"},
                    Drive{"Motorbike", {"Tab"}, "Objets/moto.ogl", "Objets/pilote.ogl", "moto"}),
    [](const testing::TestParamInfo<Drive>& info) { return info.param.name; });

struct AtOnce {
    const char* name;
    const char* circuit;
    const char* vehicle;  // the value of --vehicule
    const char* speed;    // the vehicle's first speed line
};

class DriveAtOnce : public testing::TestWithParam<AtOnce> {};

// korvex --vehicule on each new circuit: no selection screen, the vehicle on the circuit's
// road at once, every object of the circuit read, the vehicle remembered; ogltool finds
// nothing to say about the circuit.
TEST_P(DriveAtOnce, VehicleStartsOnTheRoadOfTheCircuit)
{
    const AtOnce& d = GetParam();
    TempDir dir;
    copy_data(dir);
    const int checked = run_command("cd '" + dir.path() + "' && '" + OGLTOOL_BIN + "' check " +
                                    d.circuit + " > check.out 2>&1");
    EXPECT_EQ(checked, 0) << dir.read("check.out");
    EXPECT_EQ(dir.read("check.out"), "");

    Program korvex(KORVEX_BIN, {"--vehicule", d.vehicle, d.circuit}, dir.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    // No key pressed: driving from the start.
    ASSERT_TRUE(korvex.wait_stdout(d.speed, 20s)) << korvex.stdout_bytes();
    const std::string out = korvex.stdout_bytes();
    EXPECT_EQ(out.find(MISSING), std::string::npos) << out.substr(out.find(MISSING), 80);
    for (const char* scenery : {"'Objets/tribune.ogl'", "'Objets/portique.ogl'",
                                "'Objets/stands.ogl'", "'Objets/pneus.ogl'", "'Objets/sapin.ogl'"})
        EXPECT_NE(out.find(scenery), std::string::npos) << scenery << " was not read";
    EXPECT_EQ(korvex.stderr_bytes().find(".rgb"), std::string::npos) << korvex.stderr_bytes();
    EXPECT_EQ(dir.read(".state/korvex/vehicule"), std::string(d.vehicle) + "\n");

    // The chase view: road under the vehicle, along the bottom of the picture.
    const Screenshot chase = wait_screenshot(wid, dir.file("chase.png"), [&](const Screenshot& s) {
        return count(s, 0, H - 40, W, H, greyish) > W * 40 * 7 / 10;
    });
    ASSERT_TRUE(chase.valid());
    EXPECT_GT(count(chase, 0, H - 40, W, H, greyish), W * 40 * 7 / 10)
        << "no road under the vehicle";

    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Circuits, DriveAtOnce,
    testing::Values(AtOnce{"FastaFormula1", "Circuits/Fasta.cir", "f1", "\r0.000000 km/h"},
                    AtOnce{"FastaMotorbike", "Circuits/Fasta.cir", "moto", "\r0.0 km/h"},
                    AtOnce{"ZephyrFormula1", "Circuits/Zephyr.cir", "f1", "\r0.000000 km/h"},
                    AtOnce{"ZephyrMotorbike", "Circuits/Zephyr.cir", "moto", "\r0.0 km/h"}),
    [](const testing::TestParamInfo<AtOnce>& info) { return info.param.name; });

}  // namespace
