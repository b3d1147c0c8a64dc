// korvex from start-up through the selection screen: banner, both vehicles on their
// turntables, TAB, a missing vehicle file, ENTER with nothing loaded, ESC.
#include "tests/korvex/e2e_world.h"

#include <gtest/gtest.h>

using namespace korvex_e2e;

namespace {

constexpr char BANNER[] = "Korvex: Un simulateur 3D de base mais alors de base en OpenGL...\n";
constexpr int W = 640, H = 480;

TEST(KorvexSelection, BannerThenEscExitsZero)
{
    TempDir dir;
    copy_world(dir, VEHICLES);
    Program korvex(KORVEX_BIN, {}, dir.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    const WindowGeometry g = window_geometry(wid);
    EXPECT_EQ(g.width, W);
    EXPECT_EQ(g.height, H);

    const std::string out = korvex.stdout_bytes();
    ASSERT_EQ(out.compare(0, sizeof BANNER - 1, BANNER), 0) << out;
    // Then one credits line, and an empty line.
    const size_t credits_end = out.find('\n', sizeof BANNER - 1);
    ASSERT_NE(credits_end, std::string::npos);
    EXPECT_GT(credits_end, sizeof BANNER - 1);
    EXPECT_EQ(out.substr(credits_end, 2), "\n\n");

    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
}

TEST(KorvexSelection, OnlyTheSelectedVehicleTurns)
{
    TempDir dir;
    copy_world(dir, VEHICLES);
    Program korvex(KORVEX_BIN, {}, dir.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(korvex.wait_stdout("'Objets/formula1.ogl'"));

    // Two objects in the upper half, one each side of the centre; nothing below. The Formula 1
    // car, loaded last, stands on the left. Sky below tells a drawn frame from a window that
    // shows nothing yet (all black, which is not sky either).
    const auto both_shown = [](const Screenshot& s) {
        return not_sky(s, 0, 0, W / 2, H / 2) > 2000 && not_sky(s, W / 2, 0, W, H / 2) > 2000 &&
               not_sky(s, 0, H / 2 + 40, W, H) == 0;
    };
    const Screenshot a = shoot(wid, dir, "a", both_shown);
    ASSERT_TRUE(both_shown(a));
    EXPECT_EQ(not_sky(a, 0, H / 2 + 40, W, H), 0);
    EXPECT_GT(count_pixels(a, 0, 0, W / 2, H / 2, reddish), 1000);
    EXPECT_EQ(count_pixels(a, W / 2, 0, W, H / 2, reddish), 0);

    // Which side turns while the other stands still, seen between two later frames.
    const auto only_turning = [&](bool left) {
        return [left](const Screenshot& x, const Screenshot& y) {
            const int l = changed(x, y, 0, 0, W / 2, H), r = changed(x, y, W / 2, 0, W, H);
            return left ? l > 100 && r == 0 : r > 100 && l == 0;
        };
    };
    auto [b0, b1] = wait_screenshots(wid, dir.file("b.png"), only_turning(true));
    EXPECT_TRUE(only_turning(true)(b0, b1)) << "the left vehicle turns, the right one stands";

    korvex.keys(wid, {"Tab"});
    auto [c, d] = wait_screenshots(wid, dir.file("c.png"), only_turning(false));
    EXPECT_TRUE(only_turning(false)(c, d)) << "TAB froze the left vehicle and turns the right one";

    korvex.keys(wid, {"Tab"});
    auto [e, f] = wait_screenshots(wid, dir.file("e.png"), only_turning(true));
    EXPECT_TRUE(only_turning(true)(e, f)) << "a second TAB selects the left one again";

    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
}

TEST(KorvexSelection, MissingVehicleFileLeavesTheOther)
{
    TempDir dir;
    copy_world(dir, {"Objets/moto.ogl", "Objets/pilote.ogl"});
    Program korvex(KORVEX_BIN, {}, dir.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    EXPECT_TRUE(korvex.wait_stdout("Impossible d'ouvrir le fichier Objets/formula1.ogl !\n"));

    // The motorbike alone, at the left position, turning; TAB keeps it selected.
    korvex.keys(wid, {"Tab"});
    const auto alone_left = [](const Screenshot& s) {
        return not_sky(s, 0, 0, W / 2, H / 2) > 1000 && not_sky(s, W / 2, 0, W, H) == 0;
    };
    const Screenshot a = shoot(wid, dir, "a", alone_left);
    EXPECT_TRUE(alone_left(a));
    const auto turning = [](const Screenshot& x, const Screenshot& y) {
        return changed(x, y, 0, 0, W / 2, H) > 100;
    };
    auto [b0, b1] = wait_screenshots(wid, dir.file("b.png"), turning);
    EXPECT_TRUE(turning(b0, b1));

    // ENTER drives it: the motorbike's speed line, one decimal.
    korvex.keys(wid, {"Return"});
    EXPECT_TRUE(korvex.wait_stdout("\r0.0 km/h"));
    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
}

TEST(KorvexSelection, EnterWithNoVehicleStays)
{
    TempDir dir;
    Program korvex(KORVEX_BIN, {}, dir.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    korvex.keys(wid, {"Return", "Tab", "plus"});
    EXPECT_TRUE(korvex.wait_stdout(
        "Aucun v\351hicule n'a pu \352tre charg\351 : impossible de d\351marrer.\n"));
    EXPECT_TRUE(korvex.running());
    EXPECT_EQ(korvex.stdout_bytes().find("km/h"), std::string::npos);
    const Screenshot s =
        shoot(wid, dir, "empty", [](const Screenshot& x) { return not_sky(x, 0, 0, W, H) == 0; });
    EXPECT_EQ(not_sky(s, 0, 0, W, H), 0);
    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
}

}  // namespace
