// The test drive's choices that need no window: where korvex's window goes, which korvex is
// started, its command line, the vehicle remembered, and the rewrite of the test circuit only
// when the model changed.
#include "common/korvex_state.h"
#include "tracelay/test_drive.h"
#include "tracelay/track_model.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class Folder {
public:
    Folder()
    {
        std::string t = (fs::temp_directory_path() / "test-drive-XXXXXX").string();
        if (!mkdtemp(t.data())) std::abort();
        path_ = t;
    }
    ~Folder() { fs::remove_all(path_); }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name, const std::string& text, bool executable) const
    {
        const fs::path p = fs::path(path_) / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
        chmod(p.c_str(), executable ? 0755 : 0644);
        return p.string();
    }

private:
    std::string path_;
};

TEST(TestDrive, KorvexWindowGoesBesideTheEditor)
{
    // Right of the editor when there is room; else left of it; else against the right edge.
    EXPECT_EQ(tracelay::beside_geometry(20, 20, 640, 1920), "640x480+670+20");
    EXPECT_EQ(tracelay::beside_geometry(700, 30, 640, 1400), "640x480+50+30");
    EXPECT_EQ(tracelay::beside_geometry(20, 20, 640, 1280), "640x480+640+20");
    // An unknown screen width, and a window partly off the top.
    EXPECT_EQ(tracelay::beside_geometry(20, -5, 640, 0), "640x480+670+0");
}

TEST(TestDrive, KorvexBesideTheEditorFirstThenOnPathThenInTheBuildTree)
{
    Folder f;
    const std::string bin = f.path() + "/bin", path_dir = f.path() + "/path";
    const std::string built = f.path() + "/korvex/korvex";
    const std::string beside = f.file("bin/korvex", "#!/bin/sh\n", true);
    const std::string on_path = f.file("path/korvex", "#!/bin/sh\n", true);
    f.file("korvex/korvex", "#!/bin/sh\n", true);
    f.file("relative/korvex", "#!/bin/sh\n", true);
    f.file("plain/korvex", "not a program\n", false);
    fs::create_directories(f.path() + "/tracelay");
    EXPECT_EQ(tracelay::find_korvex(bin, path_dir), beside);
    EXPECT_EQ(tracelay::find_korvex(f.path() + "/none", "/nowhere:" + path_dir), on_path);
    // Not executable, empty and relative PATH entries are passed over.
    EXPECT_EQ(tracelay::find_korvex(f.path() + "/none", f.path() + "/plain::relative:" + path_dir),
              on_path);
    EXPECT_EQ(tracelay::find_korvex(f.path() + "/tracelay", "/nowhere"), built);
    EXPECT_EQ(tracelay::find_korvex(f.path() + "/x/none", "/nowhere"), "");
    EXPECT_EQ(tracelay::find_korvex("", ""), "");
}

TEST(TestDrive, CommandLineIsAnArgumentList)
{
    // A circuit path with blanks or quotes stays one argument: no shell reads it.
    EXPECT_EQ(
        tracelay::korvex_arguments("/usr/games/korvex", "640x480+670+20", "moto",
                                   "/home/a b/.local/state/korvex/essai.cir"),
        (std::vector<std::string>{"/usr/games/korvex", "-geometry", "640x480+670+20", "--vehicule",
                                  "moto", "/home/a b/.local/state/korvex/essai.cir"}));
}

TEST(StateFolder, LastVehicleIsRememberedAndAnythingElseMeansTheFormula1)
{
    Folder f;
    const std::string saved = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    setenv("XDG_STATE_HOME", (f.path() + "/deep/state").c_str(), 1);
    EXPECT_EQ(read_last_vehicle(), "f1");     // nothing remembered yet
    ASSERT_TRUE(write_last_vehicle("moto"));  // the folders are made
    EXPECT_EQ(read_last_vehicle(), "moto");
    const std::string file = f.path() + "/deep/state/korvex/vehicule";
    for (const char* text : {"velo\n", "", "moto moto\n", "MOTO\n"}) {
        std::ofstream(file) << text;
        EXPECT_EQ(read_last_vehicle(), "f1") << text;
    }
    std::ofstream(file) << "moto";  // no line end
    EXPECT_EQ(read_last_vehicle(), "moto");
    // A fifo there is not read (it would block).
    fs::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(read_last_vehicle(), "f1");
    setenv("XDG_STATE_HOME", saved.c_str(), 1);
}

