// Frames of the three programs on the sample world in data/, each against an empty frame
// (clear and swap) in its own window: korvex's chase view at the start with every texture,
// and with the scenery's textures off; tracelay's three-quarter view of the Velmo circuit
// loaded; facetor's edit window with examples/maison.ogl. Every frame ends with glFinish, so
// the rasteriser's work is inside the measured time. Needs $DISPLAY (xvfb-run -a ...).
//
// By default each benchmark runs 5 times, interleaved at random with the others, and the
// medians are compared: the textured and untextured frames then meet the same load.
#include "common/texture_state.h"
#include "korvex/camera.h"
#include "korvex/circuit_scene.h"
#include "korvex/driving_screen.h"
#include "korvex/render_menu.h"
#include "korvex/selection_screen.h"
#include "korvex/startup.h"
#include "korvex/vehicle.h"

#include "facetor/edit_window.h"
#include "facetor/editor_windows.h"
#include "facetor/object_io.h"
#include "facetor/object_model.h"
#include "facetor/view_state.h"

#include "tracelay/circuit_io.h"
#include "tracelay/track_view.h"
#include "tracelay/view_state.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

struct Windows {
    int korvex = 0, tracelay = 0, facetor = 0;
};
Windows windows;

// Keeps each benchmark's median time (its own time when it runs once), by function name.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && run.run_type != Run::RT_Iteration) continue;
            times_[run.run_name.function_name] = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters)
                counters_[run.run_name.function_name + "." + name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double>& times() const { return times_; }
    const std::map<std::string, double>& counters() const { return counters_; }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> counters_;
};

// The two scene lists korvex builds, with and without the scenery's textures.
int scene_textured = 0;
int scene_untextured = 0;

void empty_frames(benchmark::State& state, int window)
{
    glutSetWindow(window);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFlush();
        glutSwapBuffers();
        glFinish();
    }
}

void BM_Korvex_EmptyFrame(benchmark::State& state) { empty_frames(state, windows.korvex); }
void BM_Tracelay_EmptyFrame(benchmark::State& state) { empty_frames(state, windows.tracelay); }
void BM_Facetor_EmptyFrame(benchmark::State& state) { empty_frames(state, windows.facetor); }

void korvex_chase_frames(benchmark::State& state, int scene)
{
    glutSetWindow(windows.korvex);
    korvex::driving_screen.circuit_list = scene;
    korvex::camera.view_mode = korvex::VIEW_CHASE;
    for (auto _ : state) {
        korvex::drive_display();
        glFinish();
    }
}

void BM_Korvex_ChaseTextured(benchmark::State& state)
{
    korvex_chase_frames(state, scene_textured);
}
void BM_Korvex_ChaseSceneryUntextured(benchmark::State& state)
{
    korvex_chase_frames(state, scene_untextured);
}

