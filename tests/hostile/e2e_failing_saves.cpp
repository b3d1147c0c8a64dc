// Saves that cannot succeed, in tracelay ("Exporter") and facetor ("Exporter..."): to
// /dev/full, into a read-only folder, to a path that is a folder, into a folder that does not
// exist, and a program killed while it writes a large file. Each time the failure is said,
// nothing is reported as saved, the file that was there is intact, and once a later save
// succeeds no temporary file is to be seen. And the saves that can: a writable file in a
// read-only folder, and a file with several hard links.
#include "tests/hostile/hostile.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

using namespace hostile;
namespace fs = std::filesystem;

namespace {

const std::string PREVIOUS = "the file that was there\n";

struct Editor {
    const char* name;
    std::string binary;
    std::string window;
    int click_x, click_y;
    int save_main_row, save_row;  // the menu rows of the save entry
    std::string prompt, failed, saved;
};

const Editor TRACELAY{"tracelay",
                      TRACELAY_BIN,
                      "^Korvex - Editeur de circuit -$",
                      60,
                      60,
                      0,
                      1,
                      "Entrer le nom du fchier de sauvegarde :",
                      "Le nom de fichier est incorrect\n. Sauvegarde annul\351e.\n",
                      "Sauvegarde termin\351e. \n"};
const Editor FACETOR{"facetor",
                     FACETOR_BIN,
                     "^Facetor$",
                     400,
                     300,
                     0,
                     2,
                     "Entrez le nom du fichier: ",
                     "Impossible de cr\351er le fichier ",
                     "sauvegard\351.\n"};

bool choose(const std::string& wid, const Editor& e, int main_row, int row)
{
    click_in_window(wid, e.click_x, e.click_y, 3);
    const std::string top = wait_menu(1, 60s);
    if (top.empty()) return false;
    hover_menu_row(top, main_row);
    const std::string sub = wait_menu(2, 60s);
    if (sub.empty()) return false;
    choose_menu_row(sub, row);
    return true;
}

// Chooses the save entry and answers `name`; true once the program has said `answer` one more
// time than before.
bool save_as(Program& p, const std::string& wid, const Editor& e, const std::string& name,
             const std::string& answer)
{
    const std::size_t prompts = count_of(p.stdout_bytes(), e.prompt);
    const std::size_t answers = count_of(p.stdout_bytes(), answer);
    if (!choose(wid, e, e.save_main_row, e.save_row)) return false;
    if (!wait_until([&] { return count_of(p.stdout_bytes(), e.prompt) > prompts; }, 60s))
        return false;
    p.write_stdin(name + "\n");
    return wait_until([&] { return count_of(p.stdout_bytes(), answer) > answers; }, 60s);
}

// Every name in a folder, hidden ones included.
std::set<std::string> entries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename());
    return names;
}

// Root writes into any folder: the programs run as nobody when the tests run as root, so
// that a read-only folder is read-only to them.
std::vector<std::string> as_unprivileged(const std::string& binary, std::vector<std::string> args)
{
    if (geteuid() != 0) {
        args.insert(args.begin(), binary);
        return args;
    }
    std::vector<std::string> wrapped = {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                                        binary};
    wrapped.insert(wrapped.end(), args.begin(), args.end());
    return wrapped;
}

Program start(const Editor& e, const TempDir& dir, const std::vector<std::string>& args)
{
    const std::vector<std::string> argv = as_unprivileged(e.binary, args);
    if (geteuid() != 0) return Program(e.binary, {argv.begin() + 1, argv.end()}, dir.path());
    return Program("/usr/bin/setpriv", argv, dir.path());
}

class FailingSaves : public testing::TestWithParam<const Editor*> {};

