// The test drive: the test circuit written to the state folder, korvex found and started on it
// beside the editor, and the circuit written again as it changes.
#include "tracelay/test_drive.h"

#include "common/circuit_file.h"
#include "common/file_io.h"
#include "common/korvex_state.h"
#include "common/suite_folders.h"
#include "tracelay/circuit_io.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace tracelay {

// A pid above 0 marks a test drive in progress. start_test_drive fills the state,
// follow_test_drive keeps it current, and test_drive_running puts the pid back to -1.
TestDrive test_drive;

namespace {

constexpr char KORVEX_PROGRAM[] = "korvex";
// From a build tree's tracelay/ folder, korvex is in ../korvex/.
constexpr char BUILD_TREE_KORVEX[] = "../korvex/korvex";

void say(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

bool executable_file(const std::string& path)
{
    struct stat info {};
    // The regular file test is needed because access with X_OK also succeeds on a folder that may
    // be searched.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

std::string executable_folder()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read the result is empty, and find_korvex then skips both places it
    // derives from this folder.
    return ec ? std::string() : exe.parent_path().string();
}

bool write_test_circuit(const std::string& text)
{
    // The path in test_drive.circuit_path must be set before this call; only the text is passed
    // in.
    if (!make_suite_folders(suite_state_folder())) return false;
    return write_file_atomically(test_drive.circuit_path, text);
}

// korvex with its standard input on /dev/null: the editor's console stays the editor's, for
// the names its menu asks for. Its output shares the editor's console. It runs in a process
// group of its own, so that Ctrl+C on the editor's console ends the editor alone.
int spawn(const std::vector<std::string>& arguments, pid_t& pid)
{
    std::vector<char*> argv;
    // The pointers borrow the strings of `arguments`, which must stay alive and unchanged until
    // posix_spawn returns. The list needs at least the program, since argv[0] is what gets
    // started.
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered after the child's own pid; it takes effect only with the
    // flag set above.
    posix_spawnattr_setpgroup(&attributes, 0);
    // posix_spawn returns the error number itself rather than setting errno, and takes argv[0] as
    // a path without searching PATH.
    const int error = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

}  // namespace

std::string beside_geometry(int x, int y, int width, int screen_width)
{
    // On a screen 1920 wide, an editor at x 100 and 800 wide gives 910, which fits. At x 1000 it
    // gives 1810, too far right, so korvex goes left at 350. At x 200 and 1600 wide the left side
    // gives -450, so it ends at 1280, over the editor.
    int left = x + width + WINDOW_GAP;
    if (screen_width > 0 && left + KORVEX_WIDTH > screen_width) {
        left = x - WINDOW_GAP - KORVEX_WIDTH;
        if (left < 0) left = std::max(0, screen_width - KORVEX_WIDTH);
    }
    return std::to_string(KORVEX_WIDTH) + "x" + std::to_string(KORVEX_HEIGHT) + "+" +
           std::to_string(left) + "+" + std::to_string(std::max(0, y));
}

std::string find_korvex(const std::string& exe_folder, const std::string& path)
{
    if (!exe_folder.empty()) {
        const std::string beside = exe_folder + "/" + KORVEX_PROGRAM;
        if (executable_file(beside)) return beside;
    }
    // Only absolute folders: an empty or relative entry would run whatever korvex the working
    // directory holds.
    std::size_t start = 0;
    // For "/a:/b" the entries start at 0 and 3, then start becomes 6, past the length of 5, and
    // the loop ends. An empty path makes one pass with an empty folder, which is skipped.
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        const std::string folder = path.substr(start, end - start);
        if (!folder.empty() && folder[0] == '/') {
            const std::string candidate = folder + "/" + KORVEX_PROGRAM;
            if (executable_file(candidate)) return candidate;
        }
        start = end + 1;
    }
    if (!exe_folder.empty()) {
        // The ".." is resolved in the text alone: /w/tracelay gives /w/korvex/korvex.
        const std::string built =
            (std::filesystem::path(exe_folder) / BUILD_TREE_KORVEX).lexically_normal().string();
        if (executable_file(built)) return built;
    }
    return "";
}

std::vector<std::string> korvex_arguments(const std::string& korvex, const std::string& geometry,
                                          const std::string& vehicle, const std::string& circuit)
{
    return {korvex, "-geometry", geometry, "--vehicule", vehicle, circuit};
}

std::string format_test_circuit() { return format_circuit_file(circuit_from_model()); }

bool test_drive_running()
{
    // This guard matters to waitpid as well, which would take -1 as any child and 0 as any child
    // of the caller's process group.
    if (test_drive.pid <= 0) return false;
    int status = 0;
    const pid_t r = waitpid(test_drive.pid, &status, WNOHANG);
    // 0 means the child has not ended. An interrupted call tells nothing, so the drive counts as
    // running and the next call asks again.
    if (r == 0 || (r == -1 && errno == EINTR)) return true;
    // Ended (and now reaped), or not our child any more.
    test_drive.pid = -1;
    return false;
}

bool start_test_drive(int now_ms, const std::string& geometry)
{
    if (test_drive_running()) {
        say("Un essai est d\351j\340 en cours : korvex montre chaque modification du circuit.\n");
        return false;
    }
    const std::string folder = suite_state_folder();
    if (folder.empty()) {
        say("Essai impossible : ni XDG_STATE_HOME ni HOME ne disent o\371 \351crire le circuit "
            "d'essai.\n");
        return false;
    }
    // Set before the write, which takes its destination from here.
    test_drive.circuit_path = folder + "/" + TEST_CIRCUIT_FILE;
    const std::string text = format_test_circuit();
    if (!write_test_circuit(text)) {
        say("Essai impossible : le circuit d'essai " + test_drive.circuit_path +
            " n'a pas pu \352tre \351crit.\n");
        return false;
    }
    const char* path = std::getenv("PATH");
    const std::string korvex = find_korvex(executable_folder(), path ? path : "");
    if (korvex.empty()) {
        say("Essai impossible : korvex est introuvable, ni \340 c\364t\351 de tracelay ni dans le "
            "PATH.\n");
        return false;
    }
    // A local pid, so a failed start leaves test_drive.pid as it was and follow_test_drive idle.
    pid_t pid = -1;
    const int error = spawn(
        korvex_arguments(korvex, geometry, read_last_vehicle(), test_drive.circuit_path), pid);
    if (error != 0) {
        say("Essai impossible : " + korvex + " n'a pas pu d\351marrer.\n");
        return false;
    }
    test_drive.pid = pid;
    // The same text that went to the file, so the first look rewrites it only if the circuit has
    // changed since.
    test_drive.written = text;
    test_drive.last_check_ms = now_ms;
    test_drive.write_failed = false;
    say("Essai du circuit dans korvex : " + test_drive.circuit_path + "\n");
    return true;
}

void follow_test_drive(int now_ms)
{
    if (test_drive.pid <= 0) return;
    // With the last look at 1000 ms, a call at 1499 returns here and one at 1500 goes on.
    if (now_ms - test_drive.last_check_ms < TEST_DRIVE_REWRITE_MS) return;
    // Stamped before the outcome is known, so an unchanged circuit or a failed write also waits
    // the full interval before the next look.
    test_drive.last_check_ms = now_ms;
    if (!test_drive_running()) return;
    const std::string text = format_test_circuit();
    if (text == test_drive.written) return;
    if (!write_test_circuit(text)) {
        // `written` keeps the old text after a failure, so each later look tries again while the
        // text differs from it; the flag limits the message to the first failure in a row.
        if (!test_drive.write_failed)
            say("Le circuit d'essai " + test_drive.circuit_path +
                " n'a pas pu \352tre r\351\351crit.\n");
        test_drive.write_failed = true;
        return;
    }
    test_drive.written = text;
    test_drive.write_failed = false;
}

}  // namespace tracelay
