// Start placement, laps and live reload of the driven circuit.
#include "korvex/driven_circuit.h"

#include "korvex/circuit_scene.h"
#include "korvex/driving_screen.h"
#include "korvex/engine_sound.h"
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

// A line of its own: the speed line before it is left as it stands, and the next one is
// written on the following line.
void print_own_line(const std::string& text)
{
    std::printf("\n%s\n", text.c_str());
    std::fflush(stdout);
}

// A circuit that cannot be read again leaves the one on screen in place.
std::string reread_failure_line(const std::string& path, int error)
{
    return "Impossible de relire le circuit " + path + " (" + read_failure_reason(error) +
           ") : le circuit affich\351 reste en place.";
}

}  // namespace

void start_circuit()
{
    DrivenCircuit& dc = driven_circuit;
    errno = 0;
    const std::optional<Circuit> circuit = read_circuit_file(world_folders.circuit_path);
    if (!circuit && world_folders.circuit_named) {
        std::printf("Impossible de lire le circuit %s (%s) !\n", world_folders.circuit_path.c_str(),
                    read_failure_reason(errno).c_str());
        std::fflush(stdout);
    }
    const std::vector<CircuitSection> none;
    const std::vector<CircuitSection>& sections = circuit ? circuit->sections : none;
    const StartPlacement start =
        start_placement(sections, {vehicle_position(), vehicle_state.heading});
    vehicle_state.x = static_cast<float>(-start.point.x);
    vehicle_state.z = static_cast<float>(-start.point.z);
    vehicle_state.heading = start.heading;

    dc.start_point = start.point;
    dc.course = make_lap_course(sections, start.point);
    dc.laps = LapState{};
    dc.last_position = vehicle_position();
    start_watch(dc.watch, world_folders.circuit_path);
    driving_screen.circuit_list = build_circuit_scene(world_folders.circuit_path);
}

void follow_circuit(double elapsed_ms)
{
    DrivenCircuit& dc = driven_circuit;
    const TrackPoint now = vehicle_position();
    const std::optional<Lap> lap = lap_step(dc.course, dc.laps, dc.last_position, now, elapsed_ms);
    dc.last_position = now;
    if (lap) {
        print_own_line(format_lap_line(*lap));
        play_lap_sound();
    }
    if (watch_step(dc.watch, elapsed_ms)) reload_circuit();
}

void reload_circuit()
{
    DrivenCircuit& dc = driven_circuit;
    const std::string& path = dc.watch.path;
    if (dc.watch.seen.error == ENOENT) {
        print_own_line("Le circuit " + path + " a disparu : le circuit affich\351 reste en place.");
        return;
    }
    errno = 0;
    const std::optional<Circuit> circuit = read_circuit_file(path);
    const int error = errno;
    if (!circuit) {
        print_own_line(reread_failure_line(path, error));
        return;
    }
    std::fputs("\n", stdout);  // the builder's messages start below the speed line
    const int list = build_circuit_scene(path);
    if (list == 0) {
        print_own_line(reread_failure_line(path, errno));
        return;
    }
    delete_circuit_scene(driving_screen.circuit_list);
    driving_screen.circuit_list = list;
    // The laps run on: the vehicle has not moved, only the lines may have.
    dc.course = make_lap_course(circuit->sections, dc.start_point);
    std::printf("Circuit %s recharg\351.\n", path.c_str());
    std::fflush(stdout);
}

}  // namespace korvex
