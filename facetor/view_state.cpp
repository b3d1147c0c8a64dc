#include "facetor/view_state.h"

namespace facetor {

float view_distance = START_VIEW_DISTANCE;
float view_angle_x = 0.0f;
float view_angle_y = 0.0f;
float motif_angle = 0.0f;

bool wireframe = false;
bool cull_back_faces = false;
bool smooth_shading = false;
bool blending = true;
bool show_textures = true;
bool show_axes = true;

int edit_window = 0;
int palette_window = 0;
int colour_window = 0;

void reset_view_state()
{
    view_distance = START_VIEW_DISTANCE;
    view_angle_x = 0.0f;
    view_angle_y = 0.0f;
    motif_angle = 0.0f;
    wireframe = false;
    cull_back_faces = false;
    smooth_shading = false;
    blending = true;
    show_textures = true;
    show_axes = true;
    edit_window = 0;
    palette_window = 0;
    colour_window = 0;
}

}  // namespace facetor
