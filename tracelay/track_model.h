// The circuit editor's model: the chain of track sections, the objects placed beside it, the
// object under edit, and the drawing state from which new sections are computed.
//
// One circuit is open at a time, so the model is a set of program-wide values in this
// namespace. Nothing here touches OpenGL; a placed object only keeps its display list's name.
#pragma once

#include "common/circuit_file.h"

#include <list>
#include <string>
#include <vector>

namespace tracelay {

// The road is a chain of common's CircuitSection, the very records a circuit file holds:
// consecutive sections bound one quadrilateral of road; a section's direction is the heading
// it was made with, 0 on a closing section.

// The display list of a placed object whose file was not found when its circuit was loaded.
constexpr int NO_LIST = -1;

// An object file shown in the circuit.
struct PlacedObject {
    std::string file_name;  // as it was given
    CircuitPoint position;  // where the object's origin goes
    float scale = 1.0f;
    int direction = 0;           // degrees about the vertical axis
    int display_list = NO_LIST;  // from load_object, owned by the GL context; NO_LIST: not found
    bool operator==(const PlacedObject&) const = default;
};

constexpr CircuitPoint INITIAL_CURSOR{0, 50, 0};
constexpr int INITIAL_HEADING = 0;
constexpr int INITIAL_TURN_STEP = 10;
constexpr int INITIAL_TRACK_WIDTH = 300;

// The circuit under edit, at the state the program starts in: no sections, no objects, initial
// drawing state. A new circuit is `track = TrackModel{}`; clear_sections and clear_objects
// empty the lists alone.
struct TrackModel {
    // The road in driving order: sections are added and removed at the tail.
    std::vector<CircuitSection> track_sections;
    // Newest first: a new object goes in at the front. std::list keeps the addresses that
    // selected_object points to stable while objects come and go.
    std::list<PlacedObject> placed_objects;
    // The object under edit, a member of placed_objects, or nullptr.
    PlacedObject* selected_object = nullptr;
    // 1 exactly while selected_object is set.
    int object_mode = 0;

    // Drawing state. None of it is bounded or wrapped.
    CircuitPoint cursor = INITIAL_CURSOR;  // centre of the next section; where imports go
    int heading = INITIAL_HEADING;         // degrees; travel direction (cos h, sin h) in (x, z)
    int turn_step = INITIAL_TURN_STEP;
    int track_width = INITIAL_TRACK_WIDTH;
};

extern TrackModel track;  // defined in track_model.cpp

// Links a section with exactly these points at the tail (used when a circuit file is read).
void append_section(const CircuitPoint& left, const CircuitPoint& right, int direction);

// Computes the section centred on `centre` at right angles to `heading`, each point a quarter
// of `width` away from the centre, links it at the tail and returns a copy of it. The angle
// goes through single precision on the way, on purpose (the sections of stored circuits are
// made so): for heading 0 the left point of a section at (100, 50, 0) is (99, 50, 74). A
// non-zero `bank` (degrees) raises the left point and lowers the right one.
CircuitSection add_section_at(const CircuitPoint& centre, int width, int heading, int bank);

// Removes the tail section. When a section remains, `cursor` becomes the midpoint of the new
// tail and `heading` its direction; otherwise both keep their values.
void remove_last_section(CircuitPoint& cursor, int& heading);

// Appends a section repeating the first section's two points, with direction 0. Nothing
// happens on an empty track.
void close_track();

// Empties track_sections; the drawing state is left as it is.
void clear_sections();
// Empties placed_objects and ends any selection.
void clear_objects();

// Truncates toward zero into 32 bits; values beyond the range saturate instead of being
// undefined.
int trunc_to_int(double value);

}  // namespace tracelay
