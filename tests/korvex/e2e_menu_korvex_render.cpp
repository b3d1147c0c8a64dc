// The driving screen's right-button menu, driven for real: "Rendu" > wireframe, then
// "Quitter".
#include "tests/korvex/e2e_world.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

using namespace korvex_e2e;

namespace {

constexpr int W = 640, H = 480;

// The visible menu window other than `top`: the sub-menu. (Ours is created before the main
// menu, so window order does not tell which is which.)
std::string wait_sub_menu(const std::string& top)
{
    for (int i = 0; i < 100; ++i) {
        std::istringstream ids(
            command_output("xdotool search --onlyvisible --name '^freeglut menu$' 2>/dev/null"));
        for (std::string id; ids >> id;)
            if (id != top) return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
}

TEST(KorvexRenderMenu, WireframeThenQuit)
{
    TempDir dir;
    std::vector<std::string> world = VEHICLES;
    world.insert(world.end(), CIRCUIT.begin(), CIRCUIT.end());
    copy_world(dir, world);
    Program korvex(KORVEX_BIN, {}, dir.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(korvex.wait_stdout("'Objets/formula1.ogl'"));
    korvex.keys(wid, {"Return"});
    ASSERT_TRUE(korvex.wait_stdout(" km/h"));

    const Screenshot filled = shoot(wid, dir, "filled", [](const Screenshot& s) {
        return count_pixels(s, 0, 0, W, H, greenish) > 10000;
    });
    const int filled_ground = count_pixels(filled, 0, 0, W, H, greenish);
    ASSERT_GT(filled_ground, 10000);

    click_in_window(wid, W / 2, 60, 3);
    const std::string top = wait_menu(1);
    ASSERT_FALSE(top.empty());
    hover_menu_row(top, 0);  // "Rendu"
    const std::string sub = wait_sub_menu(top);
    ASSERT_FALSE(sub.empty());
    choose_menu_row(sub, 0);  // "Mode tracé Filiaire/Plein"

    // Outlines only: the ground's inside shows the sky.
    const auto sky = [](std::uint32_t p) { return p == SKY; };
    const Screenshot lines = shoot(wid, dir, "lines", [&](const Screenshot& s) {
        return count_pixels(s, 0, 0, W, H, greenish) < filled_ground / 20;
    });
    EXPECT_LT(count_pixels(lines, 0, 0, W, H, greenish), filled_ground / 20);
    EXPECT_GT(count_pixels(lines, 0, 0, W, H, sky), count_pixels(filled, 0, 0, W, H, sky) + 10000);
    EXPECT_TRUE(korvex.running());

    click_in_window(wid, W / 2, 60, 3);
    const std::string again = wait_menu(1);
    ASSERT_FALSE(again.empty());
    choose_menu_row(again, 1);  // "Quitter"
    EXPECT_EQ(korvex.wait_exit(), 0);
}

}  // namespace
