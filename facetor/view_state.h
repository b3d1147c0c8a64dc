// The editor's view, animation and render state, and the ids of its windows.
#pragma once

namespace facetor {

constexpr float START_VIEW_DISTANCE = 90.0f;
constexpr float MOTIF_STEP_DEGREES = 2.0f;

// Distance of the object from the eye along the viewing axis (the zoom).
extern float view_distance;
// Rotation about the vertical axis, set from the pointer's x, in degrees.
extern float view_angle_x;
// Rotation about the axis (1, 1, 0), set from the pointer's y, in degrees.
extern float view_angle_y;
// Spin of the palette swatch of the selected polygon, in degrees; never wrapped.
extern float motif_angle;

// Render flags; the first four are OpenGL state of the edit window (apply_render_flags).
extern bool wireframe;
extern bool cull_back_faces;
extern bool smooth_shading;
extern bool blending;
extern bool show_textures;
extern bool show_axes;

// GLUT window ids; 0 while a window does not exist.
extern int edit_window;
extern int palette_window;
extern int colour_window;

// Back to the start values of everything above (tests; the program never resets them).
void reset_view_state();

}  // namespace facetor
