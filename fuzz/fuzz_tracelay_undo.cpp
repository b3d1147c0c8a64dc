// Editing keys in any order on a circuit in the circuit editor, then every step undone: the
// save is the starting one, byte for byte; then every step redone: it is the one after the
// last step. The input holds the circuit file, then after a line "@@" the keys, one byte each:
// its low four bits pick the key, its high bit a pause long enough to end a run of one key.
#include "common/circuit_file.h"
#include "tracelay/circuit_io.h"
#include "tracelay/controls.h"
#include "tracelay/edit_history.h"
#include "tracelay/track_model.h"
#include "tracelay/view_state.h"

#include <GL/freeglut.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace tracelay;

constexpr std::string_view PART_END = "\n@@\n";
// Every step snapshots the circuit: longer circuits and sequences only slow the search.
constexpr std::size_t MAX_CIRCUIT_BYTES = 2048;
constexpr std::size_t MAX_KEYS = 32;

// Placing without a GL context: the object loader is exercised by its own target.
bool place_without_gl(const std::string& file_name, float scale, int direction,
                      const CircuitPoint& position)
{
    track.placed_objects.push_front(PlacedObject{file_name, position, scale, direction, 1});
    return true;
}

std::string saved() { return format_circuit_file(circuit_from_model()); }

void check(bool condition)
{
    if (!condition) std::abort();
}

void press(unsigned char code)
{
    switch (code & 0x0F) {
    case 0: handle_key(KEY_TAB); break;
    case 1: handle_key(KEY_SCALE_UP); break;
    case 2: handle_key(KEY_SCALE_DOWN); break;
    case 3: handle_key(KEY_TURN_MORE); break;
    case 4: handle_key(KEY_TURN_LESS); break;
    // The turn step as its keys set it, without their console line on standard error, which
    // the fuzzer keeps for itself.
    case 5:
        end_circuit_run();
        track.turn_step += TURN_STEP_CHANGE;
        break;
    case 6:
        end_circuit_run();
        track.turn_step -= TURN_STEP_CHANGE;
        break;
    case 7: handle_key((code & 0x40) ? KEY_WIDER : KEY_NARROWER); break;
    case 8: handle_key(KEY_CLOSE_TRACK); break;
    case 9: special_key(GLUT_KEY_UP, 0, 0); break;
    case 10: special_key(GLUT_KEY_DOWN, 0, 0); break;
    case 11: special_key(GLUT_KEY_LEFT, 0, 0); break;
    case 12: special_key(GLUT_KEY_RIGHT, 0, 0); break;
    case 13: special_key((code & 0x40) ? GLUT_KEY_PAGE_UP : GLUT_KEY_PAGE_DOWN, 0, 0); break;
    case 14: key_pressed(KEY_CTRL_Z, 0, 0); break;
    default: key_pressed(KEY_CTRL_Y, 0, 0); break;
    }
}

std::int64_t now = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The console lines of every step would drown the fuzzer's own.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    // No display list was made: none to release.
    release_display_list = nullptr;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find(PART_END);
    if (end == std::string_view::npos || end > MAX_CIRCUIT_BYTES) return -1;
    std::string_view keys = input.substr(end + PART_END.size());
    if (keys.size() > MAX_KEYS) keys = keys.substr(0, MAX_KEYS);

    track = TrackModel{};
    view_state = ViewState{};
    reset_circuit_history();
    circuit_history.clock = [] { return now; };
    CircuitReader reader{std::string(input.substr(0, end))};
    Circuit circuit;
    circuit.sections = reader.read_sections();
    circuit.objects = reader.read_objects();
    replace_model(circuit, place_without_gl);
    const std::string start = saved();

    for (const char key : keys) {
        const auto code = static_cast<unsigned char>(key);
        now += code & 0x80 ? UNDO_RUN_PAUSE_MS : 1;
        press(code);
    }
    while (circuit_history.redo_count() > 0) redo_circuit();
    const std::string tip = saved();

    std::size_t steps = circuit_history.undo_count();
    while (circuit_history.undo_count() > 0) {
        undo_circuit();
        check(circuit_history.undo_count() == --steps);
    }
    check(saved() == start);
    while (circuit_history.redo_count() > 0) redo_circuit();
    check(saved() == tip);
    // Freed within the run: the fuzzer then has no leak to look for.
    track = TrackModel{};
    reset_circuit_history();
    return 0;
}
