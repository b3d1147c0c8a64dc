// korvex from start-up through the selection screen: banner, both vehicles on their
// turntables, TAB, a missing vehicle file, ENTER with nothing loaded, ESC.
#include "tests/korvex/e2e_world.h"

#include <gtest/gtest.h>

#include <thread>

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

    const Screenshot a = shoot(wid, dir, "a");
    ASSERT_TRUE(a.valid());
    // Two objects in the upper half, one each side of the centre; nothing below.
    EXPECT_GT(not_sky(a, 0, 0, W / 2, H / 2), 2000);
    EXPECT_GT(not_sky(a, W / 2, 0, W, H / 2), 2000);
    EXPECT_EQ(not_sky(a, 0, H / 2 + 40, W, H), 0);
    // The Formula 1 car, loaded last, stands on the left.
    EXPECT_GT(count_pixels(a, 0, 0, W / 2, H / 2, reddish), 1000);
    EXPECT_EQ(count_pixels(a, W / 2, 0, W, H / 2, reddish), 0);

    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const Screenshot b = shoot(wid, dir, "b");
    EXPECT_GT(changed(a, b, 0, 0, W / 2, H), 100) << "the left vehicle turns";
    EXPECT_EQ(changed(a, b, W / 2, 0, W, H), 0) << "the right one stands still";

    korvex.keys(wid, {"Tab"});
    const Screenshot c = shoot(wid, dir, "c");
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const Screenshot d = shoot(wid, dir, "d");
    EXPECT_EQ(changed(c, d, 0, 0, W / 2, H), 0) << "TAB froze the left vehicle";
    EXPECT_GT(changed(c, d, W / 2, 0, W, H), 100) << "and turns the right one";

    korvex.keys(wid, {"Tab"});
    const Screenshot e = shoot(wid, dir, "e");
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const Screenshot f = shoot(wid, dir, "f");
    EXPECT_GT(changed(e, f, 0, 0, W / 2, H), 100) << "a second TAB selects the left one again";
    EXPECT_EQ(changed(e, f, W / 2, 0, W, H), 0);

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
    const Screenshot a = shoot(wid, dir, "a");
    EXPECT_GT(not_sky(a, 0, 0, W / 2, H / 2), 1000);
    EXPECT_EQ(not_sky(a, W / 2, 0, W, H), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const Screenshot b = shoot(wid, dir, "b");
    EXPECT_GT(changed(a, b, 0, 0, W / 2, H), 100);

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
        "Aucun v\xE9hicule n'a pu \xEAtre charg\xE9 : impossible de d\xE9marrer.\n"));
    EXPECT_TRUE(korvex.running());
    EXPECT_EQ(korvex.stdout_bytes().find("km/h"), std::string::npos);
    const Screenshot s = shoot(wid, dir, "empty");
    EXPECT_EQ(not_sky(s, 0, 0, W, H), 0);
    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
}

}  // namespace
