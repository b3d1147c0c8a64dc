// Undo and redo of the edited object: snapshots of the polygons, the palette and the texture
// table with the selection, the steps that the keys and menu commands make, and the console
// lines that tell what was undone or redone. No GL and no GLUT here.
#pragma once

#include "common/messages.h"
#include "common/undo_history.h"
#include "facetor/object_model.h"

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <string>

namespace facetor {

// What an undo brings back. Texture entries are never changed once added, so the table is
// kept as its count: an undo that shortens it leaves the entries, which a redo shows again.
struct ObjectSnapshot {
    std::list<Polygon> polygons;
    std::array<ColourEntry, MAX_COLOURS> colour_table{};
    std::int32_t colour_count = 0;
    std::int32_t texture_count = 0;
    std::int32_t selected_polygon = -1;  // index in the list, -1 for none
    std::int32_t selected_point = -1;
};

std::size_t snapshot_bytes(const ObjectSnapshot& snapshot);

using ObjectHistory = UndoHistory<ObjectSnapshot>;
extern ObjectHistory edit_history;  // defined in edit_history.cpp; a fresh start is `= {}`

ObjectSnapshot capture_object();
// The object, palette, texture count and selection of the snapshot.
void restore_object(const ObjectSnapshot& snapshot);
// Whether an export would write other bytes than at `before`, or the palette or the texture
// table differ.
bool object_changed_since(const ObjectSnapshot& before);

// Runs `change` and makes it a step named `label` when it altered the object, the palette or
// the textures. A press of `key` (UNDO_NO_KEY for a menu command) on the same selection as the
// step before continues that step.
void edit_step(const std::string& label, int key, const std::function<void()>& change);
// A key that changes nothing of the object: the next change is a step of its own.
void end_edit_run();

// Ctrl+Z and Ctrl+Y: one line on standard output saying what was undone or redone.
void undo_edit();
void redo_edit();

// Key codes as the keyboard callback receives Ctrl+Z and Ctrl+Y.
constexpr unsigned char KEY_CTRL_Y = 25;
constexpr unsigned char KEY_CTRL_Z = 26;
// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo; false for every other key.
bool history_key(unsigned char key, bool shift);

}  // namespace facetor
