// Circuit files read by the strict rules: CircuitReader's own reading, watched for where each
// line stands, and every line the readers would misread said with its line number. `ogltool
// check` reports it; korvex takes a changed circuit only when it holds no error.
#pragma once

#include "common/circuit_file.h"

#include <string>
#include <string_view>
#include <vector>

struct CircuitFault {
    int line = 1;
    bool error = true;    // false: a warning, the file still reads as meant
    std::string message;  // French, Windows-1252
    bool operator==(const CircuitFault&) const = default;
};

struct CheckedCircuit {
    Circuit circuit;                   // what CircuitReader reads of the same bytes
    std::vector<int> section_lines;    // the first line of each section record
    std::vector<int> object_lines;     // the file name line of each object record
    std::vector<CircuitFault> faults;  // by line, in the order of the reading within a line

    // The first error by line, or none: a circuit without one is whole.
    const CircuitFault* first_error() const;
};

// Reads the bytes of a circuit file once, by the strict rules.
CheckedCircuit decode_checked_circuit(std::string_view text);
