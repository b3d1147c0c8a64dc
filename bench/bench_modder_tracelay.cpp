// tracelay with a modder's circuit: 1,400 sections and 2,000 placed stands
// (data/Objets/tribune.ogl), seen whole in the three-quarter view. The frame is drawn in turn
// with the same circuit without its objects and with an empty frame; the resident memory is
// read before and after loading. Needs $DISPLAY.
#include "bench/ratio_reporter.h"
#include "common/circuit_file.h"
#include "common/texture_state.h"
#include "tracelay/circuit_io.h"
#include "tracelay/track_model.h"
#include "tracelay/track_view.h"
#include "tracelay/view_state.h"

#include <GL/freeglut.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <list>
#include <numbers>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int SECTIONS = 1400;
constexpr int OBJECTS = 2000;

// The second field of /proc/self/statm is resident pages; the factor 4 takes a page as 4 KiB, so
// 25,600 pages give 102,400 KiB. An unreadable file gives 0.
long resident_kib()
{
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

// Taking `grow` off z as well keeps the larger ring centred on z = 5200. With grow 400 the ring
// runs from z = 800 at a = 0 to z = 9600 at half a turn, 400 beyond the centre line's 1200 and
// 9200.
std::array<double, 2> oval(double a, double grow)
{
    return {3300 + (6000 + grow) * std::sin(a), 1200 + (4000 + grow) * (1 - std::cos(a)) - grow};
}

Circuit modder_circuit()
{
    Circuit circuit;
    for (int i = 0; i < SECTIONS; ++i) {
        const double a = 2 * std::numbers::pi * i / SECTIONS;
        const auto c = oval(a, 0);
        // (tx, tz) is the oval's tangent. Scaled by k and turned a quarter, it reaches 150 to each
        // side of the centre line: at a = 0, k is 0.025 and the edges lie at z = 1350 and 1050.
        const double tx = 6000 * std::cos(a), tz = 4000 * std::sin(a);
        const double k = 150 / std::hypot(tx, tz);
        const auto at = [&](double side) {
            return CircuitPoint{static_cast<int>(c[0] - side * k * tz), 50,
                                static_cast<int>(c[1] + side * k * tx)};
        };
        // Integer division gives whole degrees, so neighbours share a direction: sections 0 to 3
        // get 0, section 4 gets 1, the last gets 359.
        circuit.sections.push_back({at(1), at(-1), i * 360 / SECTIONS});
    }
    for (int i = 0; i < OBJECTS; ++i) {
        const double a = 2 * std::numbers::pi * i / OBJECTS;
        // Even stands go outside the road and odd ones inside, clear of its half width of 150.
        // Their directions below fall from 90 to -269 and are not brought back into 0 to 359.
        const auto c = oval(a, i % 2 == 0 ? 400 : -400);
        circuit.objects.push_back({i,
                                   "Objets/tribune.ogl",
                                   {static_cast<int>(c[0]), 50, static_cast<int>(c[1])},
                                   0.5f,
                                   static_cast<int>(90 - a * 180 / std::numbers::pi)});
    }
    return circuit;
}

// Filled once by main() around the load, in KiB; the benchmark only reports them.
long resident_before = 0, resident_after = 0;

// Sorts its own copy, so the caller's samples keep their order. An even count gives the upper
// middle value: {1, 2, 3, 4} gives 3.
double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double thread_cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The frame's time to the end of its drawing, and (in `main_cpu`) what of it the calling
// thread spent itself, sending: the rest is llvmpipe's rasteriser threads.
template <class F>
double timed_ms(F&& f, std::vector<double>* main_cpu = nullptr)
{
    // The CPU clock is read outside the wall clock's span, so the cost of reading it stays out of
    // the returned time.
    const double cpu = thread_cpu_ms();
    const auto start = std::chrono::steady_clock::now();
    f();
    // GL may return before anything is drawn; without this wait only the sending of the commands
    // would be timed.
    glFinish();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (main_cpu) main_cpu->push_back(thread_cpu_ms() - cpu);
    return ms;
}

// Range 0: the editor's own distance (700) over the start of the track, where a modder
// works; 1: the whole circuit in view, where nothing can be left out.
void BM_Tracelay_FrameInTurn(benchmark::State& state)
{
    tracelay::view_state.view_tilt = 30;
    const bool whole = state.range(0) == 1;
    tracelay::view_state.view_distance = whole ? 14000.0f : 700.0f;
    // The pans are negated world positions: (3300, 1200) is the start of the track, (3300, 5200)
    // the centre of the oval.
    tracelay::view_state.pan_x = -3300;
    tracelay::view_state.pan_z = whole ? -5200.0f : -1200.0f;
    std::vector<double> empty, with, without, with_cpu, without_cpu;
    std::list<tracelay::PlacedObject> stash;
    // One iteration holds all three frames, so the time the library prints is their sum; the
    // separate figures are in the counters.
    for (auto _ : state) {
        empty.push_back(timed_ms([] {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glFlush();
            glutSwapBuffers();
        }));
        with.push_back(timed_ms([] { tracelay::draw_scene(); }, &with_cpu));
        // Swapping lists exchanges their contents without copying an object. The second swap must
        // follow each bare frame, or the next frame "with objects" would have none.
        std::swap(stash, tracelay::track.placed_objects);
        without.push_back(timed_ms([] { tracelay::draw_scene(); }, &without_cpu));
        std::swap(stash, tracelay::track.placed_objects);
    }
    const double e = median(empty), w = median(with), n = median(without);
    state.counters["empty_ms"] = e;
    state.counters["objects_ms"] = w;
    state.counters["no_objects_ms"] = n;
    state.counters["x_no_objects"] = n > 0 ? w / n : 0;
    state.counters["objects_main_cpu_ms"] = median(with_cpu);
    state.counters["no_objects_main_cpu_ms"] = median(without_cpu);
    state.counters["resident_before_mb"] = resident_before / 1024.0;
    state.counters["resident_after_mb"] = resident_after / 1024.0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_modder_tracelay needs a display (try xvfb-run -a)\n");
        return 1;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(tracelay::WINDOW_WIDTH, tracelay::WINDOW_HEIGHT);
    if (glutCreateWindow("tracelay bench") <= 0) return 1;
    tracelay::init_gl_state();
    setup_texture_state();
    glShadeModel(GL_SMOOTH);
    tracelay::reshape_view(tracelay::WINDOW_WIDTH, tracelay::WINDOW_HEIGHT);

    const fs::path dir = fs::temp_directory_path() / ("bench-tracelay-" + std::to_string(getpid()));
    fs::create_directories(dir / "Circuits");
    // Links let the circuit's relative object and texture names resolve here without copying the
    // sample world. remove_all() deletes the links themselves, not what they point to.
    fs::create_directory_symlink(fs::path(SAMPLE_WORLD_DIR) / "Objets", dir / "Objets");
    fs::create_directory_symlink(fs::path(SAMPLE_WORLD_DIR) / "Textures", dir / "Textures");
    if (!write_circuit_file((dir / "Circuits/modder.cir").string(), modder_circuit())) return 1;
    const auto previous = fs::current_path();
    fs::current_path(dir);
    // A first frame before the reading puts what GL allocates on its first drawing into the
    // baseline, not into the circuit's share.
    tracelay::draw_scene();
    glFinish();
    resident_before = resident_kib();
    // The loader's lines, out of the figures' way.
    std::fflush(stdout);
    // Descriptor 1 itself is redirected. The flush before keeps earlier text on the console; the
    // one after the load sends the loader's buffered lines to /dev/null before the console is put
    // back.
    const int saved = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    const int loaded = tracelay::load_circuit("Circuits/modder.cir");
    std::fflush(stdout);
    dup2(saved, 1);
    close(null);
    close(saved);
    // Drawn once before the second reading, so memory taken at the first drawing of the circuit
    // counts too.
    tracelay::draw_scene();
    glFinish();
    resident_after = resident_kib();
    fs::current_path(previous);
    fs::remove_all(dir);
    // A circuit loaded only in part would give figures for fewer than 2,000 stands, so the count
    // is checked before anything is timed.
    if (loaded != 1 || tracelay::track.placed_objects.size() != OBJECTS) {
        std::fprintf(stderr, "the modder's circuit did not load\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_Tracelay_FrameInTurn", BM_Tracelay_FrameInTurn)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3.0)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