// While no korvex runs, idle steps do nothing; the test circuit's text is the model's.
TEST(TestDrive, NothingIsWrittenWhileNoKorvexRuns)
{
    Folder f;
    tracelay::track = tracelay::TrackModel{};
    tracelay::test_drive = tracelay::TestDrive{};
    tracelay::test_drive.circuit_path = f.path() + "/essai.cir";
    tracelay::add_section_at({100, 50, 0}, 300, 0, 0);
    tracelay::follow_test_drive(10000);
    EXPECT_FALSE(fs::exists(tracelay::test_drive.circuit_path));
    EXPECT_FALSE(tracelay::test_drive_running());
    EXPECT_NE(tracelay::format_test_circuit().find("\tx = 99\n\ty = 50\n\tz = 74\n"),
              std::string::npos);
    tracelay::track = tracelay::TrackModel{};
}

std::string read(const std::string& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// While korvex runs (a real child process stands for it here), the model is looked at twice a
// second at most and the file written only when the text changed; once the child has ended,
// it is reaped and nothing is written any more.
TEST(TestDrive, ChangesAreWrittenAtMostTwiceASecondWhileKorvexRuns)
{
    Folder f;
    const std::string saved = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    setenv("XDG_STATE_HOME", f.path().c_str(), 1);
    tracelay::track = tracelay::TrackModel{};
    tracelay::test_drive = tracelay::TestDrive{};
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(child, 0);
    auto& drive = tracelay::test_drive;
    drive.pid = child;
    drive.circuit_path = f.path() + "/korvex/essai.cir";
    drive.written = tracelay::format_test_circuit();
    drive.last_check_ms = 1000;
    EXPECT_TRUE(tracelay::test_drive_running());

    tracelay::add_section_at({100, 50, 0}, 300, 0, 0);
    tracelay::follow_test_drive(1499);  // too soon after the start
    EXPECT_FALSE(fs::exists(drive.circuit_path));
    tracelay::follow_test_drive(1500);
    const std::string one = read(drive.circuit_path);
    EXPECT_EQ(one, tracelay::format_test_circuit());

    tracelay::add_section_at({200, 50, 0}, 300, 0, 0);
    tracelay::follow_test_drive(1700);
    EXPECT_EQ(read(drive.circuit_path), one) << "written again within half a second";
    tracelay::follow_test_drive(2000);
    const std::string two = read(drive.circuit_path);
    EXPECT_NE(two, one);
    EXPECT_EQ(two, tracelay::format_test_circuit());

    // No change: the file is left alone (a rewrite would make korvex reload for nothing).
    struct stat before {};
    ASSERT_EQ(stat(drive.circuit_path.c_str(), &before), 0);
    tracelay::follow_test_drive(2600);
    struct stat after {};
    ASSERT_EQ(stat(drive.circuit_path.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);

    // The child ends: it is reaped, and edits are no longer written.
    kill(child, SIGKILL);
    // Waits for the child's end without reaping it, so that reaping is left to the test drive.
    siginfo_t ended{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(tracelay::test_drive_running());
    EXPECT_EQ(drive.pid, -1);
    EXPECT_EQ(waitpid(child, nullptr, WNOHANG), -1) << "not reaped";
    tracelay::add_section_at({300, 50, 0}, 300, 0, 0);
    tracelay::follow_test_drive(5000);
    EXPECT_EQ(read(drive.circuit_path), two);

    tracelay::track = tracelay::TrackModel{};
    tracelay::test_drive = tracelay::TestDrive{};
    setenv("XDG_STATE_HOME", saved.c_str(), 1);
}

}  // namespace