TEST_P(FailingSaves, EveryFailureIsSaidAndLeavesThePreviousFile)
{
    const Editor& e = *GetParam();
    if (geteuid() == 0 && access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "running as root with no setpriv to drop privileges: a read-only "
                        "folder would not be read-only";
    TempDir dir;
    chmod(dir.path().c_str(), 0777);
    dir.write("carre.ogl", "POLY:\nColor: 1 0 0 1\nSize: 3\nPoints:\n 0 0 0\n 9 0 0\n 0 0 9\n\n");
    dir.write("ro/c.out", PREVIOUS);
    chmod(dir.file("ro").c_str(), 0555);
    dir.write("folder.out/inside", PREVIOUS);

    Program p = start(e, dir,
                      e.binary == FACETOR_BIN ? std::vector<std::string>{"carre.ogl"}
                                              : std::vector<std::string>{});
    const std::string wid = p.wait_window(e.window, 60s);
    ASSERT_FALSE(wid.empty()) << p.stderr_bytes();
    if (e.binary == TRACELAY_BIN) p.keys(wid, {"Up", "Up"});

    for (const char* target : {"/dev/full", "ro/c.out", "folder.out", "missing/c.out"}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(save_as(p, wid, e, target, e.failed)) << p.stdout_bytes();
        EXPECT_EQ(count_of(p.stdout_bytes(), e.saved), 0u);
    }
    EXPECT_EQ(dir.read("ro/c.out"), PREVIOUS);
    EXPECT_EQ(entries(dir.file("ro")), std::set<std::string>{"c.out"});
    EXPECT_EQ(dir.read("folder.out/inside"), PREVIOUS);
    EXPECT_FALSE(fs::exists(dir.file("missing")));

    ASSERT_TRUE(save_as(p, wid, e, "ok.out", e.saved));
    EXPECT_FALSE(dir.read("ok.out").empty());
    p.keys(wid, {"Escape"});
    EXPECT_EQ(p.wait_exit(60s), 0);
    expect_no_sanitizer_report(p.stderr_bytes());
    EXPECT_EQ(entries(dir.path()), (std::set<std::string>{".stdout", ".stderr", "carre.ogl", "ro",
                                                          "folder.out", "ok.out"}));
    chmod(dir.file("ro").c_str(), 0755);
}

// A file the user may write is saved where no file can be made beside it (a read-only
// folder) and where replacing it would part it from its other names (a hard link): written
// in place, said as any save, nothing left beside it.
TEST_P(FailingSaves, AWritableFileIsSavedInAReadOnlyFolderAndThroughItsHardLinks)
{
    const Editor& e = *GetParam();
    if (geteuid() == 0 && access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "running as root with no setpriv to drop privileges";
    TempDir dir;
    chmod(dir.path().c_str(), 0777);
    dir.write("carre.ogl", "POLY:\nColor: 1 0 0 1\nSize: 3\nPoints:\n 0 0 0\n 9 0 0\n 0 0 9\n\n");
    dir.write("ro/c.out", PREVIOUS);
    chmod(dir.file("ro/c.out").c_str(), 0666);
    chmod(dir.file("ro").c_str(), 0555);
    dir.write("linked.out", PREVIOUS);
    chmod(dir.file("linked.out").c_str(), 0666);
    fs::create_hard_link(dir.file("linked.out"), dir.file("other-name.out"));

    Program p = start(e, dir,
                      e.binary == FACETOR_BIN ? std::vector<std::string>{"carre.ogl"}
                                              : std::vector<std::string>{});
    const std::string wid = p.wait_window(e.window, 60s);
    ASSERT_FALSE(wid.empty()) << p.stderr_bytes();
    if (e.binary == TRACELAY_BIN) p.keys(wid, {"Up", "Up"});

    ASSERT_TRUE(save_as(p, wid, e, "ro/c.out", e.saved)) << p.stdout_bytes();
    ASSERT_TRUE(save_as(p, wid, e, "linked.out", e.saved)) << p.stdout_bytes();
    EXPECT_EQ(count_of(p.stdout_bytes(), e.failed), 0u) << p.stdout_bytes();
    const std::string saved = dir.read("ro/c.out");
    EXPECT_NE(saved, PREVIOUS);
    EXPECT_NE(saved.find(e.binary == TRACELAY_BIN ? "Les objets de la scene." : "POLY:"),
              std::string::npos);
    EXPECT_EQ(dir.read("linked.out"), saved);
    EXPECT_EQ(dir.read("other-name.out"), saved) << "the other name was left with the old bytes";
    EXPECT_EQ(fs::hard_link_count(dir.file("linked.out")), 2u);
    EXPECT_EQ(entries(dir.file("ro")), std::set<std::string>{"c.out"});
    p.keys(wid, {"Escape"});
    EXPECT_EQ(p.wait_exit(60s), 0);
    expect_no_sanitizer_report(p.stderr_bytes());
    EXPECT_EQ(entries(dir.path()), (std::set<std::string>{".stdout", ".stderr", "carre.ogl", "ro",
                                                          "linked.out", "other-name.out"}));
    chmod(dir.file("ro").c_str(), 0755);
}

// Whether the program holds open a file of `folder` that has no name (the save in progress).
bool writing_unnamed_file(int pid, const std::string& folder)
{
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    DIR* d = opendir(fds.c_str());
    if (!d) return false;
    bool found = false;
    while (const dirent* entry = readdir(d)) {
        char target[4096];
        const ssize_t n = readlink((fds + "/" + entry->d_name).c_str(), target, sizeof target - 1);
        if (n <= 0) continue;
        const std::string link(target, static_cast<std::size_t>(n));
        if (link.rfind(folder + "/", 0) == 0 && link.find("(deleted)") != std::string::npos &&
            link.find("/.std") == std::string::npos)
            found = true;
    }
    closedir(d);
    return found;
}

TEST_P(FailingSaves, KilledInTheMiddleOfALargeSaveLeavesThePreviousFile)
{
    const Editor& e = *GetParam();
    TempDir dir;
    // Large enough that writing it takes a while: 300,000 sections, or 300,000 polygons.
    std::string big;
    if (e.binary == TRACELAY_BIN) {
        big = "DONNEES D'UN CIRCUIT\nLe Circuit\n";
        for (int i = 0; i < 300000; ++i)
            big += "Point gauche : \n\tx = " + std::to_string(i) +
                   "\n\ty = 0\n\tz = 0\n"
                   "Point droite : \n\tx = " +
                   std::to_string(i) +
                   "\n\ty = 0\n\tz = 100\n"
                   "Direction : 0\n\n";
        big += "Les objets de la scene.\n";
    } else {
        for (int i = 0; i < 300000; ++i)
            big +=
                "POLY: Color: 1 0 0 1 Size: 3 Points: " + std::to_string(i) + " 0 0 1 0 0 0 0 1\n";
    }
    dir.write("big.in", big);
    dir.write("big.out", PREVIOUS);

    {
        Program p(e.binary,
                  e.binary == FACETOR_BIN ? std::vector<std::string>{"big.in"}
                                          : std::vector<std::string>{},
                  dir.path());
        const std::string wid = p.wait_window(e.window, 60s);
        ASSERT_FALSE(wid.empty());
        if (e.binary == TRACELAY_BIN) {
            ASSERT_TRUE(choose(wid, e, 0, 0));  // "Importer": the large circuit
            ASSERT_TRUE(p.wait_stdout("Entrer le nom de fichier \340 charger :", 60s));
            p.write_stdin("big.in\n");
            ASSERT_TRUE(p.wait_stdout("Chargement OK !", 60s));
        } else {
            ASSERT_TRUE(p.wait_stdout(end_of_reading("big.in"), 60s));
        }
        ASSERT_TRUE(choose(wid, e, e.save_main_row, e.save_row));
        ASSERT_TRUE(p.wait_stdout(e.prompt, 60s))
            << tail(p.stdout_bytes()) << tail(p.stderr_bytes());
        p.write_stdin("big.out\n");
        // Caught in the act: the new content is being written, under no name yet.
        bool caught = false;
        for (const auto end = std::chrono::steady_clock::now() + 60s;
             !caught && std::chrono::steady_clock::now() < end && p.running();)
            caught = writing_unnamed_file(p.pid(), fs::canonical(dir.path()).string());
        if (caught) kill(p.pid(), SIGKILL);
        ASSERT_TRUE(caught) << "the save ended before it could be interrupted";
        EXPECT_EQ(p.wait_exit(), 128 + SIGKILL);
        EXPECT_EQ(p.stdout_bytes().find(e.saved), std::string::npos);
    }
    EXPECT_EQ(dir.read("big.out"), PREVIOUS);
    EXPECT_EQ(entries(dir.path()),
              (std::set<std::string>{".stdout", ".stderr", "big.in", "big.out"}));

    // The next save, of something small, succeeds and leaves nothing beside it.
    dir.write("carre.ogl", "POLY:\nColor: 1 0 0 1\nSize: 3\nPoints:\n 0 0 0\n 9 0 0\n 0 0 9\n\n");
    Program p(e.binary,
              e.binary == FACETOR_BIN ? std::vector<std::string>{"carre.ogl"}
                                      : std::vector<std::string>{},
              dir.path());
    const std::string wid = p.wait_window(e.window, 60s);
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(save_as(p, wid, e, "big.out", e.saved));
    EXPECT_NE(dir.read("big.out"), PREVIOUS);
    p.keys(wid, {"Escape"});
    EXPECT_EQ(p.wait_exit(60s), 0);
    EXPECT_EQ(entries(dir.path()),
              (std::set<std::string>{".stdout", ".stderr", "big.in", "big.out", "carre.ogl"}));
}

INSTANTIATE_TEST_SUITE_P(Editors, FailingSaves, testing::Values(&TRACELAY, &FACETOR),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
