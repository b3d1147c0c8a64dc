// The circuit being driven, beyond its display list: where the vehicle starts on it, its
// laps, and its rebuild when the file changes on disk while driving.
#pragma once

#include "korvex/circuit_watch.h"
#include "korvex/lap_timing.h"

namespace korvex {

struct DrivenCircuit {
    TrackPoint start_point;  // where the vehicle started: the start line is the nearest section
    LapCourse course;
    LapState laps;
    TrackPoint last_position;  // the vehicle's place after the previous step
    CircuitWatch watch;
};

extern DrivenCircuit driven_circuit;

// At the start of driving, in place of building the list alone: places the vehicle by the
// start rule, builds circuit_list from circuit_path, sets up the laps and the watch. A
// circuit named on the command line that cannot be read is reported.
void start_circuit();

// Every idle step, after the physics step of `elapsed_ms`: laps, then the file watch.
void follow_circuit(double elapsed_ms);

// Rebuilds the list from the file when it can be read, keeping the current list otherwise;
// prints one line on the console either way. The vehicle stays where it is.
void reload_circuit();

}  // namespace korvex
