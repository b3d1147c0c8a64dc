// The dashboard's lines and the panel that holds them, without GL.
#include "korvex/dashboard.h"

#include "korvex/lap_timing.h"

#include <algorithm>
#include <cstdio>

namespace korvex {

namespace {

// Turns the dashboard's values into text and measures the panel that holds it. The new-record line
// comes last and is optional, so the panel grows by one row while it shows.
std::string time_or_dash(const std::optional<double>& ms)
{
    return ms ? format_lap_time(*ms) : "-";
}

}  // namespace

std::vector<std::string> format_dashboard_lines(const DashboardValues& v)
{
    char speed[48];
    // A negative speed prints as 0, and %.0f rounds: 99.6 prints as 100.
    std::snprintf(speed, sizeof speed, "Vitesse : %.0f km/h", std::max(v.speed_kmh, 0.0));
    std::vector<std::string> lines{speed};
    // Three cases: a lap under way, a timed circuit whose line is not crossed yet, and a circuit
    // without a line.
    if (v.running)
        lines.push_back("Tour " + std::to_string(v.lap_number) + " : " + format_lap_time(v.lap_ms));
    else lines.push_back(v.timed ? "Tour : au d\351part" : "Tour : -");
    lines.push_back("Dernier tour : " + time_or_dash(v.last_ms));
    lines.push_back("Record : " + time_or_dash(v.record_ms ? std::optional<double>(
                                                                 static_cast<double>(*v.record_ms))
                                                           : std::nullopt));
    lines.push_back("Tours : " + std::to_string(v.laps));
    if (v.new_record) lines.push_back(NEW_RECORD);
    return lines;
}

PanelSize dashboard_panel_size(const std::vector<std::string>& lines)
{
    std::size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    // Bytes count as characters, as the text has one byte per letter. Five lines, the longest of
    // 20, give 20 * 9 + 16 = 196 by 5 * 18 + 8 = 98.
    return {static_cast<int>(longest) * DASHBOARD_CHAR_WIDTH + 2 * DASHBOARD_PADDING,
            static_cast<int>(lines.size()) * DASHBOARD_LINE_HEIGHT + DASHBOARD_PADDING};
}

}  // namespace korvex
