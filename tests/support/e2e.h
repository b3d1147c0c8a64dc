// End-to-end testing of the built programs. Each e2e test program starts an Xvfb of its own
// before its tests and points DISPLAY at it (falling back to the inherited DISPLAY).
//
//     TempDir dir;                                  // fresh working directory, removed after
//     dir.write("Objets/cube.ogl", text);
//     Program p(KORVEX_BIN, {}, dir.path());        // started on $DISPLAY, stdin a pipe
//     std::string wid = p.wait_window("^Korvex$");  // xdotool search --name
//     p.keys(wid, {"Tab", "plus", "Return"});       // xdotool key --window wid ...
//     p.write_stdin("name.cir\n");
//     int status = p.wait_exit();                   // exit status, -1 on timeout (killed)
//     std::string out = p.stdout_bytes();           // every byte written so far
//     Screenshot s = screenshot(wid, dir.path() + "/shot.png");
//
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }
    // Writes bytes to a file below the directory, making folders as needed.
    void write(const std::string& relative, const std::string& bytes) const;
    // Reads a file below the directory; empty when absent.
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    std::string path_;
};

using namespace std::chrono_literals;

class Program {
public:
    // Starts `binary` with `args` in `workdir`; stdout and stderr go to files in `workdir`
    // named ".stdout" and ".stderr" (so tests can read them while it runs).
    Program(const std::string& binary, const std::vector<std::string>& args,
            const std::string& workdir);
    ~Program();  // kills the program if it still runs
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Id of the first visible window whose name matches the regular expression, waiting for
    // it; empty after the timeout.
    std::string wait_window(const std::string& name_regex, std::chrono::milliseconds timeout = 30s);
    // xdotool key --window wid key... The program handles them in the order sent and before
    // any X event sent after them (a click, a menu choice); whatever is to be seen of them,
    // wait for it.
    void keys(const std::string& wid, const std::vector<std::string>& keys) const;
    void write_stdin(const std::string& text);
    void close_stdin();

    // Waits until the output stream holds `needle`; false after the timeout.
    bool wait_stdout(const std::string& needle, std::chrono::milliseconds timeout = 10s) const;
    bool wait_stderr(const std::string& needle, std::chrono::milliseconds timeout = 10s) const;
    std::string stdout_bytes() const;
    std::string stderr_bytes() const;

    bool running();
    // The exit status (0..255), 128 + signal when killed by one, -1 when it had to be killed
    // after the timeout.
    int wait_exit(std::chrono::milliseconds timeout = 10s);
    int pid() const { return pid_; }

private:
    int pid_ = -1;
    int stdin_fd_ = -1;
    int status_ = -2;
    std::string workdir_;
};

struct Screenshot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // top row first
    bool valid() const { return width > 0; }
    // Pixel at (x, y) from the top-left corner, as 0xRRGGBB.
    std::uint32_t pixel(int x, int y) const;
};

// `import -window wid png_path`, then the pixels read back from it.
Screenshot screenshot(const std::string& wid, const std::string& png_path);
// Screenshots taken one after another until `shows` holds for one (the programs redraw
// continuously), or the timeout; the last one taken.
Screenshot wait_screenshot(const std::string& wid, const std::string& png_path,
                           const std::function<bool(const Screenshot&)>& shows,
                           std::chrono::milliseconds timeout = 20s);
// Pairs of screenshots taken one after the other until `shows(first, second)` holds: for what
// moves, or stands still, from one frame to a later one.
std::pair<Screenshot, Screenshot>
wait_screenshots(const std::string& wid, const std::string& png_path,
                 const std::function<bool(const Screenshot&, const Screenshot&)>& shows,
                 std::chrono::milliseconds timeout = 20s);

// Polls `condition` until it holds; false after the timeout.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s);

// Runs a shell command; its exit status. Output goes to the test log.
int run_command(const std::string& command);
// Runs a shell command and returns its standard output.
std::string command_output(const std::string& command);

// Pointer and menu helpers.
struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};
WindowGeometry window_geometry(const std::string& wid);
// Moves the pointer to (x, y) inside the window and clicks `button` (1 left, 3 right).
void click_in_window(const std::string& wid, int x, int y, int button);
// Waits for the n-th visible "freeglut menu" window (1 = top menu, 2 = its sub-menu) and
// returns its id; empty after the timeout.
std::string wait_menu(int level, std::chrono::milliseconds timeout = 5s);
// Chooses row `row` (0-based) of a mapped menu window: moves there and presses button 1.
void choose_menu_row(const std::string& menu_wid, int row);
// Hovers row `row` of a menu (to open its sub-menu).
void hover_menu_row(const std::string& menu_wid, int row);
