// An arrow key held down for real, with the X server's auto-repeat: the motorbike reaches the
// same speed in a world with no circuit (fast frames) as in the sample world (frames several
// times as long).
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr auto HOLD = std::chrono::seconds(3);

// The speeds of the complete speed lines "\r<speed> km/h" in the output, in order.
std::vector<double> speeds(const std::string& out)
{
    std::vector<double> values;
    std::size_t at = out.find('\r');
    while (at != std::string::npos) {
        const std::size_t next = out.find('\r', at + 1);
        if (next == std::string::npos) break;
        const std::string line = out.substr(at + 1, next - at - 1);
        if (line.size() > 5 && line.ends_with(" km/h")) values.push_back(std::atof(line.c_str()));
        at = next;
    }
    return values;
}

// The sample world's folders, copied into the directory the program starts in.
void copy_sample_world(const TempDir& dir, bool with_circuit)
{
    std::vector<std::string> folders = {"Objets", "Textures"};
    if (with_circuit) folders.push_back("Circuits");
    for (const std::string& folder : folders)
        fs::copy(fs::path(SOURCE_DIR) / "data" / folder, fs::path(dir.path()) / folder,
                 fs::copy_options::recursive);
}

struct HeldRun {
    double top_kmh = 0;
    double hold_seconds = 0;
    std::size_t frames_during_hold = 0;
};

// The motorbike chosen, UP held for HOLD with the window focused, then released; the top
// speed the console showed.
HeldRun hold_up_on_the_motorbike(bool with_circuit)
{
    HeldRun run;
    TempDir dir;
    copy_sample_world(dir, with_circuit);
    // llvmpipe rasterising in the program's own thread: no waits on helper threads, so on a
    // busy machine too the world without a circuit runs at hundreds of frames a second.
    const char* threads = std::getenv("LP_NUM_THREADS");
    const std::string saved_threads = threads ? threads : "";
    setenv("LP_NUM_THREADS", "0", 1);
    Program korvex(KORVEX_BIN, {}, dir.path());
    if (threads) setenv("LP_NUM_THREADS", saved_threads.c_str(), 1);
    else unsetenv("LP_NUM_THREADS");
    const std::string wid = korvex.wait_window("^Korvex$");
    EXPECT_FALSE(wid.empty());
    if (wid.empty()) return run;
    // The selection screen has loaded the vehicles: its keys are handled from here on.
    EXPECT_TRUE(korvex.wait_stdout("'Objets/formula1.ogl'"));
    korvex.keys(wid, {"Tab", "Return"});
    EXPECT_TRUE(korvex.wait_stdout(" km/h\r")) << korvex.stdout_bytes();

    // A held key reaches the focused window; there is no window manager to give it focus.
    EXPECT_EQ(run_command("xdotool windowfocus --sync " + wid + " 2>/dev/null"), 0);
    const std::size_t before = speeds(korvex.stdout_bytes()).size();
    const auto pressed = std::chrono::steady_clock::now();
    EXPECT_EQ(run_command("xdotool keydown Up"), 0);
    std::this_thread::sleep_for(HOLD);  // the length of the hold itself
    EXPECT_EQ(run_command("xdotool keyup Up"), 0);
    run.hold_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
    run.frames_during_hold = speeds(korvex.stdout_bytes()).size() - before;

    // Released: wait until the console shows the bike slowing down.
    bool slowing = false;
    for (int i = 0; i < 100 && !slowing; ++i) {
        const std::vector<double> v = speeds(korvex.stdout_bytes());
        slowing = v.size() > before && v.back() < *std::max_element(v.begin() + before, v.end());
        if (!slowing) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(slowing) << "the speed never fell after the release";
    // Through the same path as the held key: to the focused window, by XTEST. A key sent to
    // the window (XSendEvent) after a hold is now and then lost on a loaded server.
    EXPECT_EQ(run_command("xdotool key Escape"), 0);
    EXPECT_EQ(korvex.wait_exit(), 0);

    const std::vector<double> v = speeds(korvex.stdout_bytes());
    if (v.size() <= before) return run;
    run.top_kmh = *std::max_element(v.begin() + before, v.end());
    return run;
}

}  // namespace

TEST(HeldKeys, TheMotorbikeGathersSpeedAtAnyFrameRate)
{
    const HeldRun empty = hold_up_on_the_motorbike(false);
    const HeldRun sample = hold_up_on_the_motorbike(true);
    for (const auto& [name, run] : {std::pair{"no circuit", empty}, std::pair{"sample", sample}}) {
        std::printf("%s world: top %.1f km/h after %.2f s, %zu frames (%.2f ms each)\n", name,
                    run.top_kmh, run.hold_seconds, run.frames_during_hold,
                    1000.0 * run.hold_seconds / static_cast<double>(run.frames_during_hold));
    }
    // The first repeat comes some 0.6 s after the press, then 25 a second: about 2.4 s of held
    // key at 50 per second, less 3 s of coasting at 10, is about 23 km/h shown.
    EXPECT_GT(empty.top_kmh, 15.0);
    // No more than the whole hold at 50 per second, whatever the frames.
    EXPECT_LT(empty.top_kmh, 50.0 * empty.hold_seconds / 4.0);
    EXPECT_NEAR(sample.top_kmh, empty.top_kmh, 0.25 * empty.top_kmh);
}
