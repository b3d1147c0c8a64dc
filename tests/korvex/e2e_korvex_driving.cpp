// korvex after ENTER: the chase camera at the distance preset on the selection screen, the
// views, the speed line, and driving without a circuit file.
#include "tests/korvex/e2e_world.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace korvex_e2e;

namespace {

constexpr int W = 640, H = 480;

// The value of the last complete speed line "\r<speed> km/h".
double last_speed(const std::string& out)
{
    const size_t end = out.rfind(" km/h");
    if (end == std::string::npos) return -1;
    const size_t start = out.rfind('\r', end);
    if (start == std::string::npos) return -1;
    return std::atof(out.substr(start + 1, end - start - 1).c_str());
}

struct Drive {
    TempDir dir;
    Program korvex;
    std::string wid;
    explicit Drive(const std::vector<std::string>& files)
        : korvex((copy_world(dir, files), KORVEX_BIN), {}, dir.path())
    {
        wid = korvex.wait_window("^Korvex$");
        // The selection screen has loaded what it could: its keys are handled from here on.
        korvex.wait_stdout("'Objets/formula1.ogl'");
    }
};

TEST(KorvexDriving, PresetDistanceBringsTheCarCloser)
{
    std::vector<std::string> world = VEHICLES;
    world.insert(world.end(), CIRCUIT.begin(), CIRCUIT.end());

    Drive plain(world);
    ASSERT_FALSE(plain.wid.empty());
    plain.korvex.keys(plain.wid, {"Return"});
    ASSERT_TRUE(plain.korvex.wait_stdout(" km/h"));
    // The circuit under the car: ground and road.
    const Screenshot far = shoot(plain.wid, plain.dir, "far", [](const Screenshot& s) {
        return count_pixels(s, 0, 0, W, H, greenish) > 5000 &&
               count_pixels(s, 0, 0, W, H, reddish) > 500;
    });
    EXPECT_GT(count_pixels(far, 0, 0, W, H, greenish), 5000);
    const int far_car = count_pixels(far, 0, 0, W, H, reddish);
    EXPECT_GT(far_car, 500);

    // TAB: the on-board view, the eye inside the car, the driver left out.
    plain.korvex.keys(plain.wid, {"Tab"});
    const Screenshot onboard = shoot(plain.wid, plain.dir, "onboard", [&](const Screenshot& s) {
        return changed(far, s, 0, 0, W, H) > W * H / 10;
    });
    EXPECT_GT(changed(far, onboard, 0, 0, W, H), W * H / 10);
    plain.korvex.keys(plain.wid, {"Escape"});
    EXPECT_EQ(plain.korvex.wait_exit(), 0);

    // The motorbike, which has no extra chase offset, at the start distance, then at the
    // distance preset by '+' three times: 90 / 1.5³ instead of 90.
    int bike_pixels[2] = {};
    for (int zoom = 0; zoom < 2; ++zoom) {
        SCOPED_TRACE(zoom ? "zoomed" : "start distance");
        Drive bike(world);
        ASSERT_FALSE(bike.wid.empty());
        std::vector<std::string> keys = {"Tab"};
        if (zoom) keys.insert(keys.end(), {"plus", "plus", "plus"});
        keys.push_back("Return");
        bike.korvex.keys(bike.wid, keys);
        ASSERT_TRUE(bike.korvex.wait_stdout(" km/h"));
        // The camera eases toward its place: the picture that shows the expected size.
        const int least = zoom ? 4 * bike_pixels[0] + 1 : 301;
        const Screenshot s = shoot(bike.wid, bike.dir, "bike", [&](const Screenshot& x) {
            return count_pixels(x, 0, 0, W, H, bluish) >= least;
        });
        bike_pixels[zoom] = count_pixels(s, 0, 0, W, H, bluish);
        bike.korvex.keys(bike.wid, {"Escape"});
        EXPECT_EQ(bike.korvex.wait_exit(), 0);
    }
    EXPECT_GT(bike_pixels[0], 300);
    // A third of the distance: several times the area.
    EXPECT_GT(bike_pixels[1], 4 * bike_pixels[0]);
}

TEST(KorvexDriving, MissingCircuitStillDrives)
{
    Drive drive(VEHICLES);
    ASSERT_FALSE(drive.wid.empty());
    drive.korvex.keys(drive.wid, {"Return"});
    ASSERT_TRUE(drive.korvex.wait_stdout(" km/h"));
    drive.korvex.keys(drive.wid, {"Up", "Up", "Up", "Up"});
    EXPECT_TRUE(wait_until([&] { return last_speed(drive.korvex.stdout_bytes()) > 0.0; }));

    // The car on the clear colour alone: no ground, no road.
    const Screenshot s = shoot(drive.wid, drive.dir, "no_circuit", [](const Screenshot& x) {
        return count_pixels(x, 0, 0, W, H, reddish) > 500 &&
               count_pixels(x, 0, 0, W, H, [](std::uint32_t p) { return p == SKY; }) > W * H / 2;
    });
    EXPECT_EQ(count_pixels(s, 0, 0, W, H, greenish), 0);
    EXPECT_GT(count_pixels(s, 0, 0, W, H, reddish), 500);
    EXPECT_GT(count_pixels(s, 0, 0, W, H, [](std::uint32_t p) { return p == SKY; }), W * H / 2);
    drive.korvex.keys(drive.wid, {"Escape"});
    EXPECT_EQ(drive.korvex.wait_exit(), 0);
}

}  // namespace
