#include "tests/support/e2e.h"

#include <algorithm>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

// In x_keys.cpp: Xlib's macros stay out of the tests' headers.
void bind_missing_keysyms();

namespace {

// A file that cannot be opened reads as empty, so a poll on a program's output may start before
// the child has created the file.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string shell_quote(const std::string& s)
{
    std::string out = "'";
    for (char c : s) {
        // Nothing can be escaped inside single quotes, so a quote closes the string, adds an
        // escaped quote and opens it again: it's becomes 'it'\''s'.
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

// Tries pred at least once, even with a zero timeout, and looks at the clock only after a failed
// try. A slow pred is not interrupted: one that takes 1 s against a timeout of 500 ms runs once,
// and the wait ends after 1 s.
template <typename Pred>
bool poll_until(Pred pred, std::chrono::milliseconds timeout,
                std::chrono::milliseconds interval = 50ms)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (pred()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(interval);
    }
}

// Every end-to-end test program gets an X server of its own, so that programs of tests run in
// parallel never overlap: with no window manager, key events sent to one window could reach
// another that stands over it at the same place, and the pointer is shared.
class PrivateDisplay : public testing::Environment {
public:
    void SetUp() override
    {
        int fds[2];
        // Without a pipe pid_ stays -1, so TearDown has nothing to stop and the inherited DISPLAY
        // remains in use.
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // The write end stays open across exec, so the server can be told its number. With
            // -displayfd it picks a free display itself and writes the number there once it is
            // ready.
            const std::string fd = std::to_string(fds[1]);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            // -noreset: the test itself holds no connection, so without it the server resets
            // each time a program exits, and the next program can meet it mid-reset.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            // _exit skips the exit handlers and stdio buffers the child copied from the test
            // program.
            _exit(127);
        }
        // The parent's copy of the write end has to go before the read loop: while it is open, a
        // server that failed to start would leave read() blocked instead of at end of file.
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            std::fprintf(stderr, "no private Xvfb; using DISPLAY as it is\n");
        } else {
            // Display number 99 gives ":99". The variable is set in the test process itself, so
            // programs and shell commands started later inherit it.
            setenv("DISPLAY", (":" + number).c_str(), 1);
        }
        // Has to follow setenv, because it opens the display that DISPLAY names.
        bind_missing_keysyms();
    }

