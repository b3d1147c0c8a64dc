// The circuit editor's window contents: fixed GL state, the per-frame scene (track strips
// and placed objects) and the projection. The edges and placements are in track_edges.cpp (no
// GL), the rest in track_view.cpp.
#pragma once

#include "common/circuit_geometry.h"
#include "tracelay/track_model.h"

namespace tracelay {

constexpr int WINDOW_X = 20;
constexpr int WINDOW_Y = 20;
constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 480;
constexpr double NEAR_PLANE = 3.0;
constexpr double FAR_PLANE = 30000.0;

// How far the white border reaches beyond each point of a section, and how high the strips
// are lifted above the points.
constexpr double BORDER_REACH = 10.0;
constexpr int BORDER_LIFT = 4;
constexpr int ROAD_LIFT = 5;
constexpr float BORDER_OFFSET_FACTOR = 2.0f;
constexpr float BORDER_OFFSET_UNITS = 1.0f;

// Where the border strip passes a section: the kerb's geometry (common/circuit_geometry.h)
// reaching 10 units beyond each point along the line from the left point to the right one,
// at the left point's height plus 4.
struct BorderEdge {
    float left[3];
    float right[3];
};
BorderEdge border_edge(const CircuitSection& section);
// The road at a section: its points lifted by ROAD_LIFT.
SectionVertices road_edge(const CircuitSection& section);
// Where an object is drawn: at its stored position, with no drop.
ObjectPlacement placement_of(const PlacedObject& object);

// Clear colour, the two eye-fixed lights, lighting, depth test and the border's polygon
// offset. Needs a current context; the modelview must still be the identity.
void init_gl_state();

// The frame without the buffer swap: view transform, track, placed objects.
void render_scene();
void draw_scene();  // glutDisplayFunc: render_scene, then the swap
void draw_track();
void ease_tilt();                          // glutIdleFunc: one tilt step, then a redisplay
void reshape_view(int width, int height);  // glutReshapeFunc

}  // namespace tracelay
