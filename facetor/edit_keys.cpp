#include "facetor/edit_keys.h"

#include "facetor/help_text.h"
#include "facetor/object_model.h"
#include "facetor/view_state.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace facetor {

namespace {

bool polygon_mode() { return selected_polygon && selected_point == -1; }
bool point_mode() { return selected_polygon && selected_point != -1; }

// The zoom is a double step stored in single precision, so ")" then "=" comes back within
// float precision rather than exactly.
constexpr double ZOOM_STEP = 1.1;

}  // namespace

void select_next()
{
    if (point_mode()) {
        const int count = selected_polygon->count();
        selected_point = count > 0 ? (selected_point + 1) % count : -1;
        return;
    }
    selected_polygon = selected_polygon ? next_polygon(selected_polygon) : first_polygon();
    selected_point = -1;
}

void select_previous()
{
    if (point_mode()) {
        const int count = selected_polygon->count();
        selected_point = selected_point > 0 ? selected_point - 1 : count - 1;
        return;
    }
    selected_polygon = selected_polygon ? previous_polygon(selected_polygon) : last_polygon();
    selected_point = -1;
}

void toggle_point_mode()
{
    if (!selected_polygon || selected_polygon->count() == 0) return;
    selected_point = selected_point == -1 ? 0 : -1;
}

void cycle_colour()
{
    Polygon* const polygon = selected_polygon;
    if (!polygon) return;
    if (polygon->texture != -1) {
        if (polygon->texture < texture_count - 1) {
            ++polygon->texture;
        } else {
            polygon->texture = -1;
            if (colour_count > 0) polygon->colour = 0;
        }
        return;
    }
    if (polygon->colour < colour_count - 1) {
        ++polygon->colour;
    } else {
        polygon->colour = 0;
        if (texture_count > 0) polygon->texture = 0;
    }
}

void delete_selection()
{
    Polygon* const polygon = selected_polygon;
    if (!polygon) return;
    if (selected_point != -1 && polygon->count() > 1) {
        delete_point(polygon, selected_point);
        if (selected_point >= polygon->count()) selected_point = 0;
        return;
    }
    // The following polygon takes the selection; a point index carries over when it has one.
    selected_polygon = next_polygon(polygon);
    delete_polygon(polygon);
    if (!selected_polygon || selected_point >= selected_polygon->count()) selected_point = -1;
}

void duplicate_selection()
{
    if (point_mode()) duplicate_point(selected_polygon, selected_point);
    else if (polygon_mode()) duplicate_polygon(selected_polygon);
}

void move_selection(int dx, int dy, int dz)
{
    if (!selected_polygon) {
        move_object(dx, dy, dz);
    } else if (selected_point == -1) {
        move_polygon(selected_polygon, dx, dy, dz);
    } else {
        PolygonPoint& point = selected_polygon->points[static_cast<std::size_t>(selected_point)];
        point.x -= dx;
        point.y += dy;
        point.z += dz;
    }
}

void on_key(unsigned char key, int /*x*/, int /*y*/)
{
    switch (key) {
    case KEY_BACKSPACE: cycle_colour(); break;
    case KEY_TAB: select_next(); break;
    case KEY_ESCAPE: std::exit(0);
    case KEY_SPACE: toggle_point_mode(); break;
    case KEY_ZOOM_OUT: view_distance = static_cast<float>(view_distance * ZOOM_STEP); break;
    case KEY_ZOOM_IN: view_distance = static_cast<float>(view_distance / ZOOM_STEP); break;
    case KEY_SHIFT_POINTS:
        if (polygon_mode()) shift_points(selected_polygon);
        break;
    case KEY_REVERSE_POINTS:
        if (polygon_mode()) reverse_points(selected_polygon);
        break;
    case KEY_DELETE: delete_selection(); break;
    case KEY_PREVIOUS: select_previous(); break;
    default: break;
    }
}

void on_special_key(int key, int /*x*/, int /*y*/)
{
    switch (key) {
    case GLUT_KEY_F1: print_help(); break;
    case GLUT_KEY_LEFT: move_selection(-1, 0, 0); break;
    case GLUT_KEY_RIGHT: move_selection(1, 0, 0); break;
    case GLUT_KEY_UP: move_selection(0, -1, 0); break;
    case GLUT_KEY_DOWN: move_selection(0, 1, 0); break;
    case GLUT_KEY_PAGE_UP: move_selection(0, 0, 1); break;
    case GLUT_KEY_PAGE_DOWN: move_selection(0, 0, -1); break;
    case GLUT_KEY_INSERT: duplicate_selection(); break;
    default: break;
    }
}

}  // namespace facetor
