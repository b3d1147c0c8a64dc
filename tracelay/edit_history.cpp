// The circuit's undo history: snapshots, steps, Ctrl+Z / Ctrl+Y and the lists steps keep.
#include "tracelay/edit_history.h"

#include "common/messages.h"

#include <iterator>

namespace tracelay {

// Empty until place_list installs its handler at the first placement, so code that calls it has to
// test it first.
std::function<void(int)> release_display_list;

namespace {

// The snapshot taken before the change under way: its objects' lists must outlive the change.
const CircuitSnapshot* pending = nullptr;

// Compares addresses, not contents, since two placements may be equal. Gives -1 for null or for an
// object outside the model.
int index_of(const PlacedObject* object)
{
    int index = 0;
    for (const PlacedObject& o : track.placed_objects) {
        if (&o == object) return index;
        ++index;
    }
    return -1;
}

bool names_list(const CircuitSnapshot& s, int list)
{
    for (const PlacedObject& o : s.placed_objects)
        if (o.display_list == list) return true;
    return false;
}

// A list number can be shared by many snapshots, so it is released only once the model, the
// pending snapshot and the history no longer name it.
void forget_lists(const CircuitSnapshot& gone)
{
    if (!release_display_list) return;
    for (const PlacedObject& o : gone.placed_objects)
        if (o.display_list > 0 && !display_list_in_use(o.display_list))
            release_display_list(o.display_list);
}

// The hook belongs to the history object, so a reset that replaces the object must install it
// again.
CircuitHistory fresh_history()
{
    CircuitHistory history;
    history.on_forget = forget_lists;
    return history;
}

}  // namespace

CircuitHistory circuit_history = fresh_history();

void reset_circuit_history() { circuit_history = fresh_history(); }

std::size_t snapshot_bytes(const CircuitSnapshot& snapshot)
{
    // An estimate of memory held: capacity rather than size, plus two link pointers for each
    // object's list node.
    std::size_t bytes =
        sizeof(CircuitSnapshot) + snapshot.track_sections.capacity() * sizeof(CircuitSection);
    for (const PlacedObject& o : snapshot.placed_objects)
        bytes += sizeof(PlacedObject) + 2 * sizeof(void*) + o.file_name.capacity();
    return bytes;
}

CircuitSnapshot capture_circuit()
{
    return CircuitSnapshot{track.track_sections, track.placed_objects,
                           index_of(track.selected_object), track.cursor, track.heading};
}

void restore_circuit(const CircuitSnapshot& snapshot)
{
    track.track_sections = snapshot.track_sections;
    track.placed_objects = snapshot.placed_objects;
    // Replacing the objects leaves the old selection pointer dangling. The snapshot therefore
    // holds a position, turned back into a pointer to the new copy.
    track.selected_object = nullptr;
    track.object_mode = 0;
    if (snapshot.selected_object >= 0 &&
        snapshot.selected_object < static_cast<int>(track.placed_objects.size())) {
        track.selected_object = &*std::next(track.placed_objects.begin(), snapshot.selected_object);
        track.object_mode = 1;
    }
    track.cursor = snapshot.cursor;
    track.heading = snapshot.heading;
}

// Cursor, heading and selection are not compared, so a key that alters only those records no step.
bool circuit_changed_since(const CircuitSnapshot& before)
{
    // Against the model itself: no second copy of it on every key.
    return before.track_sections != track.track_sections ||
           before.placed_objects != track.placed_objects;
}

// A key that continues the run adds no snapshot: if three presses form one run, only the state
// before the first is stored, and one undo takes back all three.
void circuit_step(const std::string& label, int key, const std::function<void()>& change)
{
    const int selection = index_of(track.selected_object);
    CircuitSnapshot before = capture_circuit();
    if (circuit_history.continues_run(key, selection)) {
        change();
        if (circuit_changed_since(before)) circuit_history.extend_run();
        return;
    }
    circuit_history.end_run();
    // While the change runs, this snapshot is not yet in the history. Without the pointer,
    // release_objects could delete lists that an undo would need again.
    pending = &before;
    change();
    pending = nullptr;
    if (circuit_changed_since(before))
        circuit_history.push(std::move(before), label, key, selection);
}

void end_circuit_run() { circuit_history.end_run(); }

void undo_circuit()
{
    // The state being left is handed over as the other direction's way back.
    if (auto step = circuit_history.undo(capture_circuit())) {
        restore_circuit(step->first);
        print_message(UNDONE, step->second);
    } else {
        print_text(NOTHING_TO_UNDO);
    }
}

void redo_circuit()
{
    if (auto step = circuit_history.redo(capture_circuit())) {
        restore_circuit(step->first);
        print_message(REDONE, step->second);
    } else {
        print_text(NOTHING_TO_REDO);
    }
}

bool history_key(unsigned char key, bool shift)
{
    // Shift matters only with Ctrl+Z, which it turns into redo. True is returned even with nothing
    // to undo, so key_pressed stops there.
    if (key == KEY_CTRL_Z && !shift) undo_circuit();
    else if (key == KEY_CTRL_Z || key == KEY_CTRL_Y) redo_circuit();
    else return false;
    return true;
}

bool display_list_in_use(int list)
{
    for (const PlacedObject& o : track.placed_objects)
        if (o.display_list == list) return true;
    if (pending != nullptr && names_list(*pending, list)) return true;
    bool held = false;
    circuit_history.for_each_snapshot([&](const CircuitSnapshot& s) {
        // Once a snapshot names the list, later ones must not overwrite the answer.
        if (!held) held = names_list(s, list);
    });
    return held;
}

}  // namespace tracelay
