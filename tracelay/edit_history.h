// Undo and redo of the circuit: snapshots of the sections, the placed objects and the drawing
// position with the object selection, the steps that the keys and menu entries make, and the
// console lines that tell what was undone or redone. No GL and no GLUT here.
//
// Whatever watches the circuit (to rewrite a file on every change, say) compares
// circuit_history.generation() with the value it saw last: it grows at every change, undo
// and redo of what a save writes.
#pragma once

#include "common/messages.h"
#include "common/undo_history.h"
#include "tracelay/track_model.h"

#include <functional>
#include <list>
#include <string>
#include <vector>

namespace tracelay {

// What an undo brings back. The turn step and the width are settings of the pen, not of the
// circuit: an undo leaves them as they are.
struct CircuitSnapshot {
    std::vector<CircuitSection> track_sections;
    std::list<PlacedObject> placed_objects;
    int selected_object = -1;  // index in placed_objects, -1 for none
    CircuitPoint cursor;
    int heading = 0;
};

std::size_t snapshot_bytes(const CircuitSnapshot& snapshot);

using CircuitHistory = UndoHistory<CircuitSnapshot>;
extern CircuitHistory circuit_history;  // defined in edit_history.cpp

// A fresh history, as at start: no steps, the circuit counted as saved.
void reset_circuit_history();

CircuitSnapshot capture_circuit();
void restore_circuit(const CircuitSnapshot& snapshot);
// Whether a save would write other bytes than at `before`.
bool circuit_changed_since(const CircuitSnapshot& before);

// Runs `change` and makes it a step named `label` when it altered what a save writes. A press
// of `key` (UNDO_NO_KEY for a menu entry) on the same selection as the step before continues
// that step.
void circuit_step(const std::string& label, int key, const std::function<void()>& change);
// A key that changes nothing of the circuit: the next change is a step of its own.
void end_circuit_run();

// Ctrl+Z and Ctrl+Y: one line on standard output saying what was undone or redone.
void undo_circuit();
void redo_circuit();

constexpr unsigned char KEY_CTRL_Y = 25;
constexpr unsigned char KEY_CTRL_Z = 26;
// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo; false for every other key.
bool history_key(unsigned char key, bool shift);

// Display lists of placed objects stay alive while a step can bring their object back. Whether
// the current circuit or a step still names the list.
bool display_list_in_use(int list);
// Called with each list no step and not the circuit names any more: glDeleteLists, set by
// circuit_io.cpp, with the rest of the lists' life, as it makes the first; empty until then.
extern std::function<void(int)> release_display_list;

}  // namespace tracelay
