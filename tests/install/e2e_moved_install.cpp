// The install rules: `cmake --install` into a temporary prefix, the prefix moved elsewhere,
// then the moved korvex started from an empty folder. It must find the installed world from
// its own place, load all of it and drive.
#include "common/suite_version.h"
#include "tests/korvex/e2e_world.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace korvex_e2e;

namespace {

namespace fs = std::filesystem;

constexpr const char* PROGRAMS[] = {"korvex", "facetor", "tracelay"};

// The speed of the last "\r%f km/h" line; -1 when there is none.
double last_speed(const std::string& out)
{
    // Searches backwards from the last complete line, so a speed still being written is ignored:
    // "\r3.5 km/h\r12.0 km/h\r14" gives 12. Text that is no number between the two marks makes
    // std::stod throw.
    const std::size_t end = out.rfind(" km/h");
    if (end == std::string::npos) return -1;
    const std::size_t start = out.rfind('\r', end);
    if (start == std::string::npos) return -1;
    return std::stod(out.substr(start + 1, end - start - 1));
}

// One installation serves every test here: it is made and moved once, before the first of them,
// and the tests reach it through prefix().
class MovedInstall : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = new TempDir;
        const std::string first = root_->file("first");
        // The paths are quoted for the shell. The log sits beside the prefix rather than in it, so
        // it is not moved and can be shown when the install fails.
        ASSERT_EQ(run_command(std::string("'") + CMAKE_COMMAND + "' --install '" + BUILD_DIR +
                              "' --prefix '" + first + "' >'" + root_->file("install.log") + "'"),
                  0)
            << root_->read("install.log");
        // rename does not create the target's parent folder. Both paths lie under root_, and once
        // the move is done nothing is left at the path given to --prefix, so a program relying on
        // that path would not find its files.
        fs::create_directories(root_->file("elsewhere"));
        fs::rename(first, root_->file("elsewhere/prefix"));
    }
    static void TearDownTestSuite()
    {
        delete root_;
        root_ = nullptr;
    }
    // Valid only between SetUpTestSuite and TearDownTestSuite, since root_ is null outside them.
    static fs::path prefix() { return root_->file("elsewhere/prefix"); }

    static TempDir* root_;
};

TempDir* MovedInstall::root_ = nullptr;

TEST_F(MovedInstall, HoldsTheProgramsTheWorldEntriesIconsAndManualPages)
{
    const fs::path p = prefix();
    for (const char* program : PROGRAMS) {
        SCOPED_TRACE(program);
        const fs::path binary = p / "bin" / program;
        EXPECT_TRUE(fs::is_regular_file(binary));
        EXPECT_NE(fs::status(binary).permissions() & fs::perms::owner_exec, fs::perms::none);
        const fs::path entry = p / "share/applications" / (std::string(program) + ".desktop");
        EXPECT_EQ(run_command("desktop-file-validate '" + entry.string() + "'"), 0);
        for (const char* size : {"48x48", "64x64", "128x128"})
            EXPECT_TRUE(fs::is_regular_file(p / "share/icons/hicolor" / size / "apps" /
                                            (std::string(program) + ".png")))
                << size;
        // The manual page formats without a single groff warning (a mistyped accent escape
        // is one).
        const fs::path page = p / "share/man/man6" / (std::string(program) + ".6.gz");
        // rfind with position 0 can match only at the start, so this tests that the unpacked
        // page's first line begins with the title macro.
        EXPECT_EQ(command_output("zcat '" + page.string() + "' | head -1").rfind(".TH ", 0), 0u);
        // The order of the redirections matters: standard error goes to the pipe first, then the
        // page itself is dropped. The other way round both would be dropped and the comparison
        // with "" would pass whatever groff said.
        EXPECT_EQ(command_output("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l '" +
                                 page.string() + "' 2>&1 >/dev/null"),
                  "");
        // The two bytes are e-acute in UTF-8, looked for in the formatted text to show that
        // accents survive the formatting.
        EXPECT_NE(command_output("LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l '" + page.string() +
                                 "' 2>/dev/null")
                      .find("\303\251"),
                  std::string::npos)
            << "no \"\303\251\" in the formatted page";
    }
    // korvex starts directly; the editors ask for names on the console.
    const auto entry_text = [&](const std::string& program) {
        // An unreadable entry becomes "", which fails the searches below. Their newlines on both
        // sides make the whole line match, not a part of a longer one.
        return read_whole_file(p / "share/applications" / (program + ".desktop")).value_or("");
    };
    EXPECT_NE(entry_text("korvex").find("\nTerminal=false\n"), std::string::npos);
    for (const char* editor : {"facetor", "tracelay"})
        EXPECT_NE(entry_text(editor).find("\nTerminal=true\n"), std::string::npos) << editor;

    // The world, file for file as checked in.
    const fs::path data = fs::path(SOURCE_DIR) / "data";
    int files = 0;
    // Walks the source tree, so a file absent from the installation is caught, while an extra
    // installed file is not. The path below data is kept: data/Objets/arbre.ogl is compared with
    // share/korvex/Objets/arbre.ogl.
    for (const char* folder : {"Objets", "Textures", "Circuits", "examples"})
        for (const auto& f : fs::recursive_directory_iterator(data / folder)) {
            if (!f.is_regular_file()) continue;
            ++files;
            const fs::path installed = p / "share/korvex" / fs::relative(f.path(), data);
            EXPECT_EQ(read_whole_file(installed), read_whole_file(f.path())) << installed;
        }
    // Keeps the loop from passing on folders that are nearly empty.
    EXPECT_GT(files, 20);
}

