// What undo costs a key press: an editing key through the history (a snapshot of the whole
// object or circuit taken, and compared after the change) against the least a snapshot undo
// can cost, one copy of the model and the change itself; on the sample world's largest object
// (argument 0) and its circuit (argument 1).
#include "bench/ratio_reporter.h"
#include "common/circuit_file.h"
#include "common/file_io.h"
#include "facetor/edit_history.h"
#include "facetor/edit_keys.h"
#include "facetor/object_io.h"
#include "tracelay/circuit_io.h"
#include "tracelay/controls.h"
#include "tracelay/edit_history.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <list>

namespace {

std::int64_t fake_now = 0;

void object_start()
{
    facetor::object_model = facetor::ObjectModel{};
    facetor::edit_history = facetor::ObjectHistory{};
    facetor::edit_history.clock = [] { return fake_now; };
    std::fclose(stderr);  // its textures are not beside it
    facetor::import_object_text(*read_whole_file(SAMPLE_WORLD_DIR "/Objets/formula1.ogl"));
}

// Every press a step of its own: a snapshot kept, the oldest dropped at the bound.
void BM_ObjectKeyNewStep(benchmark::State& state)
{
    object_start();
    for (auto _ : state) {
        fake_now += 2000;
        facetor::on_special_key(GLUT_KEY_RIGHT, 0, 0);
    }
}

// A key held: the step goes on, a snapshot taken and compared.
void BM_ObjectKeyHeld(benchmark::State& state)
{
    object_start();
    for (auto _ : state) {
        fake_now += 30;
        facetor::on_special_key(GLUT_KEY_RIGHT, 0, 0);
    }
}

bool place_without_gl(const std::string& name, float scale, int direction,
                      const CircuitPoint& position)
{
    tracelay::track.placed_objects.push_front({name, position, scale, direction, 1});
    return true;
}

void circuit_start()
{
    tracelay::track = tracelay::TrackModel{};
    tracelay::reset_circuit_history();
    tracelay::circuit_history.clock = [] { return fake_now; };
    tracelay::release_display_list = nullptr;
    tracelay::replace_model(*read_circuit_file(SAMPLE_WORLD_DIR "/Circuits/Velmo.cir"),
                            place_without_gl);
    tracelay::handle_key('\t');  // the arrows move an object
}

// One copy of the model and the change made directly.
void BM_Floor(benchmark::State& state)
{
    if (state.range(0) == 0) {
        object_start();
        for (auto _ : state) {
            const std::list<facetor::Polygon> copy = facetor::object_model.polygon_list;
            benchmark::DoNotOptimize(copy);
            facetor::move_selection(1, 0, 0);
        }
    } else {
        circuit_start();
        for (auto _ : state) {
            const tracelay::CircuitSnapshot copy = tracelay::capture_circuit();
            benchmark::DoNotOptimize(copy);
            tracelay::track.selected_object->position.x += 10;
        }
    }
}

void BM_CircuitKeyNewStep(benchmark::State& state)
{
    circuit_start();
    for (auto _ : state) {
        fake_now += 2000;
        tracelay::special_key(GLUT_KEY_RIGHT, 0, 0);
    }
}

void BM_CircuitKeyHeld(benchmark::State& state)
{
    circuit_start();
    for (auto _ : state) {
        fake_now += 30;
        tracelay::special_key(GLUT_KEY_RIGHT, 0, 0);
    }
}

BENCHMARK(BM_Floor)->Arg(0)->Arg(1);
BENCHMARK(BM_ObjectKeyNewStep)->Arg(0);
BENCHMARK(BM_ObjectKeyHeld)->Arg(0);
BENCHMARK(BM_CircuitKeyNewStep)->Arg(1);
BENCHMARK(BM_CircuitKeyHeld)->Arg(1);

}  // namespace

int main(int argc, char** argv) { return run_with_ratios(argc, argv, "BM_Floor"); }
