// The key and mouse callbacks of the circuit editor.
#include "tracelay/controls.h"

#include "common/key_modifiers.h"
#include "tracelay/circuit_framing.h"
#include "tracelay/edit_history.h"
#include "tracelay/gl_services.h"
#include "tracelay/recovery.h"
#include "tracelay/track_model.h"
#include "tracelay/view_state.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tracelay {

namespace {

constexpr double PI = 3.141592653589793;

// Two's-complement wrap at the ends of the range instead of undefined behaviour: a circuit
// file may hold any 32-bit heading, position or direction.
int wrapped_sum(int value, int offset)
{
    return static_cast<int>(static_cast<unsigned>(value) + static_cast<unsigned>(offset));
}
int wrapped_difference(int value, int offset)
{
    return static_cast<int>(static_cast<unsigned>(value) - static_cast<unsigned>(offset));
}

// Unlike inside add_section_at, the heading is not rounded to single precision here.
double heading_radians() { return track.heading * PI / 180; }

// The fraction is dropped at each step: from (0, 50, 0) at heading 10 the cursor goes to (98, 50,
// 17), not to x 98.48 and z 17.36. The height stays as it is.
void advance()
{
    const double r = heading_radians();
    track.cursor.x = trunc_to_int(std::cos(r) * CURSOR_STEP + track.cursor.x);
    track.cursor.z = trunc_to_int(std::sin(r) * CURSOR_STEP + track.cursor.z);
}

void step_back()
{
    const double r = heading_radians();
    track.cursor.x = trunc_to_int(track.cursor.x - std::cos(r) * CURSOR_STEP);
    track.cursor.z = trunc_to_int(track.cursor.z - std::sin(r) * CURSOR_STEP);
}

void lay_section()
{
    // Moving first centres the section on the new cursor, so Up from the start state lays it at
    // (100, 50, 0), not at the origin.
    advance();
    add_section_at(track.cursor, track.track_width, track.heading, 0);
}

void draw_track_key(int key)
{
    switch (key) {
    case GLUT_KEY_UP: lay_section(); break;
    case GLUT_KEY_LEFT:
        track.heading = wrapped_difference(track.heading, track.turn_step);
        lay_section();
        break;
    case GLUT_KEY_RIGHT:
        track.heading = wrapped_sum(track.heading, track.turn_step);
        lay_section();
        break;
    case GLUT_KEY_DOWN:
        step_back();
        remove_last_section(track.cursor, track.heading);
        break;
    default: break;
    }
}

void move_object_key(PlacedObject& object, int key)
{
    CircuitPoint& p = object.position;
    switch (key) {
    case GLUT_KEY_LEFT: p.x = wrapped_sum(p.x, -OBJECT_STEP); break;
    case GLUT_KEY_RIGHT: p.x = wrapped_sum(p.x, OBJECT_STEP); break;
    case GLUT_KEY_UP: p.z = wrapped_sum(p.z, -OBJECT_STEP); break;
    case GLUT_KEY_DOWN: p.z = wrapped_sum(p.z, OBJECT_STEP); break;
    case GLUT_KEY_PAGE_UP: p.y = wrapped_sum(p.y, OBJECT_LIFT); break;
    case GLUT_KEY_PAGE_DOWN: p.y = wrapped_sum(p.y, -OBJECT_LIFT); break;
    default: break;
    }
}

// Status lines overwrite each other; the trailing blanks wipe what a longer previous value
// left on the console line.
void print_angle(bool trailing_blanks)
{
    std::fprintf(stderr, "\rAngle de rotation : %d%s", track.turn_step,
                 trailing_blanks ? "       " : "");
    std::fflush(stderr);
}

void print_width()
{
    std::printf("\rLargeur de la piste : %d     ", track.track_width);
    std::fflush(stdout);
}

// freeglut hands Shift, Control and Alt to the special-key callback on their own: they are
// part of the next key, so they neither end a run nor do anything.
bool modifier_key(int key) { return key >= GLUT_KEY_SHIFT_L && key <= GLUT_KEY_ALT_R; }

// Special keys are told apart from characters in a run.
constexpr int SPECIAL_KEY_BASE = 256;

bool moving_object() { return track.object_mode == 1 && track.selected_object != nullptr; }

// What a special key changes of the circuit, as the undo line names it; nullptr for none.
const char* special_key_change(int key)
{
    const bool page = key == GLUT_KEY_PAGE_UP || key == GLUT_KEY_PAGE_DOWN;
    const bool arrow =
        key == GLUT_KEY_UP || key == GLUT_KEY_DOWN || key == GLUT_KEY_LEFT || key == GLUT_KEY_RIGHT;
    if (moving_object()) return arrow || page ? "d\351placement de l'objet" : nullptr;
    if (key == GLUT_KEY_DOWN) return "retrait d'une section";
    return arrow ? "pose d'une section" : nullptr;
}

const char* key_change(unsigned char key)
{
    switch (key) {
    case KEY_SCALE_UP:
    case KEY_SCALE_DOWN: return "taille de l'objet";
    case KEY_TURN_MORE:
    case KEY_TURN_LESS: return "rotation de l'objet";
    case KEY_CLOSE_TRACK: return "fermeture du circuit";
    default: return nullptr;
    }
}

void apply_special_key(int key)
{
    // Home frames the circuit whether or not an object is selected.
    if (key == GLUT_KEY_HOME) {
        frame_circuit();
        return;
    }
    if (key == GLUT_KEY_F5) {
        if (gl_services.test_drive_key) gl_services.test_drive_key();
        return;
    }
    if (moving_object()) move_object_key(*track.selected_object, key);
    else draw_track_key(key);
}

}  // namespace

