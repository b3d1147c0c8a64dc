// The edit window's and the palette's keyboard commands on the object and the view.
#include "facetor/edit_keys.h"

#include "facetor/edit_history.h"
#include "facetor/help_text.h"
#include "facetor/object_model.h"
#include "facetor/recovery.h"
#include "facetor/view_state.h"

#include "common/key_modifiers.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace facetor {

namespace {

// With no polygon selected, both this and point_mode() are false whatever selected_point holds,
// and commands then either act on the whole object or do nothing. Within a selected polygon, index
// -1 stands for the polygon itself.
bool polygon_mode() { return object_model.selected_polygon && object_model.selected_point == -1; }
bool point_mode() { return object_model.selected_polygon && object_model.selected_point != -1; }

// The zoom is a double step stored in single precision, so ")" then "=" comes back within
// float precision rather than exactly.
constexpr double ZOOM_STEP = 1.1;

}  // namespace

void select_next()
{
    if (point_mode()) {
        const int count = object_model.selected_polygon->count();
        // Wraps from the last point to the first: with 4 points, index 3 gives (3 + 1) % 4 = 0.
        // The count test keeps the modulo from dividing by zero and drops an empty polygon back to
        // polygon mode.
        object_model.selected_point = count > 0 ? (object_model.selected_point + 1) % count : -1;
        return;
    }
    object_model.selected_polygon = object_model.selected_polygon
                                        ? next_polygon(object_model.selected_polygon)
                                        : first_polygon();
    // Matters when no polygon was selected before: with one selected, reaching this branch already
    // means the index is -1.
    object_model.selected_point = -1;
}

void select_previous()
{
    if (point_mode()) {
        const int count = object_model.selected_polygon->count();
        // Steps back with wrap-around: with 4 points, 2 gives 1 and 0 gives 3. An empty polygon
        // gives 0 - 1 = -1, which is polygon mode, so it needs no test of its own.
        object_model.selected_point =
            object_model.selected_point > 0 ? object_model.selected_point - 1 : count - 1;
        return;
    }
    object_model.selected_polygon = object_model.selected_polygon
                                        ? previous_polygon(object_model.selected_polygon)
                                        : last_polygon();
    object_model.selected_point = -1;
}

void toggle_point_mode()
{
    // An empty polygon stays in polygon mode, since index 0 would name a point it does not have.
    if (!object_model.selected_polygon || object_model.selected_polygon->count() == 0) return;
    object_model.selected_point = object_model.selected_point == -1 ? 0 : -1;
}

// Walks one ring made of the colours, then the textures. With 3 colours and 2 textures, a polygon
// goes through colours 0, 1, 2, then textures 0 and 1, then returns to colour 0 with texture -1.
// While the texture is not -1, only the texture index advances.
void cycle_colour()
{
    Polygon* const polygon = object_model.selected_polygon;
    if (!polygon) return;
    if (polygon->texture != -1) {
        if (polygon->texture < object_model.texture_count - 1) {
            ++polygon->texture;
        } else {
            polygon->texture = -1;
            // A polygon that got its texture elsewhere, from an import for instance, can carry
            // another colour index, so the ring restarts explicitly at colour 0.
            if (object_model.colour_count > 0) polygon->colour = 0;
        }
        return;
    }
    if (polygon->colour < object_model.colour_count - 1) {
        ++polygon->colour;
    } else {
        polygon->colour = 0;
        if (object_model.texture_count > 0) polygon->texture = 0;
    }
}

void delete_selection()
{
    Polygon* const polygon = object_model.selected_polygon;
    if (!polygon) return;
    // The only point of a polygon is not removed alone: the whole polygon goes instead, so
    // deleting points never leaves an empty polygon behind.
    if (object_model.selected_point != -1 && polygon->count() > 1) {
        delete_point(polygon, object_model.selected_point);
        // The index stays put unless it now lies past the end: removing point 3 of 4 leaves 3
        // points, and 3 >= 3 sends the selection to point 0.
        if (object_model.selected_point >= polygon->count()) object_model.selected_point = 0;
        return;
    }
    // The following polygon takes the selection; a point index carries over when it has one.
    object_model.selected_polygon = next_polygon(polygon);
    // The successor is fetched before this call, because the deleted polygon can no longer be
    // asked for it and must not remain the selection.
    delete_polygon(polygon);
    // The null test comes first, as count() needs a polygon. Index 3 carried onto a triangle fails
    // 3 >= 3 and becomes -1, while an index of -1 passes through unchanged.
    if (!object_model.selected_polygon ||
        object_model.selected_point >= object_model.selected_polygon->count())
        object_model.selected_point = -1;
}

void duplicate_selection()
{
    if (point_mode()) duplicate_point(object_model.selected_polygon, object_model.selected_point);
    else if (polygon_mode()) duplicate_polygon(object_model.selected_polygon);
}

void move_selection(int dx, int dy, int dz)
{
    if (!object_model.selected_polygon) {
        move_object(dx, dy, dz);
    } else if (object_model.selected_point == -1) {
        move_polygon(object_model.selected_polygon, dx, dy, dz);
    } else {
        move_point(object_model.selected_polygon, object_model.selected_point, -dx, dy, dz);
    }
}