    void TearDown() override
    {
        // The guard matters: kill() with pid -1 would signal every process the user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

// Registered during static initialisation, before main runs the tests. googletest owns the object
// and deletes it.
const auto* const private_display = testing::AddGlobalTestEnvironment(new PrivateDisplay);

}  // namespace

TempDir::TempDir()
{
    // mkdtemp replaces the six X's in place, hence a writable string rather than a constant, and
    // creates the directory under that unique name.
    std::string templ = (fs::temp_directory_path() / "suite-e2e-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    path_ = templ;
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    // KEEP_TEST_DIRS keeps the directory whatever its value.
    std::error_code ec;
    if (!std::getenv("KEEP_TEST_DIRS")) fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& bytes) const
{
    const fs::path p = fs::path(path_) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

std::string TempDir::read(const std::string& relative) const { return read_file(file(relative)); }

bool TempDir::exists(const std::string& relative) const { return fs::exists(file(relative)); }

Program::Program(const std::string& binary, const std::vector<std::string>& args,
                 const std::string& workdir)
    : workdir_(workdir)
{
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) std::abort();
    const std::string out_path = workdir + "/.stdout";
    const std::string err_path = workdir + "/.stderr";
    pid_ = fork();
    if (pid_ == 0) {
        if (chdir(workdir.c_str()) != 0) _exit(126);
        // Files the programs keep for themselves (the editors' recovery files) stay in the
        // test's folder: a later program started there finds them, no other test does.
        setenv("XDG_STATE_HOME", (workdir + "/.state").c_str(), 1);
        dup2(pipe_fds[0], 0);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(pipe_fds[0]);
    stdin_fd_ = pipe_fds[1];
    signal(SIGPIPE, SIG_IGN);
}

Program::~Program()
{
    // End of file comes first, then the kill if the program still runs. running() also reaps a
    // program that has just ended, and answers false once a status is stored, so a pid that was
    // already reaped is not signalled.
    close_stdin();
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::string Program::wait_window(const std::string& name_regex, std::chrono::milliseconds timeout)
{
    std::string wid;
    poll_until(
        [&] {
            // head keeps the first match. Its newline is trimmed below because the id is pasted
            // into later command lines.
            wid = command_output("xdotool search --onlyvisible --pid " + std::to_string(pid_) +
                                 " --name " + shell_quote(name_regex) + " 2>/dev/null | head -1");
            while (!wid.empty() && (wid.back() == '\n' || wid.back() == ' ')) wid.pop_back();
            return !wid.empty();
        },
        timeout, 200ms);  // each poll starts an xdotool: keep them few on a loaded machine
    if (!wid.empty()) return wid;
    // Say what was there instead, so that a failure on a loaded machine can be read.
    std::fprintf(
        stderr, "no window %s after %lld ms; program %s; windows:\n%s\nstdout:\n%s\nstderr:\n%s\n",
        name_regex.c_str(), static_cast<long long>(timeout.count()),
        running() ? "running" : "not running",
        command_output("xdotool search --name '.' getwindowname %@ 2>&1 | head -20").c_str(),
        stdout_bytes().substr(0, 2000).c_str(), stderr_bytes().substr(0, 2000).c_str());
    return wid;
}

// All keys go into one xdotool call, which keeps their order, with 30 ms between them. Key names
// are quoted, but wid goes in as it is and must be a plain window id.
void Program::keys(const std::string& wid, const std::vector<std::string>& keys) const
{
    std::string cmd = "xdotool key --delay 30 --window " + wid;
    for (const auto& k : keys) {
        cmd += ' ';
        cmd += shell_quote(k);
    }
    run_command(cmd);
}

void Program::write_stdin(const std::string& text)
{
    if (stdin_fd_ < 0) return;
    size_t done = 0;
    // A pipe may accept only part of the text, and a full one blocks until the program reads. On
    // an error, such as a closed reader, the rest is dropped silently.
    while (done < text.size()) {
        const ssize_t n = write(stdin_fd_, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void Program::close_stdin()
{
    if (stdin_fd_ >= 0) close(stdin_fd_);
    // -1 marks the pipe as closed, so a second call, such as the destructor's, cannot close a
    // descriptor that has since reused the number.
    stdin_fd_ = -1;
}

// Searches the whole output from its start on each poll, so text printed before the call matches
// at once. Text still in the program's own buffers is not seen until it is flushed.
bool Program::wait_stdout(const std::string& needle, std::chrono::milliseconds timeout) const
{
    return poll_until([&] { return stdout_bytes().find(needle) != std::string::npos; }, timeout);
}

bool Program::wait_stderr(const std::string& needle, std::chrono::milliseconds timeout) const
{
    return poll_until([&] { return stderr_bytes().find(needle) != std::string::npos; }, timeout);
}

std::string Program::stdout_bytes() const { return read_file(workdir_ + "/.stdout"); }
std::string Program::stderr_bytes() const { return read_file(workdir_ + "/.stderr"); }

// Besides answering, this collects the exit status. -2 means none collected yet; afterwards the
// stored value is final and waitpid is not called again.
bool Program::running()
{
    if (status_ != -2) return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    // exit(3) is stored as 3, and death by SIGSEGV (11) as 128 + 11 = 139.
    if (r == pid_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    else status_ = -1;
    return false;
}

int Program::wait_exit(std::chrono::milliseconds timeout)
{
    if (poll_until([&] { return !running(); }, timeout)) return status_;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // The child is reaped by now. Storing -1 makes later calls of running(), and the destructor,
    // leave its pid alone.
    status_ = -1;
    return -1;
}

std::uint32_t Screenshot::pixel(int x, int y) const
{
    // Three bytes per pixel, row after row: in an image 100 wide, (5, 2) starts at (2 * 100 + 5) *
    // 3 = 615. There is no range check, so x and y must lie inside the image.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

// Goes through a PNG and a PPM file next to it, both left on disk. Failures of the tools give a
// Screenshot of width 0, which valid() reports.
Screenshot screenshot(const std::string& wid, const std::string& png_path)
{
    Screenshot shot;
    // import can stall on a busy server; a bounded second try beats a hung test.
    const std::string grab =
        "timeout 20 import -silent -window " + wid + " " + shell_quote(png_path);
    if (run_command(grab) != 0 && run_command(grab) != 0) return shot;
    const std::string ppm_path = png_path + ".ppm";
    if (run_command("/usr/bin/convert " + shell_quote(png_path) +
                    " -depth 8 ppm:" + shell_quote(ppm_path)) != 0)
        return shot;
    const std::string ppm = read_file(ppm_path);
    std::istringstream in(ppm);
    std::string magic;
    int maxval = 0;
    in >> magic >> shot.width >> shot.height >> maxval;
    // Exactly one whitespace byte separates the header from the pixels, and >> leaves it unread.
    // Without this every colour byte would be shifted by one.
    in.get();
    // shot already has a width here, so a fresh object is returned to make the result invalid. A
    // maximum of 255 means one byte per channel, as pixel() expects.
    if (magic != "P6" || maxval != 255) return Screenshot{};
    shot.rgb.resize(static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 3);
    in.read(reinterpret_cast<char*>(shot.rgb.data()),
            static_cast<std::streamsize>(shot.rgb.size()));
    return shot;
}

// After a timeout the last shot comes back even if it is invalid or shows() refused it, so callers
// still check it. shows() is only called with a valid shot.
Screenshot wait_screenshot(const std::string& wid, const std::string& png_path,
                           const std::function<bool(const Screenshot&)>& shows,
                           std::chrono::milliseconds timeout)
{
    Screenshot shot;
    poll_until(
        [&] {
            shot = screenshot(wid, png_path);
            return shot.valid() && shows(shot);
        },
        timeout, 100ms);
    return shot;
}

std::pair<Screenshot, Screenshot>
wait_screenshots(const std::string& wid, const std::string& png_path,
                 const std::function<bool(const Screenshot&, const Screenshot&)>& shows,
                 std::chrono::milliseconds timeout)
{
    std::pair<Screenshot, Screenshot> shots;
    poll_until(
        [&] {
            shots.first = screenshot(wid, png_path);
            // Overwrites the file of the first shot, whose pixels are already in memory.
            shots.second = screenshot(wid, png_path);
            return shots.first.valid() && shots.second.valid() && shows(shots.first, shots.second);
        },
        timeout, 100ms);
    return shots;
}

bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    return poll_until(condition, timeout);
}

int run_command(const std::string& command)
{
    const int status = std::system(command.c_str());
    // system() returns a wait status, not an exit code. A shell killed by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads until the command closes its output, then waits for it. The exit status is discarded, and
// a command that cannot be started gives an empty string.
std::string command_output(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

WindowGeometry window_geometry(const std::string& wid)
{
    WindowGeometry g;
    const std::string out = command_output("xdotool getwindowgeometry --shell " + wid);
    std::istringstream in(out);
    std::string line;
    // Lines look like WIDTH=640; other keys are skipped. If xdotool prints nothing usable, all
    // fields stay 0.
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") g.x = value;
        else if (key == "Y") g.y = value;
        else if (key == "WIDTH") g.width = value;
        else if (key == "HEIGHT") g.height = value;
    }
    return g;
}

void click_in_window(const std::string& wid, int x, int y, int button)
{
    // The server delivers the motion before the click: no pause is needed between them.
    run_command("xdotool mousemove --window " + wid + " " + std::to_string(x) + " " +
                std::to_string(y) + " click " + std::to_string(button));
}

std::string wait_menu(int level, std::chrono::milliseconds timeout)
{
    std::string wid;
    poll_until(
        [&] {
            const std::string out =
                command_output("xdotool search --onlyvisible --name '^freeglut menu$' 2>/dev/null");
            std::istringstream in(out);
            std::vector<std::string> ids;
            for (std::string id; in >> id;) ids.push_back(id);
            if (static_cast<int>(ids.size()) < level) return false;
            // freeglut makes a menu's window when the program creates the menu, sub-menus
            // usually first, so neither the ids nor xdotool's order tell the levels apart.
            // Each sub-menu opens to the right of its parent (away from screen edges): order
            // the open menus from left to right.
            std::vector<std::pair<int, std::string>> by_x;
            for (const std::string& id : ids) by_x.emplace_back(window_geometry(id).x, id);
            std::stable_sort(by_x.begin(), by_x.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            // With menus at x = 420 and x = 300, level 2 takes index 1 of the sorted list, the one
            // at 420. level must be at least 1.
            wid = by_x[static_cast<size_t>(level - 1)].second;
            return true;
        },
        timeout);
    return wid;
}

namespace {
// freeglut picks the entry a press selects from the highlight it last drew, not from where the
// press is: the pointer is moved onto the row, and the press waits until the menu shows that
// row highlighted (white; the other rows stay grey).
void move_to_row(const std::string& menu_wid, int row)
{
    const WindowGeometry g = window_geometry(menu_wid);
    // Height inside the menu, with rows 25 pixels apart: row 0 gives 14, row 1 gives 39. The
    // menu's own position is added below because this mousemove takes screen coordinates.
    const int y = 2 + row * 25 + 12;
    run_command("xdotool mousemove " + std::to_string(g.x + g.width / 2) + " " +
                std::to_string(g.y + y));
    const std::string png =
        (fs::temp_directory_path() / ("menu-" + std::to_string(getpid()) + ".png")).string();
    // Samples x = 2, eight pixels above the pointer: (2, 31) for row 1. The size tests come first
    // to keep that pixel inside the image. The result is ignored, so after a timeout the caller
    // goes on regardless.
    wait_screenshot(menu_wid, png, [&](const Screenshot& s) {
        return s.width > 2 && s.height > y && (s.pixel(2, y - 8) & 0xFFFFFF) == 0xFFFFFF;
    });
    std::remove(png.c_str());
    std::remove((png + ".ppm").c_str());
}
}  // namespace

void choose_menu_row(const std::string& menu_wid, int row)
{
    move_to_row(menu_wid, row);
    // No coordinates: the press lands where move_to_row left the pointer.
    run_command("xdotool mousedown 1 mouseup 1");
}

void hover_menu_row(const std::string& menu_wid, int row) { move_to_row(menu_wid, row); }