void special_key(int key, int, int)
{
    if (modifier_key(key)) return;
    if (const char* change = special_key_change(key)) {
        circuit_step(change, SPECIAL_KEY_BASE + key, [key] { apply_special_key(key); });
        return;
    }
    end_circuit_run();
    apply_special_key(key);
}

void select_next_object()
{
    if (track.placed_objects.empty()) return;
    if (track.selected_object == nullptr) {
        track.selected_object = &track.placed_objects.front();
        track.object_mode = 1;
        return;
    }
    // The search compares addresses. With two objects, Tab gives the newer, then the older, then
    // none. A pointer missing from the list leaves the iterator at the end, which also ends the
    // selection.
    auto it = track.placed_objects.begin();
    while (it != track.placed_objects.end() && &*it != track.selected_object) ++it;
    if (it != track.placed_objects.end()) ++it;
    if (it == track.placed_objects.end()) {
        track.selected_object = nullptr;
        track.object_mode = 0;
    } else {
        track.selected_object = &*it;
    }
}

namespace {

KeyOutcome apply_key(unsigned char key)
{
    PlacedObject* const object = track.selected_object;
    switch (key) {
    case KEY_BACKSPACE: cycle_view_mode(); break;
    case KEY_TAB: select_next_object(); break;
    case KEY_ESCAPE: clear_sections(); return KeyOutcome::QUIT;
    case KEY_ZOOM_IN:
        if (view_state.view_distance > 1.0f)
            view_state.view_distance = static_cast<float>(view_state.view_distance / ZOOM_FACTOR);
        break;
    case KEY_ZOOM_OUT:
        view_state.view_distance = static_cast<float>(view_state.view_distance * ZOOM_FACTOR);
        break;
    case KEY_SCALE_UP:
        if (object) object->scale = static_cast<float>(object->scale * SCALE_FACTOR);
        break;
    case KEY_SCALE_DOWN:
        if (object) object->scale = static_cast<float>(object->scale / SCALE_FACTOR);
        break;
    // The remainder keeps the dividend's sign: turning down from 0 goes -10 ... -350, 0.
    case KEY_TURN_MORE:
        if (object) object->direction = wrapped_sum(object->direction, OBJECT_TURN) % 360;
        break;
    case KEY_TURN_LESS:
        if (object) object->direction = wrapped_sum(object->direction, -OBJECT_TURN) % 360;
        break;
    case KEY_MORE_ANGLE:
        track.turn_step += TURN_STEP_CHANGE;
        print_angle(false);
        break;
    case KEY_LESS_ANGLE:
        track.turn_step -= TURN_STEP_CHANGE;
        print_angle(true);
        break;
    case KEY_WIDER:
        track.track_width += WIDTH_CHANGE;
        print_width();
        break;
    case KEY_NARROWER:
        track.track_width -= WIDTH_CHANGE;
        print_width();
        break;
    case KEY_CLOSE_TRACK:
        close_track();
        track.cursor = INITIAL_CURSOR;
        track.heading = INITIAL_HEADING;
        break;
    default: break;
    }
    return KeyOutcome::CONTINUE;
}

}  // namespace

KeyOutcome handle_key(unsigned char key)
{
    if (const char* change = key_change(key)) {
        KeyOutcome outcome = KeyOutcome::CONTINUE;
        circuit_step(change, key, [&] { outcome = apply_key(key); });
        return outcome;
    }
    end_circuit_run();
    return apply_key(key);
}

void key_pressed(unsigned char key, int, int)
{
    if ((key == KEY_CTRL_Z || key == KEY_CTRL_Y) && history_key(key, shift_held())) return;
    // Before Escape empties the track.
    if (key == KEY_ESCAPE) prepare_to_leave();
    if (handle_key(key) == KeyOutcome::QUIT) std::exit(0);
}

void mouse_button(int button, int, int x, int y)
{
    // The button state is ignored, so a release records its position as well as a press.
    if (button != GLUT_LEFT_BUTTON) return;
    pointer_state.press_x = x;
    pointer_state.press_y = y;
}

void mouse_drag(int x, int y)
{
    // The press point is not moved along, so the pan speeds up the farther the pointer goes.
    view_state.pan_x += static_cast<float>(x - pointer_state.press_x);
    // With a press at 100, drag events at 110 and 120 add 10 and then 20, a pan of 30 for 20
    // pixels of movement.
    view_state.pan_z += static_cast<float>(y - pointer_state.press_y);
}

}  // namespace tracelay
