// The dashboard: speed, the lap running, the last lap, the record of the circuit and vehicle,
// and the lap count, as 2-D text on a dark translucent panel in the window's top-left corner.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvex {

// The panel's place and size, in window pixels from the top-left corner.
constexpr int DASHBOARD_MARGIN = 8;
constexpr int DASHBOARD_PADDING = 8;
constexpr int DASHBOARD_LINE_HEIGHT = 18;
constexpr int DASHBOARD_CHAR_WIDTH = 9;  // GLUT's 9 x 15 bitmap font
constexpr float DASHBOARD_PANEL_ALPHA = 0.6f;
// The last line while a new record is shown, drawn in the record's colour.
constexpr char NEW_RECORD[] = "Nouveau record !";

struct DashboardValues {
    double speed_kmh = 0.0;
    bool timed = false;    // the circuit has a start-and-finish line
    bool running = false;  // the line has been crossed: a lap is running
    int lap_number = 0;    // the lap running, from 1
    double lap_ms = 0.0;
    std::optional<double> last_ms;
    std::optional<long long> record_ms;
    int laps = 0;  // laps completed
    bool new_record = false;
};

// The lines and the panel's size are in dashboard_lines.cpp (no GL), the values and the
// drawing in dashboard.cpp.

// The panel's lines, Windows-1252 (GLUT's bitmap fonts draw Latin-1, which agrees on letters).
std::vector<std::string> format_dashboard_lines(const DashboardValues& values);

// What the dashboard shows now, from the vehicle, the laps and the time trial.
DashboardValues dashboard_values();

// The panel's size in pixels for these lines.
struct PanelSize {
    int width = 0, height = 0;
};
PanelSize dashboard_panel_size(const std::vector<std::string>& lines);

// Draws the panel over whatever is drawn, with an orthographic overlay; every GL state it
// changes is put back. Needs a current GL context.
void draw_dashboard();

}  // namespace korvex