double thread_cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median_ms(std::vector<double> times)
{
    if (times.empty()) return 0;
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// An empty frame, a textured frame and an untextured one in turn, each timed on its own: on a
// shared machine the load changes from second to second, and this way all three meet the
// same. The counters are the medians of each kind, and their ratios.
void BM_Korvex_ChaseInTurn(benchmark::State& state)
{
    glutSetWindow(windows.korvex);
    korvex::camera.view_mode = korvex::VIEW_CHASE;
    std::vector<double> empty, textured, untextured, textured_cpu, untextured_cpu, empty_cpu;
    // Each frame's time, and what of it this thread spent itself, sending: the rest is
    // llvmpipe's rasteriser threads.
    auto timed = [](std::vector<double>& times, std::vector<double>& cpu, auto&& frame) {
        const double cpu_start = thread_cpu_ms();
        const auto start = std::chrono::steady_clock::now();
        frame();
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        cpu.push_back(thread_cpu_ms() - cpu_start);
    };
    auto chase = [](int scene) {
        return [scene] {
            korvex::driving_screen.circuit_list = scene;
            korvex::drive_display();
        };
    };
    for (auto _ : state) {
        timed(empty, empty_cpu, [] {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glFlush();
            glutSwapBuffers();
        });
        timed(textured, textured_cpu, chase(scene_textured));
        timed(untextured, untextured_cpu, chase(scene_untextured));
    }
    const double e = median_ms(empty), t = median_ms(textured), u = median_ms(untextured);
    state.counters["empty_ms"] = e;
    state.counters["textured_ms"] = t;
    state.counters["untextured_ms"] = u;
    state.counters["textured_x_untextured"] = u > 0 ? t / u : 0;
    state.counters["textured_x_empty"] = e > 0 ? t / e : 0;
    state.counters["textured_main_cpu_ms"] = median_ms(textured_cpu);
    state.counters["untextured_main_cpu_ms"] = median_ms(untextured_cpu);
}

void BM_Tracelay_ThreeQuarter(benchmark::State& state)
{
    glutSetWindow(windows.tracelay);
    for (auto _ : state) {
        tracelay::draw_scene();
        glFinish();
    }
}

void BM_Facetor_Maison(benchmark::State& state)
{
    glutSetWindow(windows.facetor);
    for (auto _ : state) {
        facetor::display_edit_window();
        glFinish();
    }
}

int make_window(const char* title, int width, int height)
{
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(width, height);
    return glutCreateWindow(title);
}

// korvex as it starts driving the Formula 1 in data/, and its scene built both ways.
bool set_up_korvex()
{
    windows.korvex = make_window("Korvex bench", korvex::WINDOW_WIDTH, korvex::WINDOW_HEIGHT);
    if (windows.korvex <= 0) return false;
    korvex::init_run_gl_state();
    korvex::init_texture_state();
    korvex::reshape_view(korvex::WINDOW_WIDTH, korvex::WINDOW_HEIGHT);
    korvex::start_driving(korvex::VEHICLE_FORMULA1);
    scene_textured = korvex::driving_screen.circuit_list;
    korvex::render_options.scenery_textures = false;
    scene_untextured = korvex::build_circuit_scene(korvex::CIRCUIT_PATH);
    korvex::render_options.scenery_textures = true;
    return scene_textured > 0 && scene_untextured > 0;
}

// tracelay with the Velmo circuit loaded, its view tilted to the three-quarter view as the
// idle callback leaves it.
bool set_up_tracelay()
{
    windows.tracelay =
        make_window("Tracelay bench", tracelay::WINDOW_WIDTH, tracelay::WINDOW_HEIGHT);
    if (windows.tracelay <= 0) return false;
    tracelay::init_gl_state();
    setup_texture_state();
    tracelay::reshape_view(tracelay::WINDOW_WIDTH, tracelay::WINDOW_HEIGHT);
    if (tracelay::load_circuit(korvex::CIRCUIT_PATH) != 1) return false;
    tracelay::view_state.view_mode = tracelay::VIEW_THREE_QUARTER;
    tracelay::view_state.view_tilt = tracelay::THREE_QUARTER_TILT;
    return !tracelay::track.placed_objects.empty();
}

bool set_up_facetor()
{
    windows.facetor =
        make_window("Facetor bench", facetor::EDIT_WINDOW_WIDTH, facetor::EDIT_WINDOW_HEIGHT);
    if (windows.facetor <= 0) return false;
    facetor::init_colour_table();
    facetor::view_state = facetor::ViewState{};
    facetor::setup_edit_gl();
    facetor::on_reshape(facetor::EDIT_WINDOW_WIDTH, facetor::EDIT_WINDOW_HEIGHT);
    return facetor::import_object_file("examples/maison.ogl");
}

void print_figures(const std::map<std::string, double>& ms,
                   const std::map<std::string, double>& counters)
{
    auto time = [&](const char* name) {
        const auto it = ms.find(name);
        return it == ms.end() ? 0.0 : it->second;
    };
    struct Line {
        const char* frame;
        const char* name;
        const char* floor;
    };
    const Line lines[] = {
        {"korvex chase, textures", "BM_Korvex_ChaseTextured", "BM_Korvex_EmptyFrame"},
        {"korvex chase, scenery untextured", "BM_Korvex_ChaseSceneryUntextured",
         "BM_Korvex_EmptyFrame"},
        {"korvex empty frame", "BM_Korvex_EmptyFrame", "BM_Korvex_EmptyFrame"},
        {"tracelay three-quarter view", "BM_Tracelay_ThreeQuarter", "BM_Tracelay_EmptyFrame"},
        {"tracelay empty frame", "BM_Tracelay_EmptyFrame", "BM_Tracelay_EmptyFrame"},
        {"facetor maison.ogl", "BM_Facetor_Maison", "BM_Facetor_EmptyFrame"},
        {"facetor empty frame", "BM_Facetor_EmptyFrame", "BM_Facetor_EmptyFrame"},
    };
    std::printf("\n%-34s %10s %8s %14s\n", "Frame (medians)", "ms", "fps", "x empty frame");
    for (const Line& l : lines) {
        const double t = time(l.name), floor = time(l.floor);
        if (t <= 0 || floor <= 0) continue;
        std::printf("%-34s %10.3f %8.1f %14.2f\n", l.frame, t, 1000.0 / t, t / floor);
    }
    const double textured = time("BM_Korvex_ChaseTextured");
    const double plain = time("BM_Korvex_ChaseSceneryUntextured");
    if (textured > 0 && plain > 0)
        std::printf("\nkorvex chase: textured / scenery untextured = %.3f\n", textured / plain);
    auto counter = [&](const char* name) {
        const auto it = counters.find(std::string("BM_Korvex_ChaseInTurn.") + name);
        return it == counters.end() ? 0.0 : it->second;
    };
    if (counter("textured_ms") > 0)
        std::printf("korvex chase in turn: textured %.3f ms, scenery untextured %.3f ms, empty "
                    "%.3f ms; textured / untextured = %.3f, textured / empty = %.2f\n",
                    counter("textured_ms"), counter("untextured_ms"), counter("empty_ms"),
                    counter("textured_x_untextured"), counter("textured_x_empty"));
    if (counter("textured_ms") > 0)
        std::printf("of which this thread sending: textured %.3f ms, scenery untextured %.3f ms\n",
                    counter("textured_main_cpu_ms"), counter("untextured_main_cpu_ms"));
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_sample_world needs a display (try xvfb-run -a)\n");
        return 1;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);

    // The programs open their data by paths relative to data/.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(SAMPLE_WORLD_DIR);
    const bool ready = set_up_korvex() && set_up_tracelay() && set_up_facetor();
    std::filesystem::current_path(previous);
    std::fflush(stdout);
    std::printf("\n");
    if (!ready) {
        std::fprintf(stderr, "the sample world did not load from %s\n", SAMPLE_WORLD_DIR);
        return 1;
    }

    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    bool chosen = false;
    for (int i = 1; i < argc; ++i)
        chosen = chosen || std::string(argv[i]).starts_with("--benchmark_repetitions");
    if (!chosen) {
        args.insert(args.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data()});
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());

    // Real time: the frame's work is mostly the GL driver's and the X server's.
    using Frames = void (*)(benchmark::State&);
    const std::pair<const char*, Frames> benchmarks[] = {
        {"BM_Korvex_EmptyFrame", BM_Korvex_EmptyFrame},
        {"BM_Korvex_ChaseTextured", BM_Korvex_ChaseTextured},
        {"BM_Korvex_ChaseSceneryUntextured", BM_Korvex_ChaseSceneryUntextured},
        {"BM_Korvex_ChaseInTurn", BM_Korvex_ChaseInTurn},
        {"BM_Tracelay_EmptyFrame", BM_Tracelay_EmptyFrame},
        {"BM_Tracelay_ThreeQuarter", BM_Tracelay_ThreeQuarter},
        {"BM_Facetor_EmptyFrame", BM_Facetor_EmptyFrame},
        {"BM_Facetor_Maison", BM_Facetor_Maison},
    };
    // Real time: the frame's work is mostly the GL driver's and the X server's.
    for (const auto& [name, frames] : benchmarks)
        benchmark::RegisterBenchmark(name, frames)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0)
            ->UseRealTime();

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_figures(reporter.times(), reporter.counters());
    benchmark::Shutdown();
    return 0;
}
