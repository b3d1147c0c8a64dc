// Circuit files (".cir"): line-oriented French text, the track as cross-sections, then the
// objects placed around it.
#pragma once

#include "common/text_scanner.h"

#include <optional>
#include <string>
#include <vector>

struct CircuitPoint {
    int x = 0, y = 0, z = 0;
    bool operator==(const CircuitPoint&) const = default;
};

struct CircuitSection {
    CircuitPoint left;   // "Point gauche"
    CircuitPoint right;  // "Point droite"
    int direction = 0;   // degrees; 0 on a closing record
    bool operator==(const CircuitSection&) const = default;
};

struct CircuitObject {
    int number = 0;         // the writer's identifier; readers ignore it
    std::string file_name;  // object file, relative to the reader's working directory
    CircuitPoint position;
    float scale = 1.0f;
    int direction = 0;  // degrees about the vertical axis
    bool operator==(const CircuitObject&) const = default;
};

struct Circuit {
    std::vector<CircuitSection> sections;
    std::vector<CircuitObject> objects;  // in file order
};

// Longest object file name kept; a record with a longer name is dropped.
constexpr std::size_t CIRCUIT_NAME_MAX = 99;

// Reads a circuit file by its patterns. The section part can be read more than once (each
// call starts again from the top of the file); read_objects continues after the last
// read_sections.
class CircuitReader {
public:
    static std::optional<CircuitReader> open(const std::string& path);
    explicit CircuitReader(std::string text) : scanner_(std::move(text)) {}

    std::vector<CircuitSection> read_sections();
    std::vector<CircuitObject> read_objects();

private:
    TextScanner scanner_;
};

// A circuit file's bytes read by the patterns, as every reader reads them (any prefix of a
// file reads as what it holds; the strict rules are decode_checked_circuit's).
Circuit decode_circuit(std::string text);
// The whole file at once; nothing when it cannot be opened.
std::optional<Circuit> read_circuit_file(const std::string& path);

// The exact text of a circuit file.
std::string format_circuit_file(const Circuit& circuit);
// Writes through a temporary file; false (the old file kept) when the write fails.
bool write_circuit_file(const std::string& path, const Circuit& circuit);
