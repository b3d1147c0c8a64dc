// The edited object's undo history: snapshots, steps, and Ctrl+Z / Ctrl+Y.
#include "facetor/edit_history.h"

#include "common/messages.h"

#include <cstdio>
#include <iterator>

namespace facetor {

// Records changes to object_model as whole snapshots and puts them back. A step captures the
// object, runs the change, and keeps the earlier snapshot only if something differs; undo and redo
// hand the present state to the history and restore the one it returns. The selection is stored as
// an index because restoring replaces the polygon list, so a stored pointer could not be relied
// on.
ObjectHistory edit_history;

namespace {

// A list node beyond its polygon: two links.
constexpr std::size_t NODE_BYTES = sizeof(Polygon) + 2 * sizeof(void*);

// Compares addresses, not contents, so equal polygons stay distinct; null or a polygon outside the
// list gives -1.
std::int32_t index_of(const Polygon* polygon)
{
    std::int32_t index = 0;
    for (const Polygon& p : object_model.polygon_list) {
        if (&p == polygon) return index;
        ++index;
    }
    return -1;
}

// Which polygon and point are selected, as one number a run compares.
std::int64_t selection_key()
{
    // Polygon 2 with point 3 gives 2 * 2^32 + 3 = 8589934595. The unsigned cast keeps a point of
    // -1 from spreading its sign into the polygon's half.
    return (static_cast<std::int64_t>(index_of(object_model.selected_polygon)) << 32) ^
           static_cast<std::uint32_t>(object_model.selected_point);
}

}  // namespace

std::size_t snapshot_bytes(const ObjectSnapshot& snapshot)
{
    std::size_t bytes = sizeof(ObjectSnapshot);
    for (const Polygon& p : snapshot.polygons)
        bytes += NODE_BYTES + p.points.capacity() * sizeof(PolygonPoint);
    return bytes;
}

ObjectSnapshot capture_object()
{
    ObjectSnapshot s;
    s.polygons = object_model.polygon_list;
    s.colour_table = object_model.colour_table;
    s.colour_count = object_model.colour_count;
    s.texture_count = object_model.texture_count;
    s.selected_polygon = index_of(object_model.selected_polygon);
    s.selected_point = s.selected_polygon == -1 ? -1 : object_model.selected_point;
    return s;
}

void restore_object(const ObjectSnapshot& snapshot)
{
    object_model.polygon_list = snapshot.polygons;
    object_model.colour_table = snapshot.colour_table;
    object_model.colour_count = snapshot.colour_count;
    object_model.texture_count = snapshot.texture_count;
    // Cleared first, so that nothing is selected when the stored index is -1 or out of range.
    object_model.selected_polygon = nullptr;
    object_model.selected_point = -1;
    if (snapshot.selected_polygon >= 0 &&
        snapshot.selected_polygon < static_cast<std::int32_t>(object_model.polygon_list.size())) {
        auto it = object_model.polygon_list.begin();
        std::advance(it, snapshot.selected_polygon);
        object_model.selected_polygon = &*it;
        if (snapshot.selected_point < it->count())
            object_model.selected_point = snapshot.selected_point;
    }
}

// The selection is not compared, so moving it alone makes no undo step.
bool object_changed_since(const ObjectSnapshot& before)
{
    // Against the model itself: no second copy of it on every key.
    if (before.colour_count != object_model.colour_count ||
        before.texture_count != object_model.texture_count ||
        before.polygons != object_model.polygon_list)
        return true;
    // The counts are equal here, so one bound serves both tables; entries past it are ignored.
    for (std::int32_t i = 0; i < before.colour_count && i < MAX_COLOURS; ++i) {
        const ColourEntry& x = before.colour_table[static_cast<std::size_t>(i)];
        const ColourEntry& y = object_model.colour_table[static_cast<std::size_t>(i)];
        if (x.r != y.r || x.g != y.g || x.b != y.b || x.a != y.a) return true;
    }
    return false;
}

void edit_step(const std::string& label, int key, const std::function<void()>& change)
{
    const std::int64_t selection = selection_key();
    if (edit_history.continues_run(key, selection)) {
        // This snapshot only serves the comparison: the run's first one stays in the history, so
        // one undo takes back the whole run.
        const ObjectSnapshot before = capture_object();
        change();
        if (object_changed_since(before)) edit_history.extend_run();
        return;
    }
    // Closed even if the change alters nothing, so the next press cannot join an older step.
    edit_history.end_run();
    ObjectSnapshot before = capture_object();
    change();
    if (object_changed_since(before)) edit_history.push(std::move(before), label, key, selection);
}

void end_edit_run() { edit_history.end_run(); }

void undo_edit()
{
    // The present object goes in so that redo can bring it back; with no step to undo, the model
    // stays untouched.
    if (auto step = edit_history.undo(capture_object())) {
        restore_object(step->first);
        print_message(UNDONE, step->second);
    } else {
        print_text(NOTHING_TO_UNDO);
    }
}

void redo_edit()
{
    if (auto step = edit_history.redo(capture_object())) {
        restore_object(step->first);
        print_message(REDONE, step->second);
    } else {
        print_text(NOTHING_TO_REDO);
    }
}

bool history_key(unsigned char key, bool shift)
{
    if (key == KEY_CTRL_Z && !shift) undo_edit();
    else if (key == KEY_CTRL_Z || key == KEY_CTRL_Y) redo_edit();
    else return false;
    return true;
}

}  // namespace facetor
