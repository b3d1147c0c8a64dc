// The editor's view, animation and render state, and the ids of its windows.
#pragma once

namespace facetor {

constexpr float START_VIEW_DISTANCE = 90.0f;
constexpr float MOTIF_STEP_DEGREES = 2.0f;

// Everything the editor's windows share, at its start values. The program never resets it;
// a fresh start (tests) is `view_state = ViewState{}`.
struct ViewState {
    // Distance of the object from the eye along the viewing axis (the zoom).
    float view_distance = START_VIEW_DISTANCE;
    // Rotation about the vertical axis, set from the pointer's x, in degrees.
    float view_angle_x = 0.0f;
    // Rotation about the axis (1, 1, 0), set from the pointer's y, in degrees.
    float view_angle_y = 0.0f;
    // Spin of the palette swatch of the selected polygon, in degrees; never wrapped.
    float motif_angle = 0.0f;

    // Render flags; the first four are OpenGL state of the edit window (apply_render_flags).
    bool wireframe = false;
    bool cull_back_faces = false;
    bool smooth_shading = false;
    bool blending = true;
    bool show_textures = true;
    bool show_axes = true;

    // GLUT window ids; 0 while a window does not exist.
    int edit_window = 0;
    int palette_window = 0;
    int colour_window = 0;
};

extern ViewState view_state;  // defined in view_state.cpp

}  // namespace facetor