TEST_F(MovedInstall, KorvexStartsFromAnEmptyFolderLoadsTheWholeWorldAndDrives)
{
    // With nothing in the working folder, a relative "Objets/..." path can't lead to the world.
    TempDir empty;
    Program korvex((prefix() / "bin/korvex").string(), {}, empty.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty()) << korvex.stderr_bytes();
    ASSERT_TRUE(korvex.wait_stdout("/Objets/formula1.ogl'")) << korvex.stdout_bytes();
    korvex.keys(wid, {"Return"});
    ASSERT_TRUE(korvex.wait_stdout(" km/h", 20s)) << korvex.stdout_bytes();

    // Taken once a speed has been printed, so it covers the loading that comes before the drive.
    const std::string loaded = korvex.stdout_bytes();
    EXPECT_EQ(loaded.find("Impossible d'ouvrir"), std::string::npos) << loaded;
    // Searching for the full path shows that the files came from the moved prefix and not from the
    // source tree.
    const std::string world = (prefix() / "share/korvex").string();
    for (const char* file : {"/Objets/formula1.ogl'", "/Objets/piloteF1.ogl'",
                             "/Objets/tribune.ogl'", "/Objets/portique.ogl'", "/Objets/arbre.ogl'",
                             "/Objets/stands.ogl'", "/Objets/pneus.ogl'"})
        EXPECT_NE(loaded.find(world + file), std::string::npos) << file;
    EXPECT_EQ(korvex.stderr_bytes(), "");

    // Accelerate: the speed line climbs.
    korvex.keys(wid, {"Up", "Up", "Up", "Up", "Up"});
    // Polls every 50 ms for up to 10 seconds. The -1 of an output without a speed also counts as
    // below 10, so the loop simply keeps waiting.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (last_speed(korvex.stdout_bytes()) < 10 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    EXPECT_GE(last_speed(korvex.stdout_bytes()), 10);

    const Screenshot s = shoot(wid, empty, "moved", [](const Screenshot& x) {
        return count_pixels(x, 0, 0, 640, 480, reddish) > 500;
    });
    // Repeats the predicate's count on the returned picture, so the verdict doesn't depend on how
    // shoot ended.
    EXPECT_GT(count_pixels(s, 0, 0, 640, 480, reddish), 500) << "no car";
    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
}

// The moved editors answer from their new place too.
TEST_F(MovedInstall, EditorsRunFromTheirNewPlace)
{
    // PROGRAMS includes korvex, so it is asked as well. The whole output is compared, final
    // newline included.
    for (const char* program : PROGRAMS)
        EXPECT_EQ(command_output("'" + (prefix() / "bin" / program).string() + "' --version"),
                  std::string(program) + " (Korvex) " + SUITE_VERSION_STRING + "\n");
}

}  // namespace