namespace {

// What a key changes of the object, as the undo line names it; nullptr for a key that changes
// nothing of it (selection, view, help).
const char* key_change(unsigned char key)
{
    // Read before the command runs, so the undo line describes the selection the key found and not
    // the one it leaves.
    const bool point = point_mode();
    switch (key) {
    case KEY_BACKSPACE: return "changement de couleur du polygone";
    case KEY_DELETE: return point ? "suppression du point" : "suppression du polygone";
    // The octal escape ends after three digits. A hexadecimal one would take the following "ca" as
    // further digits.
    case KEY_SHIFT_POINTS: return "d\351calage des points du polygone";
    case KEY_REVERSE_POINTS: return "inversion des points du polygone";
    default: return nullptr;
    }
}

// Has to list the same object-changing keys as apply_special_key: a key handled there but missing
// here would still act, without going through edit_step.
const char* special_key_change(int key)
{
    switch (key) {
    case GLUT_KEY_LEFT:
    case GLUT_KEY_RIGHT:
    case GLUT_KEY_UP:
    case GLUT_KEY_DOWN:
    case GLUT_KEY_PAGE_UP:
    case GLUT_KEY_PAGE_DOWN:
        return point_mode()     ? "d\351placement du point"
               : polygon_mode() ? "d\351placement du polygone"
                                : "d\351placement de l'objet";
    case GLUT_KEY_INSERT: return point_mode() ? "duplication du point" : "duplication du polygone";
    default: return nullptr;
    }
}

// freeglut hands Shift, Control and Alt to the special-key callback on their own: they are
// part of the next key, so they neither end a run nor do anything.
bool modifier_key(int key) { return key >= GLUT_KEY_SHIFT_L && key <= GLUT_KEY_ALT_R; }

// Special keys are told apart from characters in a run.
constexpr int SPECIAL_KEY_BASE = 256;

void apply_key(unsigned char key)
{
    switch (key) {
    case KEY_BACKSPACE: cycle_colour(); break;
    case KEY_TAB: select_next(); break;
    // No break is needed because the program ends here; control must not come back, or it would
    // run into the SPACE case.
    case KEY_ESCAPE: leave_facetor(0);
    case KEY_SPACE: toggle_point_mode(); break;
    case KEY_ZOOM_OUT:
        // The step is a ratio, so it stays in proportion to the distance: 100 becomes 110, then
        // 121.
        view_state.view_distance = static_cast<float>(view_state.view_distance * ZOOM_STEP);
        break;
    case KEY_ZOOM_IN:
        view_state.view_distance = static_cast<float>(view_state.view_distance / ZOOM_STEP);
        break;
    case KEY_SHIFT_POINTS:
        if (polygon_mode()) shift_points(object_model.selected_polygon);
        break;
    case KEY_REVERSE_POINTS:
        if (polygon_mode()) reverse_points(object_model.selected_polygon);
        break;
    case KEY_DELETE: delete_selection(); break;
    case KEY_PREVIOUS: select_previous(); break;
    default: break;
    }
}

void apply_special_key(int key)
{
    switch (key) {
    case GLUT_KEY_F1: print_help(); break;
    case GLUT_KEY_LEFT: move_selection(-1, 0, 0); break;
    case GLUT_KEY_RIGHT: move_selection(1, 0, 0); break;
    // send_point swaps y and z, so a model y step shows along OpenGL's z axis and the page keys' z
    // step along its vertical axis, before the view rotation.
    case GLUT_KEY_UP: move_selection(0, -1, 0); break;
    case GLUT_KEY_DOWN: move_selection(0, 1, 0); break;
    case GLUT_KEY_PAGE_UP: move_selection(0, 0, 1); break;
    case GLUT_KEY_PAGE_DOWN: move_selection(0, 0, -1); break;
    case GLUT_KEY_INSERT: duplicate_selection(); break;
    default: break;
    }
}

}  // namespace

void on_key(unsigned char key, int /*x*/, int /*y*/)
{
    if ((key == KEY_CTRL_Z || key == KEY_CTRL_Y) && history_key(key, shift_held())) return;
    if (const char* change = key_change(key)) {
        // The key code is passed along with the label to identify the run this step belongs to,
        // and the lambda holds its own copy of the key.
        edit_step(change, key, [key] { apply_key(key); });
        return;
    }
    // Selection, zoom and other keys without a label close the current run first, so changes made
    // before and after them are not taken as one run.
    end_edit_run();
    apply_key(key);
}

void on_special_key(int key, int /*x*/, int /*y*/)
{
    if (modifier_key(key)) return;
    if (const char* change = special_key_change(key)) {
        // The offset is needed because the two key sets overlap: GLUT_KEY_LEFT and 'd' are both
        // 100, and the arrow is passed as 356 instead.
        edit_step(change, SPECIAL_KEY_BASE + key, [key] { apply_special_key(key); });
        return;
    }
    end_edit_run();
    apply_special_key(key);
}

}  // namespace facetor
