// The dashboard's lines for the moments of a drive, and the panel's size around them.
#include "korvex/dashboard.h"

#include <gtest/gtest.h>

using namespace korvex;

namespace {

using Lines = std::vector<std::string>;

// Each case fills the values by hand and compares the whole list, so a missing, extra or reordered
// line fails as well as a wrong text.
TEST(Dashboard, LinesForEveryMomentOfADrive)
{
    struct Case {
        const char* what;
        DashboardValues values;
        Lines lines;
    };
    DashboardValues start;
    // Timed but not running gives the waiting text; the lap times left at their defaults show as a
    // dash.
    start.timed = true;
    DashboardValues racing;
    racing.speed_kmh = 150.6;
    racing.timed = racing.running = true;
    racing.lap_number = 3;
    // 65250.4 ms is one minute and 5250.4 ms, shown as 1 min 05,250 s with the fraction of a
    // millisecond dropped.
    racing.lap_ms = 65250.4;
    racing.last_ms = 64875.0;
    racing.record_ms = 63000;
    racing.laps = 2;
    // Copied from racing, so the sixth line can come only from the flag.
    DashboardValues record = racing;
    record.new_record = true;
    DashboardValues braking;  // a brake below 0 lasts until the next step
    // Must show as 0, without a minus sign; timed keeps its default, which gives the lap line its
    // dash.
    braking.speed_kmh = -0.5;
    const Case cases[] = {
        {"before the line",
         start,
         {"Vitesse : 0 km/h", "Tour : au d\351part", "Dernier tour : -", "Record : -",
          "Tours : 0"}},
        {"racing",
         racing,
         {"Vitesse : 151 km/h", "Tour 3 : 1 min 05,250 s", "Dernier tour : 1 min 04,875 s",
          "Record : 1 min 03,000 s", "Tours : 2"}},
        {"a new record",
         record,
         {"Vitesse : 151 km/h", "Tour 3 : 1 min 05,250 s", "Dernier tour : 1 min 04,875 s",
          "Record : 1 min 03,000 s", "Tours : 2", "Nouveau record !"}},
        {"a circuit without laps",
         braking,
         {"Vitesse : 0 km/h", "Tour : -", "Dernier tour : -", "Record : -", "Tours : 0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(format_dashboard_lines(c.values), c.lines) << c.what;
}

TEST(Dashboard, ThePanelFitsItsLongestLine)
{
    const PanelSize size = dashboard_panel_size({"abc", "Dernier tour : 1 min 04,875 s", ""});
    EXPECT_EQ(size.width, 29 * DASHBOARD_CHAR_WIDTH + 2 * DASHBOARD_PADDING);
    // The empty third string still takes a line's height, and the padding counts once here but
    // twice in the width.
    EXPECT_EQ(size.height, 3 * DASHBOARD_LINE_HEIGHT + DASHBOARD_PADDING);
    // It fits the smallest window the program opens with room to spare.
    EXPECT_LT(DASHBOARD_MARGIN + size.width, 640 / 2);
}

}  // namespace
