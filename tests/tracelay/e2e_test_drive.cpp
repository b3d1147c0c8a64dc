// F5 in the circuit editor, with both real programs on one display: the circuit written to
// the state folder, korvex started on it beside the editor and driving, each edit reloaded,
// one korvex however often F5 is pressed, either program closing without the other; and a
// missing korvex said in one line, the editor going on.
#include "common/file_io.h"
#include "tests/korvex/e2e_world.h"
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string EDITOR_WINDOW = "^Korvex - Editeur de circuit -$";
const std::string KORVEX_WINDOW = "^Korvex$";

// Each program a test starts keeps its state below its working directory (tests/support), and
// the korvex the editor starts inherits the editor's.
std::string state_folder(const TempDir& dir) { return dir.file(".state/korvex"); }
std::string test_circuit(const TempDir& dir) { return state_folder(dir) + "/essai.cir"; }

// The korvex processes started by the editor `parent`.
std::vector<int> children(int parent)
{
    std::istringstream in(command_output("pgrep -P " + std::to_string(parent) + " -x korvex"));
    std::vector<int> pids;
    for (int pid; in >> pid;) pids.push_back(pid);
    return pids;
}

// Every korvex a test made the editor start is ended with the test, whatever happened.
struct KorvexReaper {
    std::vector<int> pids;
    ~KorvexReaper()
    {
        for (const int pid : pids) kill(pid, SIGKILL);
    }
};

// The visible korvex windows, of the korvex `pid` (the korvex of a test before may still be
// going away), or of any process for pid 0.
std::vector<std::string> visible(const std::string& name, int pid = 0)
{
    const std::string of_pid = pid > 0 ? " --pid " + std::to_string(pid) : "";
    std::istringstream in(command_output("xdotool search --onlyvisible" + of_pid + " --name '" +
                                         name + "' 2>/dev/null"));
    std::vector<std::string> ids;
    for (std::string id; in >> id;) ids.push_back(id);
    return ids;
}

TEST(TestDrive, F5DrivesTheCircuitAndEveryEditIsReloaded)
{
    TempDir dir;
    // The vehicles and a placed object, in the editor's working directory.
    for (const char* f :
         {"Objets/moto.ogl", "Objets/formula1.ogl", "Objets/pilote.ogl", "Objets/piloteF1.ogl"})
        dir.write(f, read_whole_file(std::string(TEST_FIXTURES) + "/korvex/world/" + f).value());
    // The vehicle last driven was the motorbike.
    fs::create_directories(state_folder(dir));
    ASSERT_TRUE(write_file_atomically(state_folder(dir) + "/vehicule", "moto\n"));

    KorvexReaper reaper;
    Program editor(TRACELAY_BIN, {}, dir.path());
    const std::string editor_wid = editor.wait_window(EDITOR_WINDOW);
    ASSERT_FALSE(editor_wid.empty());
    editor.keys(editor_wid, {"Up", "Up", "Up", "Up", "Up", "Up", "F5"});
    ASSERT_TRUE(wait_until([&] { return !children(editor.pid()).empty(); }, 10s));
    reaper.pids = children(editor.pid());
    ASSERT_EQ(reaper.pids.size(), 1u);
    const int korvex = reaper.pids.front();

    // Its command line: beside the editor, the vehicle last driven, the test circuit; and it
    // runs in the editor's working directory.
    std::string cmdline = read_whole_file("/proc/" + std::to_string(korvex) + "/cmdline").value();
    for (char& c : cmdline)
        if (c == '\0') c = ' ';
    EXPECT_NE(cmdline.find(" -geometry 640x480+"), std::string::npos) << cmdline;
    EXPECT_NE(cmdline.find(" --vehicule moto " + test_circuit(dir) + " "), std::string::npos)
        << cmdline;
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(korvex) + "/cwd"), fs::path(dir.path()));

    // A korvex window, driving the motorbike at once on the six sections.
    ASSERT_TRUE(wait_until([&] { return !visible(KORVEX_WINDOW, korvex).empty(); }, 20s));
    const std::string wid = visible(KORVEX_WINDOW, korvex).front();
    // Beside the editor's window, not over it.
    const WindowGeometry placed = window_geometry(wid), editor_place = window_geometry(editor_wid);
    EXPECT_GE(placed.x, editor_place.x + editor_place.width / 2) << placed.x;
    ASSERT_TRUE(editor.wait_stdout("\r0.0 km/h", 20s)) << editor.stdout_bytes();
    const std::string written = read_whole_file(test_circuit(dir)).value_or("");
    std::size_t sections = 0;
    for (auto at = written.find("Point gauche"); at != std::string::npos;
         at = written.find("Point gauche", at + 1))
        ++sections;
    EXPECT_EQ(sections, 6u) << written;
    const Screenshot shot = wait_screenshot(wid, dir.file("drive.png"), korvex_e2e::road_across);
    EXPECT_TRUE(shot.valid());

    // An edit in the editor: the file is written again and korvex reloads it.
    editor.keys(editor_wid, {"Up"});
    const std::string reloaded = "Circuit " + test_circuit(dir) + " recharg\351.\n";
    ASSERT_TRUE(editor.wait_stdout(reloaded, 10s)) << editor.stdout_bytes();
    EXPECT_NE(read_whole_file(test_circuit(dir)).value_or(""), written);

    // F5 again: one line, no second korvex.
    editor.keys(editor_wid, {"F5"});
    ASSERT_TRUE(editor.wait_stdout("Un essai est d\351j\340 en cours"));
    EXPECT_EQ(children(editor.pid()).size(), 1u);
    EXPECT_EQ(visible(KORVEX_WINDOW, korvex).size(), 1u);

    // The editor's own folder got no circuit file: only what the test put there.
    EXPECT_FALSE(fs::exists(dir.file("essai.cir")));
    EXPECT_FALSE(fs::exists(dir.file("Circuits")));

    // Closing the editor, even by an interrupt, leaves korvex driving: korvex is in a process
    // group of its own, which Ctrl+C on the editor's console does not reach.
    EXPECT_NE(getpgid(korvex), getpgid(editor.pid()));
    kill(editor.pid(), SIGINT);
    EXPECT_EQ(editor.wait_exit(), 128 + SIGINT);
    EXPECT_EQ(kill(korvex, 0), 0) << "korvex ended with the editor";
    EXPECT_EQ(visible(KORVEX_WINDOW, korvex).size(), 1u);
}

