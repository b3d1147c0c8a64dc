// The dashboard's values now, and the overlay that draws its lines.
#include "korvex/dashboard.h"

#include "korvex/driven_circuit.h"
#include "korvex/time_trial.h"
#include "korvex/vehicle.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdio>

namespace korvex {

namespace {

// Copies the driving state into one DashboardValues, has it formatted into lines, and draws them
// over the picture in window pixels. The panel is sized from the same lines that are then written,
// so the two agree. Attributes and both matrices are saved before drawing and put back in reverse
// order.
constexpr GLfloat TEXT_COLOUR[3] = {1.0f, 1.0f, 1.0f};
constexpr GLfloat RECORD_COLOUR[3] = {1.0f, 0.85f, 0.2f};

}  // namespace

DashboardValues dashboard_values()
{
    const LapState& laps = driven_circuit.laps;
    DashboardValues v;
    // A stored speed of 400 shows as 100 km/h.
    v.speed_kmh = vehicle_state.speed / 4.0;
    v.timed = driven_circuit.course.start >= 0;
    v.running = v.timed && laps.timing;
    v.lap_number = laps.laps + 1;
    v.lap_ms = laps.clock_ms - laps.lap_start_ms;
    v.last_ms = time_trial.last_lap_ms;
    // With no record the optional stays empty, which the lines show as a dash.
    if (const LapRecord* record = current_record()) v.record_ms = record->time_ms;
    v.laps = laps.laps;
    // The banner's end is compared with the laps' running clock, not with wall time.
    v.new_record = laps.clock_ms < time_trial.record_banner_until_ms;
    return v;
}

void draw_dashboard()
{
    const std::vector<std::string> lines = format_dashboard_lines(dashboard_values());
    const PanelSize size = dashboard_panel_size(lines);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int height = viewport[3];

    // Whatever the render menu chose (outlines, no blending, culling), the panel is a filled,
    // translucent, unlit rectangle over the picture.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT |
                 GL_DEPTH_BUFFER_BIT | GL_TRANSFORM_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // glPushAttrib saves the matrix mode but not the matrices, so each stack is pushed by hand.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // y down from the top edge, as the panel is laid out.
    glOrtho(0.0, viewport[2], height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    const int x0 = DASHBOARD_MARGIN, y0 = DASHBOARD_MARGIN;
    glColor4f(0.0f, 0.0f, 0.0f, DASHBOARD_PANEL_ALPHA);
    glRecti(x0, y0, x0 + size.width, y0 + size.height);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The colour must come before glRasterPos2i, which latches the current colour for the
        // bitmaps that follow.
        glColor3fv(lines[i] == NEW_RECORD ? RECORD_COLOUR : TEXT_COLOUR);
        // The baseline sits 3 pixels above the bottom of its row: the first line is at y = 8 + 18
        // - 3 = 23.
        glRasterPos2i(x0 + DASHBOARD_PADDING,
                      y0 + static_cast<int>(i + 1) * DASHBOARD_LINE_HEIGHT - 3);
        glutBitmapString(GLUT_BITMAP_9_BY_15,
                         reinterpret_cast<const unsigned char*>(lines[i].c_str()));
    }

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Comes last, as it also restores the matrix mode that the pops above switch.
    glPopAttrib();
}

}  // namespace korvex
