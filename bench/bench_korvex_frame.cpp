// One driving frame of korvex (the display callback in the chase view over a circuit of 200
// sections and 100 placed objects) against an empty frame (clear and swap) in the same
// 640 x 480 context. Needs $DISPLAY (xvfb-run -a on a machine without one).
#include "bench/ratio_reporter.h"
#include "common/circuit_file.h"
#include "common/file_io.h"
#include "common/object_file.h"
#include "korvex/camera.h"
#include "korvex/circuit_scene.h"
#include "korvex/driven_circuit.h"
#include "korvex/driving_screen.h"
#include "korvex/selection_screen.h"
#include "korvex/startup.h"
#include "korvex/time_trial.h"
#include "korvex/vehicle.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int SECTIONS = 200;
constexpr int PLACED_OBJECTS = 100;

ObjectPolygon face(std::array<float, 4> colour, std::vector<std::array<int, 3>> points,
                   std::string texture = "")
{
    ObjectPolygon p;
    p.colour = colour;
    p.points = std::move(points);
    p.texture = std::move(texture);
    return p;
}

// A box of six faces; points are x, depth, height as object files store them.
std::vector<ObjectPolygon> box(std::array<float, 4> colour, int x, int d, int h,
                               const std::string& texture = "")
{
    return {face(colour, {{-x, -d, h}, {x, -d, h}, {x, d, h}, {-x, d, h}}),
            face(colour, {{-x, -d, 0}, {-x, d, 0}, {x, d, 0}, {x, -d, 0}}),
            face(colour, {{-x, -d, 0}, {x, -d, 0}, {x, -d, h}, {-x, -d, h}}, texture),
            face(colour, {{x, d, 0}, {-x, d, 0}, {-x, d, h}, {x, d, h}}),
            face(colour, {{x, -d, 0}, {x, d, 0}, {x, d, h}, {x, -d, h}}),
            face(colour, {{-x, d, 0}, {-x, -d, 0}, {-x, -d, h}, {-x, d, h}})};
}

// A verbatim 256 x 256 RGB SGI image.
std::string sgi_texture()
{
    std::string bytes(512, '\0');
    const unsigned char header[12] = {0x01, 0xDA, 0, 1, 0, 3, 1, 0, 1, 0, 0, 3};
    bytes.replace(0, 12, reinterpret_cast<const char*>(header), 12);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) bytes += static_cast<char>((x ^ y) * (c + 1));
    return bytes;
}

// A world like the sample one: an oval road under the start point, boxes beside it, some of
// them with a textured face, and the car's two models.
void write_world(const std::filesystem::path& dir)
{
    std::filesystem::create_directories(dir / "Objets");
    std::filesystem::create_directories(dir / "Circuits");
    std::filesystem::create_directories(dir / "Textures");
    write_file_atomically((dir / "Textures/panneau.rgb").string(), sgi_texture());
    write_file_atomically((dir / "Objets/formula1.ogl").string(),
                          format_object_file(box({0.9f, 0.1f, 0.1f, 1}, 22, 4, 5)));
    write_file_atomically((dir / "Objets/piloteF1.ogl").string(),
                          format_object_file(box({1, 0.9f, 0, 1}, 3, 3, 6)));
    write_file_atomically((dir / "Objets/plot.ogl").string(),
                          format_object_file(box({1, 0.5f, 0, 1}, 10, 10, 30)));
    write_file_atomically((dir / "Objets/panneau.ogl").string(),
                          format_object_file(box({1, 1, 1, 1}, 40, 2, 60, "Textures/panneau.rgb")));

    // An oval through the start point (3300, 0, 1200), running along +x there.
    auto oval = [](double a, double grow) {
        return std::array<double, 2>{3300 + (3000 + grow) * std::sin(a),
                                     1200 + (2000 + grow) * (1 - std::cos(a)) - grow};
    };
    Circuit circuit;
    for (int i = 0; i < SECTIONS; ++i) {
        const double a = 2 * std::numbers::pi * i / SECTIONS;
        const auto c = oval(a, 0);
        const double tx = 3000 * std::cos(a), tz = 2000 * std::sin(a);
        const double k = 150 / std::hypot(tx, tz);
        const auto at = [&](double side) {
            return CircuitPoint{static_cast<int>(c[0] - side * k * tz), 50,
                                static_cast<int>(c[1] + side * k * tx)};
        };
        circuit.sections.push_back({at(1), at(-1), i * 360 / SECTIONS});
    }
    // Closed as the circuit editor closes a track: the first section again, direction 0.
    circuit.sections.push_back({circuit.sections[0].left, circuit.sections[0].right, 0});
    for (int i = 0; i < PLACED_OBJECTS; ++i) {
        const double a = 2 * std::numbers::pi * i / PLACED_OBJECTS;
        const auto c = oval(a, i % 2 == 0 ? 300 : -300);
        CircuitObject o;
        o.number = i;
        o.file_name = i % 5 == 0 ? "Objets/panneau.ogl" : "Objets/plot.ogl";
        o.position = {static_cast<int>(c[0]), 50, static_cast<int>(c[1])};
        o.scale = 1.0f + static_cast<float>(i % 3);
        o.direction = i * 37;
        circuit.objects.push_back(o);
    }
    write_file_atomically((dir / "Circuits/Velmo.cir").string(), format_circuit_file(circuit));
}

void BM_Floor_EmptyFrame(benchmark::State& state)
{
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFlush();
        glutSwapBuffers();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DrivingFrame(benchmark::State& state)
{
    korvex::camera.view_mode = korvex::VIEW_CHASE;
    for (auto _ : state) {
        korvex::drive_display();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The same frame with the time trial on: the dashboard over it, and the ghost 60 ahead of
// the car in view.
void BM_DrivingFrameTimeTrial(benchmark::State& state)
{
    korvex::camera.view_mode = korvex::VIEW_CHASE;
    korvex::TimeTrial& tt = korvex::time_trial;
    tt.active = tt.dashboard_shown = tt.ghost_shown = true;
    tt.ghost = korvex::GhostLap{60000.0, {{3360, 1200, 180, 0}, {3360, 1200, 180, 0}}};
    korvex::driven_circuit.laps.timing = true;
    korvex::driven_circuit.laps.clock_ms = 1000.0;
    for (auto _ : state) {
        korvex::drive_display();
        glFinish();
    }
    tt = korvex::TimeTrial{};
    korvex::driven_circuit.laps = korvex::LapState{};
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Real time: the frame's work is mostly the GL driver's and the X server's, not this thread's.
BENCHMARK(BM_Floor_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_DrivingFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_DrivingFrameTimeTrial)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_korvex_frame needs a display (try xvfb-run -a)\n");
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

    const auto dir = std::filesystem::temp_directory_path() / "bench-korvex-world";
    write_world(dir);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    korvex::start_driving(korvex::VEHICLE_FORMULA1);
    std::filesystem::current_path(previous);
    std::fflush(stdout);
    std::printf("\n");
    if (korvex::driving_screen.circuit_list <= 0) {
        std::fprintf(stderr, "the circuit did not build\n");
        return 1;
    }
    const int status = run_with_ratios(argc, argv, "BM_Floor");
    std::filesystem::remove_all(dir);
    return status;
}
