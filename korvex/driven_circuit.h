// The circuit being driven, beyond its display list: the circuit as read (once per load),
// where the vehicle starts on it, its laps, and its rebuild when the file changes on disk.
#pragma once

#include "common/circuit_file.h"
#include "korvex/circuit_watch.h"
#include "korvex/lap_timing.h"

#include <optional>
#include <string>

namespace korvex {

struct DrivenCircuit {
    bool read = false;               // the circuit file was read for driving
    std::optional<Circuit> circuit;  // what it held; none when it could not be read
    FileStamp read_at;               // the file's stamp just before that read
    std::string key;                 // the key of the bytes the circuit was read from
    TrackPoint start_point;  // where the vehicle started: the start line is the nearest section
    LapCourse course;
    LapState laps;
    TrackPoint last_position;  // the vehicle's place after the previous step
    CircuitWatch watch;
};

extern DrivenCircuit driven_circuit;

// Before the window opens: a circuit named on the command line is read, once, and must read
// whole; otherwise one line says why and the result is false (the program then ends with
// status 1). The usual circuit is left to start_circuit.
bool read_start_circuit();

// At the start of driving, in place of building the list alone: places the vehicle by the
// start rule, builds circuit_list from the circuit read (reading it first when it was not:
// the usual circuit is read here, and its absence says nothing), sets up the
// laps and the watch.
void start_circuit();

// Every idle step, after the physics step of `elapsed_ms`: laps, then the file watch.
void follow_circuit(double elapsed_ms);

// Reads the file now, as a change that held still is read: the new circuit when it reads whole,
// one line saying why otherwise, the current circuit kept. The vehicle stays where it is.
void reload_circuit();

// Why a strict read refused a circuit: "ligne N : ..." (Windows-1252).
std::string fault_reason(int line, const std::string& message);

}  // namespace korvex
