// The live circuit's rebuild on the sample world (data/: 140 sections, 51 placed objects, their
// textures): the rebuild alone, and the driving frame it lands in against an ordinary driving
// frame in the same 640 x 480 context; and what the watch and the laps cost per idle step.
// Needs $DISPLAY (xvfb-run -a on a machine without one).
#include "bench/ratio_reporter.h"
#include "korvex/circuit_scene.h"
#include "korvex/driven_circuit.h"
#include "korvex/driving_screen.h"
#include "korvex/selection_screen.h"
#include "korvex/startup.h"
#include "korvex/vehicle.h"
#include "korvex/world_folders.h"

#include <GL/freeglut.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// The loader reports every object it reads; the console is not what is measured here, but
// writing to it is part of the frame, so it goes to /dev/null rather than nowhere.
class QuietStdout {
public:
    QuietStdout()
    {
        std::fflush(stdout);
        saved_ = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        dup2(saved_, 1);
        close(saved_);
    }

private:
    int saved_ = -1;
};

// The longest iteration, in milliseconds: a player feels the worst frame, not the mean.
template <typename Body>
void run_and_report_longest(benchmark::State& state, Body body)
{
    double longest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        longest = std::max(longest, took.count());
    }
    state.counters["longest_ms"] = longest;
}

void BM_Floor_DrivingFrame(benchmark::State& state)
{
    run_and_report_longest(state, [] {
        korvex::drive_display();
        glFinish();
    });
}

void BM_Rebuild(benchmark::State& state)
{
    const QuietStdout quiet;
    run_and_report_longest(state, [] {
        korvex::reload_circuit();
        glFinish();
    });
}

// The idle step that notices the change rebuilds; the frame after it draws the new list.
void BM_RebuildFrame(benchmark::State& state)
{
    const QuietStdout quiet;
    run_and_report_longest(state, [] {
        korvex::reload_circuit();
        korvex::drive_display();
        glFinish();
    });
}

// What watching and lap timing add to every idle step at 60 steps a second: the lap lines'
// crossing tests each step, and a stat of the circuit file every 500 ms (one step in 30).
void BM_FollowCircuitStep(benchmark::State& state)
{
    for (auto _ : state) korvex::follow_circuit(1000.0 / 60.0);
}

// Real time: much of the work is the GL driver's and the X server's, not this thread's.
BENCHMARK(BM_Floor_DrivingFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_RebuildFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_FollowCircuitStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_korvex_circuit_rebuild needs a display (try xvfb-run -a)\n");
        return 1;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(korvex::WINDOW_X, korvex::WINDOW_Y);
    glutInitWindowSize(korvex::WINDOW_WIDTH, korvex::WINDOW_HEIGHT);
    if (glutCreateWindow("Korvex bench") <= 0) return 1;
    korvex::init_run_gl_state();
    korvex::init_texture_state();
    korvex::reshape_view(korvex::WINDOW_WIDTH, korvex::WINDOW_HEIGHT);

    // The sample world is only read: the benchmark runs inside it.
    std::filesystem::current_path(std::filesystem::path(SOURCE_DIR) / "data");
    {
        const QuietStdout quiet;
        korvex::start_driving(korvex::VEHICLE_FORMULA1);
    }
    if (korvex::driving_screen.circuit_list <= 0) {
        std::fprintf(stderr, "the sample circuit did not build\n");
        return 1;
    }
    return run_with_ratios(argc, argv, "BM_Floor");
}