TEST(TestDrive, KorvexEndingLetsF5StartAnother)
{
    TempDir dir;
    KorvexReaper reaper;
    Program editor(TRACELAY_BIN, {}, dir.path());
    const std::string editor_wid = editor.wait_window(EDITOR_WINDOW);
    ASSERT_FALSE(editor_wid.empty());
    editor.keys(editor_wid, {"Up", "Up", "F5"});
    ASSERT_TRUE(wait_until([&] { return !children(editor.pid()).empty(); }, 10s));
    const int first = children(editor.pid()).front();
    reaper.pids.push_back(first);
    ASSERT_TRUE(wait_until([&] { return !visible(KORVEX_WINDOW, first).empty(); }, 20s));
    // Closing korvex leaves the editor running; the editor reaps it, and F5 starts a new one.
    run_command("xdotool key --window " + visible(KORVEX_WINDOW, first).front() + " Escape");
    ASSERT_TRUE(wait_until([&] { return children(editor.pid()).empty(); }, 10s))
        << "korvex was not reaped";
    EXPECT_TRUE(editor.running());
    editor.keys(editor_wid, {"F5"});
    ASSERT_TRUE(wait_until([&] { return !children(editor.pid()).empty(); }, 10s));
    reaper.pids.push_back(children(editor.pid()).front());
    EXPECT_NE(reaper.pids.back(), first);
    editor.keys(editor_wid, {"Escape"});
    EXPECT_EQ(editor.wait_exit(), 0);
}

// A copy of tracelay in `bin`, run with no korvex on PATH: F5 says `line` and starts nothing,
// and the editor goes on, answering the next key.
void expect_f5_refused(const TempDir& bin, const std::string& line)
{
    TempDir dir;
    fs::copy_file(TRACELAY_BIN, bin.file("tracelay"));
    fs::permissions(bin.file("tracelay"), fs::perms::owner_all);
    const std::string path = std::getenv("PATH");
    setenv("PATH", "/nonexistent", 1);
    Program editor(bin.file("tracelay"), {}, dir.path());
    setenv("PATH", path.c_str(), 1);
    const std::string editor_wid = editor.wait_window(EDITOR_WINDOW);
    ASSERT_FALSE(editor_wid.empty());
    editor.keys(editor_wid, {"Up", "F5", "o"});
    ASSERT_TRUE(editor.wait_stdout(line)) << editor.stdout_bytes();
    EXPECT_TRUE(editor.wait_stdout("\rLargeur de la piste : 325     "));
    EXPECT_TRUE(editor.running());
    EXPECT_TRUE(children(editor.pid()).empty());
    editor.keys(editor_wid, {"Escape"});
    EXPECT_EQ(editor.wait_exit(), 0);
}

// A tracelay with no korvex beside it and none on PATH: one line, and the editor goes on.
TEST(TestDrive, NoKorvexFoundIsSaidAndTheEditorGoesOn)
{
    TempDir bin;
    expect_f5_refused(
        bin, "Essai impossible : korvex est introuvable, ni \340 c\364t\351 de tracelay ni "
             "dans le PATH.\n");
}

// A korvex beside the editor that is no program: one line says it could not start.
TEST(TestDrive, KorvexThatCannotStartIsSaid)
{
    TempDir bin;
    bin.write("korvex", "ceci n'est pas un programme\n");
    fs::permissions(bin.file("korvex"), fs::perms::owner_all);
    expect_f5_refused(bin,
                      "Essai impossible : " + bin.file("korvex") + " n'a pas pu d\351marrer.\n");
}

}  // namespace
