// The pointer state and the key and mouse callbacks of the circuit editor.
#include "tracelay/controls.h"

#include "tracelay/circuit_framing.h"
#include "tracelay/test_drive.h"
#include "tracelay/track_model.h"
#include "tracelay/view_state.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tracelay {

PointerState pointer_state;

namespace {

constexpr double PI = 3.141592653589793;

// Unlike inside add_section_at, the heading is not rounded to single precision here.
double heading_radians() { return track.heading * PI / 180; }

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
    advance();
    add_section_at(track.cursor, track.track_width, track.heading, 0);
}

void draw_track_key(int key)
{
    switch (key) {
    case GLUT_KEY_UP: lay_section(); break;
    case GLUT_KEY_LEFT:
        track.heading -= track.turn_step;
        lay_section();
        break;
    case GLUT_KEY_RIGHT:
        track.heading += track.turn_step;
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
    IntPoint& p = object.position;
    switch (key) {
    case GLUT_KEY_LEFT: p.x -= OBJECT_STEP; break;
    case GLUT_KEY_RIGHT: p.x += OBJECT_STEP; break;
    case GLUT_KEY_UP: p.z -= OBJECT_STEP; break;
    case GLUT_KEY_DOWN: p.z += OBJECT_STEP; break;
    case GLUT_KEY_PAGE_UP: p.y += OBJECT_LIFT; break;
    case GLUT_KEY_PAGE_DOWN: p.y -= OBJECT_LIFT; break;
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

}  // namespace

void special_key(int key, int, int)
{
    // Home frames the circuit whether or not an object is selected.
    if (key == GLUT_KEY_HOME) {
        frame_circuit();
        return;
    }
    if (key == GLUT_KEY_F5) {
        test_drive_key();
        return;
    }
    if (track.object_mode == 1 && track.selected_object != nullptr)
        move_object_key(*track.selected_object, key);
    else draw_track_key(key);
}

void select_next_object()
{
    if (track.placed_objects.empty()) return;
    if (track.selected_object == nullptr) {
        track.selected_object = &track.placed_objects.front();
        track.object_mode = 1;
        return;
    }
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

KeyOutcome handle_key(unsigned char key)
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
        if (object) object->direction = (object->direction + OBJECT_TURN) % 360;
        break;
    case KEY_TURN_LESS:
        if (object) object->direction = (object->direction - OBJECT_TURN) % 360;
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

void key_pressed(unsigned char key, int, int)
{
    if (handle_key(key) == KeyOutcome::QUIT) std::exit(0);
}

void mouse_button(int button, int, int x, int y)
{
    if (button != GLUT_LEFT_BUTTON) return;
    pointer_state.press_x = x;
    pointer_state.press_y = y;
}

void mouse_drag(int x, int y)
{
    // The press point is not moved along, so the pan speeds up the farther the pointer goes.
    view_state.pan_x += static_cast<float>(x - pointer_state.press_x);
    view_state.pan_z += static_cast<float>(y - pointer_state.press_y);
}

}  // namespace tracelay
