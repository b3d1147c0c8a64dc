// The edit window: its OpenGL state and what it draws each frame (the axes, every polygon in
// its colour or texture, and the red markers of the selection).
#pragma once

#include "facetor/object_model.h"

namespace facetor {

// Opaque red: the axes, the outline of the selected polygon and the selected point's sphere.
constexpr ColourEntry MARKER_COLOUR{1, 0, 0, 1};
constexpr float AXIS_HALF_LENGTH = 20.0f;
constexpr double MARKER_RADIUS = 0.4;
constexpr int MARKER_SLICES = 10;
constexpr int MARKER_STACKS = 10;

// Two white lights on the z axis, before and behind the scene, with lighting, the depth test
// and normalised normals on; the edit and colour windows share them.
void setup_front_and_back_lights();
// The fixed state, then the render flags as they stand. Called once, edit window current.
void setup_edit_gl();
// Polygon mode, culling, shade model and blending from the four render flags.
void apply_render_flags();

// glutDisplayFunc of the edit window: clear, draw_edit_scene, swap.
void display_edit_window();
// The frame's drawing between the clear and the swap: view transform, axes, object, markers.
void draw_edit_scene();

void draw_axes(const ColourEntry& colour);
void draw_object();
void draw_outline(const Polygon* polygon, const ColourEntry& colour);
void draw_point_marker(const Polygon* polygon, int index, const ColourEntry& colour);

// Diffuse material of both faces.
void set_diffuse(const ColourEntry& colour);
// A model point as the OpenGL vertex (x, z, y).
void send_point(const PolygonPoint& point);
// Whether draw_object shows the polygon with its texture rather than its colour.
bool drawn_textured(const Polygon& polygon);

}  // namespace facetor
