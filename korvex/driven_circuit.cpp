// The driven circuit read once per load, its start placement, laps and live reload.
#include "korvex/driven_circuit.h"

#include "common/circuit_check.h"
#include "common/failure_reason.h"
#include "common/file_io.h"
#include "common/messages.h"
#include "korvex/circuit_scene.h"
#include "korvex/driving_screen.h"
#include "korvex/engine_sound.h"
#include "korvex/time_trial.h"
#include "korvex/vehicle.h"
#include "korvex/world_folders.h"

#include <GL/gl.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace korvex {

DrivenCircuit driven_circuit;

namespace {

TrackPoint vehicle_position()
{
    // The state holds the negated world coordinates.
    return {-static_cast<double>(vehicle_state.x), -static_cast<double>(vehicle_state.z)};
}

GhostPose ghost_pose_now()
{
    return {-static_cast<double>(vehicle_state.x), -static_cast<double>(vehicle_state.z),
            vehicle_state.heading, vehicle_state.lean};
}

// A line of its own: the speed line before it is left as it stands, and the next one is
// written on the following line.
void print_own_line(const std::string& text)
{
    std::printf("\n%s\n", text.c_str());
    std::fflush(stdout);
}

// A circuit that cannot be read again leaves the one on screen in place.
std::string reread_failure_line(const std::string& path, const std::string& reason)
{
    return "Impossible de relire le circuit " + path + " (" + reason +
           ") : le circuit affich\351 reste en place.";
}

void print_start_failure(const std::string& path, const std::string& reason)
{
    std::printf("Impossible de lire le circuit %s (%s) !\n", path.c_str(), reason.c_str());
    std::fflush(stdout);
}

// A new list from the circuit just read; the old one is deleted only once the new one exists.
void show_circuit(Circuit circuit, const std::string& key)
{
    DrivenCircuit& dc = driven_circuit;
    std::fputs("\n", stdout);  // the builder's messages start below the speed line
    const int list = build_circuit_scene(circuit);
    if (list <= 0) {
        print_own_line(reread_failure_line(dc.watch.path, "erreur de lecture"));
        return;
    }
    delete_circuit_scene(driving_screen.circuit_list);  // with its objects' lists
    driving_screen.circuit_list = list;
    // The laps run on: the vehicle has not moved, only the lines may have.
    dc.course = make_lap_course(circuit.sections, dc.start_point);
    dc.circuit = std::move(circuit);
    dc.key = key;
    std::printf("Circuit %s recharg\351.\n", dc.watch.path.c_str());
    std::fflush(stdout);
    time_trial_circuit(key, dc.watch.path, vehicle_hooks.is_formula1);
}

// The watch said the changed file held still: one read, one strict decode, and either the
// new circuit or one line saying why the current one stays.
void reload_circuit_at(const FileStamp& looked)
{
    DrivenCircuit& dc = driven_circuit;
    const std::string& path = dc.watch.path;
    errno = 0;
    std::optional<std::string> bytes = read_whole_file(path);
    const int error = errno;
    if (!read_held_still(dc.watch, looked, stamp_file(path))) return;  // changed meanwhile
    if (!bytes) {
        print_own_line(reread_failure_line(path, failure_reason(error)));
        return;
    }
    CheckedCircuit checked = decode_checked_circuit(*bytes);
    if (const CircuitFault* fault = checked.first_error()) {
        print_own_line(reread_failure_line(path, fault_reason(fault->line, fault->message)));
        return;
    }
    show_circuit(std::move(checked.circuit), circuit_key(*bytes));
}

bool read_driven_circuit()
{
    DrivenCircuit& dc = driven_circuit;
    const std::string& path = world_folders.circuit_path;
    dc.read = true;
    dc.circuit.reset();
    dc.key.clear();
    dc.read_at = stamp_file(path);
    errno = 0;
    std::optional<std::string> bytes = read_whole_file(path);
    if (!bytes) {
        if (!world_folders.circuit_named) return true;
        print_start_failure(path, failure_reason(errno));
        return false;
    }
    dc.key = circuit_key(*bytes);
    if (!world_folders.circuit_named) {
        dc.circuit = decode_circuit(std::move(*bytes));
        return true;
    }
    CheckedCircuit checked = decode_checked_circuit(*bytes);
    if (const CircuitFault* fault = checked.first_error()) {
        print_start_failure(path, fault_reason(fault->line, fault->message));
        return false;
    }
    dc.circuit = std::move(checked.circuit);
    return true;
}

}  // namespace

void reload_circuit() { reload_circuit_at(stamp_file(driven_circuit.watch.path)); }

std::string fault_reason(int line, const std::string& message)
{
    return "ligne " + std::to_string(line) + " : " + message;
}

bool read_start_circuit()
{
    // The usual circuit is read when driving starts, as it always was; only a named one is read
    // now, so that korvex ends at once when it cannot be read.
    return !world_folders.circuit_named || read_driven_circuit();
}

void start_circuit()
{
    DrivenCircuit& dc = driven_circuit;
    if (!dc.read) read_driven_circuit();
    const std::vector<CircuitSection> none;
    const std::vector<CircuitSection>& sections = dc.circuit ? dc.circuit->sections : none;
    const StartPlacement start =
        start_placement(sections, {vehicle_position(), vehicle_state.heading});
    vehicle_state.x = static_cast<float>(-start.point.x);
    vehicle_state.z = static_cast<float>(-start.point.z);
    vehicle_state.heading = start.heading;

    dc.start_point = start.point;
    dc.course = make_lap_course(sections, start.point);
    dc.laps = LapState{};
    time_trial.recorder = GhostRecorder{};
    dc.last_position = vehicle_position();
    start_watch(dc.watch, world_folders.circuit_path, dc.read_at);
    driving_screen.circuit_list = dc.circuit ? build_circuit_scene(*dc.circuit) : 0;
    time_trial_circuit(dc.key, world_folders.circuit_path, vehicle_hooks.is_formula1);
}

void follow_circuit(double elapsed_ms)
{
    DrivenCircuit& dc = driven_circuit;
    const TrackPoint now = vehicle_position();
    const LapState before = dc.laps;
    const std::optional<Lap> lap = lap_step(dc.course, dc.laps, dc.last_position, now, elapsed_ms);
    dc.last_position = now;
    if (lap) {
        print_own_line(format_lap_line(*lap));
        play_lap_sound();
    }
    time_trial_step(before, dc.laps, lap, ghost_pose_now());
    if (!look_due(dc.watch, elapsed_ms)) return;
    const FileStamp looked = stamp_file(dc.watch.path);
    switch (judge_look(dc.watch, looked)) {
    case WatchVerdict::NONE: break;
    case WatchVerdict::READ: reload_circuit_at(looked); break;
    case WatchVerdict::GONE:
        if (looked.error == ENOENT) {
            print_own_line("Le circuit " + dc.watch.path +
                           " a disparu : le circuit affich\351 reste en place.");
        } else {
            print_own_line(reread_failure_line(dc.watch.path, failure_reason(looked.error)));
        }
        break;
    }
}

}  // namespace korvex
