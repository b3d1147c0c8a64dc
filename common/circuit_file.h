// Circuit files (".cir"): line-oriented French text, the track as cross-sections, then the
// objects placed around it.
#pragma once

#include "common/text_scanner.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

// The words of the format, as the writer puts them and the readers match them. A line read
// whole is compared for what it says, without its line end; a value line is matched by its
// pattern, white space in a pattern matching any run of white space.
constexpr std::string_view CIRCUIT_HEADER = "DONNEES D'UN CIRCUIT";
constexpr std::string_view CIRCUIT_TITLE = "Le Circuit";
constexpr std::string_view CIRCUIT_LEFT = "Point gauche : ";  // a section's first line
constexpr std::string_view CIRCUIT_RIGHT = "Point droite : ";
constexpr std::string_view CIRCUIT_X = "\tx = ";
constexpr std::string_view CIRCUIT_Y = "\ty = ";
constexpr std::string_view CIRCUIT_Z = "\tz = ";
constexpr std::string_view CIRCUIT_DIRECTION = "Direction : ";  // a section's last line
constexpr std::string_view CIRCUIT_OBJECTS = "Les objets de la scene.";
constexpr std::string_view CIRCUIT_OBJECT = "Objet n\260";  // then the writer's number
constexpr std::string_view CIRCUIT_NAME = "\tNom du fichier : ";
constexpr std::string_view CIRCUIT_POSITION_X = "\tPosition de depart : x=";
constexpr std::string_view CIRCUIT_POSITION_Y = ", y=";
constexpr std::string_view CIRCUIT_POSITION_Z = ", z=";
constexpr std::string_view CIRCUIT_SCALE = "\tEchelle : ";
constexpr std::string_view CIRCUIT_OBJECT_DIRECTION = "\tDirection : ";

// The lines of a circuit file, as the reader meets them.
enum class CircuitLine {
    HEADER,  // read whole: CIRCUIT_HEADER, then CIRCUIT_TITLE
    TITLE,
    SECTION_LEFT,   // read whole: a section record's first line
    SECTION_RIGHT,  // read whole
    X,              // matched: a point's values, then the section's direction
    Y,
    Z,
    DIRECTION,
    OBJECT,  // read whole: an object record's first line
    NAME,    // matched: the object's values
    POSITION,
    SCALE,
    OBJECT_DIRECTION,
};

// What the reader meets, in file order, for a checker: where each line stands (`at`, the
// offset in the text where it starts, white space before a matched line skipped), what the
// lines read whole say, and which matched lines do not match. Every callback has a default
// that does nothing.
class CircuitVisitor {
public:
    virtual ~CircuitVisitor() = default;
    // `read` false: the file ended before the line. `file_ended`: the read reached the end.
    virtual void line_read(CircuitLine /*line*/, std::size_t /*at*/, const std::string& /*text*/,
                           bool /*read*/, bool /*file_ended*/)
    {
    }
    // `matched` false: the line does not match its pattern, and its values stay as they were.
    virtual void line_matched(CircuitLine /*line*/, std::size_t /*at*/, bool /*matched*/,
                              bool /*file_ended*/)
    {
    }
    // A name longer than CIRCUIT_NAME_MAX, on the name line at `at`: the object is left out.
    virtual void name_cut(std::size_t /*at*/) {}
    // A section record read, `at` its first line; one cut short by the end of the file, dropped.
    virtual void section_read(const CircuitSection& /*section*/, std::size_t /*at*/) {}
    virtual void section_cut(std::size_t /*at*/) {}
    // The sections ran to the end of the file without the CIRCUIT_OBJECTS line.
    virtual void objects_missing(std::size_t /*at*/) {}
    // An object record read, `at` its name line; one cut short by the end of the file, `at` its
    // first line, dropped.
    virtual void object_read(const CircuitObject& /*object*/, std::size_t /*at*/) {}
    virtual void object_cut(std::size_t /*at*/) {}
};

// Reads a circuit file by its patterns. The section part can be read more than once (each
// call starts again from the top of the file); read_objects continues after the last
// read_sections. A visitor is told what the reading meets.
class CircuitReader {
public:
    static std::optional<CircuitReader> open(const std::string& path);
    explicit CircuitReader(std::string text) : scanner_(std::move(text)) {}

    std::vector<CircuitSection> read_sections();
    std::vector<CircuitObject> read_objects();
    std::vector<CircuitSection> read_sections(CircuitVisitor& visitor);
    std::vector<CircuitObject> read_objects(CircuitVisitor& visitor);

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
