// Where korvex finds its world: an installed layout (bin/korvex beside share/korvex) started
// from an empty folder, and a start with no world anywhere.
#include "tests/korvex/e2e_world.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace korvex_e2e;

namespace {

namespace fs = std::filesystem;

constexpr int W = 640, H = 480;

// PREFIX/bin/korvex (a copy: the installed world is found from the executable's real place)
// and the sample world in PREFIX/share/korvex.
void install_into(const fs::path& prefix)
{
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/korvex");
    fs::copy_file(KORVEX_BIN, prefix / "bin/korvex");
    fs::permissions(prefix / "bin/korvex", fs::perms::owner_all);
    fs::copy(fs::path(SOURCE_DIR) / "data", prefix / "share/korvex", fs::copy_options::recursive);
}

TEST(KorvexWorldFolders, InstalledWorldFromAnEmptyFolder)
{
    TempDir prefix;
    install_into(prefix.path());
    TempDir empty;
    Program korvex(prefix.path() + "/bin/korvex", {}, empty.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(korvex.wait_stdout("/Objets/formula1.ogl'"));
    korvex.keys(wid, {"Return"});
    ASSERT_TRUE(korvex.wait_stdout(" km/h", 20s));

    const std::string out = korvex.stdout_bytes();
    EXPECT_EQ(out.find("Impossible d'ouvrir"), std::string::npos) << out;
    // Placed objects and their textures came from the installed world.
    EXPECT_NE(out.find("/share/korvex/Objets/tribune.ogl'"), std::string::npos);
    EXPECT_EQ(korvex.stderr_bytes(), "");
    // The speed line comes before the first driving frame is shown: wait for that frame.
    const Screenshot s = shoot(wid, prefix, "installed", [](const Screenshot& x) {
        return count_pixels(x, 0, 0, W, H, greenish) > 5000 &&
               count_pixels(x, 0, 0, W, H, reddish) > 500;
    });
    EXPECT_GT(count_pixels(s, 0, 0, W, H, greenish), 5000) << "no ground: no circuit";
    EXPECT_GT(count_pixels(s, 0, 0, W, H, reddish), 500) << "no car";
    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);

    // The working directory was left as it was: only the test's own capture files are there.
    for (const auto& entry : fs::directory_iterator(empty.path()))
        EXPECT_EQ(entry.path().filename().string().front(), '.') << entry.path();
}

TEST(KorvexWorldFolders, NoWorldAnywhereSaysWhereItLookedOnce)
{
    TempDir empty;
    Program korvex(KORVEX_BIN, {}, empty.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(korvex.wait_stdout("Objets/formula1.ogl !"));
    const std::string installed =
        (fs::path(KORVEX_BIN).parent_path() / "../share/korvex").lexically_normal().string();
    EXPECT_EQ(korvex.stderr_bytes(),
              "Aucun monde trouv\351 : ni " + fs::canonical(empty.path()).string() +
                  "/Circuits/Velmo.cir ni " + installed + "/Circuits/Velmo.cir n'existe.\n");
    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
}

}  // namespace
