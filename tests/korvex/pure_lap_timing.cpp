// The lap rules on made-up tracks and paths: line crossings, laps, short cuts, the lap line.
#include "korvex/lap_timing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace korvex;

namespace {

constexpr int SECTIONS = 8;

// A ring of SECTIONS radial sections around the origin, from radius 900 to 1100, laid
// counter-clockwise (by increasing angle) and closed by the first section again.
std::vector<CircuitSection> ring()
{
    std::vector<CircuitSection> sections;
    for (int i = 0; i <= SECTIONS; ++i) {
        const double a = 2 * std::numbers::pi * (i % SECTIONS) / SECTIONS;
        const auto at = [&](double r) {
            return CircuitPoint{static_cast<int>(std::lround(r * std::cos(a))), 50,
                                static_cast<int>(std::lround(r * std::sin(a)))};
        };
        sections.push_back({at(900), at(1100), 0});
    }
    return sections;
}

TrackPoint polar(double degrees, double radius = 1000)
{
    const double a = degrees * std::numbers::pi / 180;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// Points along the middle of the ring from one angle to another, every `step` degrees.
std::vector<TrackPoint> arc(double from, double to, double step = 1.0)
{
    std::vector<TrackPoint> path;
    const int n = static_cast<int>(std::lround(std::abs(to - from) / step));
    for (int i = 0; i <= n; ++i) path.push_back(polar(from + (to - from) * i / n));
    return path;
}

std::vector<TrackPoint> operator+(std::vector<TrackPoint> a, const std::vector<TrackPoint>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct LapRun {
    LapState state;
    std::vector<Lap> laps;
};

// Follows the path, each move lasting `ms_per_unit` per unit of length, as the physics clock
// counts a move at constant speed.
void drive_on(const LapCourse& course, LapRun& run, const std::vector<TrackPoint>& path,
              double ms_per_unit)
{
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double length = std::hypot(path[i].x - path[i - 1].x, path[i].z - path[i - 1].z);
        if (auto lap = lap_step(course, run.state, path[i - 1], path[i], length * ms_per_unit))
            run.laps.push_back(*lap);
    }
}

LapRun drive(const LapCourse& course, const std::vector<TrackPoint>& path, double ms_per_unit = 0.1)
{
    LapRun run;
    drive_on(course, run, path, ms_per_unit);
    return run;
}

TEST(LapCourse, StartIsTheSectionNearestTheStartAndHalfwayIsOppositeByOrder)
{
    const LapCourse course = make_lap_course(ring(), polar(92));  // nearest: the 90° section
    ASSERT_EQ(course.lines.size(), static_cast<std::size_t>(SECTIONS));  // closing record left out
    EXPECT_EQ(course.start, 2);
    EXPECT_EQ(course.halfway, 6);

    // An open track of five sections: half-way is two sections on.
    std::vector<CircuitSection> open = ring();
    open.resize(5);
    const LapCourse straight = make_lap_course(open, polar(0));
    EXPECT_EQ(straight.lines.size(), 5u);
    EXPECT_EQ(straight.start, 0);
    EXPECT_EQ(straight.halfway, 2);
}

TEST(LapCrossing, ForwardBackwardTouchAndBeyondTheEnds)
{
    const LapLine line{{900, 0}, {1100, 0}, {0, 1}};  // forward is +z
    struct Case {
        const char* what;
        TrackPoint from, to;
        Crossing kind;
        double fraction;
    };
    const Case cases[] = {
        {"forward", {1000, -10}, {1000, 30}, Crossing::FORWARD, 0.25},
        {"backward", {1000, 30}, {1000, -10}, Crossing::BACKWARD, 0.75},
        {"from the line forward", {1000, 0}, {1000, 5}, Crossing::FORWARD, 0.0},
        {"onto the line from behind", {1000, -5}, {1000, 0}, Crossing::NONE, 0.0},
        {"onto the line from ahead", {1000, 5}, {1000, 0}, Crossing::BACKWARD, 1.0},
        {"beyond the right point", {1150, -10}, {1150, 10}, Crossing::NONE, 0.0},
        {"beyond the left point", {850, -10}, {850, 10}, Crossing::NONE, 0.0},
        {"along the line", {950, 0}, {1050, 0}, Crossing::NONE, 0.0},
        {"standing still", {1000, 1}, {1000, 1}, Crossing::NONE, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CrossingAt at = cross_line(line, c.from, c.to);
        EXPECT_EQ(at.kind, c.kind);
        if (c.kind != Crossing::NONE) {
            EXPECT_NEAR(at.fraction, c.fraction, 1e-12);
        }
    }
    // A section of no length cannot be crossed.
    EXPECT_EQ(cross_line({{5, 5}, {5, 5}, {0, 1}}, {5, 0}, {5, 10}).kind, Crossing::NONE);
}

TEST(Laps, ForwardLapsAndTheBestOne)
{
    const LapCourse course = make_lap_course(ring(), polar(0));
    // Start on the line, two laps at 0.1 ms per unit, then a third twice as slow.
    const double circle = 2 * std::numbers::pi * 1000;
    LapRun run;
    drive_on(course, run, arc(0, 720), 0.1);
    drive_on(course, run, arc(720, 1085), 0.2);
    ASSERT_EQ(run.laps.size(), 3u);
    // The polygon through the path points is a little shorter than the circle.
    EXPECT_NEAR(run.laps[0].time_ms, circle * 0.1, 0.1);
    EXPECT_NEAR(run.laps[1].time_ms, run.laps[0].time_ms, 1e-6);
    EXPECT_NEAR(run.laps[2].time_ms, 2 * run.laps[0].time_ms, 1e-6);
    EXPECT_EQ(run.laps[2].number, 3);
    EXPECT_NEAR(run.laps[2].best_ms, std::min(run.laps[0].time_ms, run.laps[1].time_ms), 1e-9);
}

TEST(Laps, TimesDoNotDependOnTheStepLength)
{
    // One turn in 3.6 s, sampled in long and short steps that start and end away from the
    // line: the crossing is placed inside the step that meets the line.
    const LapCourse course = make_lap_course(ring(), polar(0));
    for (const double step : {0.37, 1.0, 7.3, 29.0}) {
        LapRun run;
        const auto path = arc(-20, 400, step);
        const double ms = 3600.0 * (420.0 / (path.size() - 1)) / 360.0;
        for (std::size_t i = 1; i < path.size(); ++i)
            if (auto lap = lap_step(course, run.state, path[i - 1], path[i], ms))
                run.laps.push_back(*lap);
        ASSERT_EQ(run.laps.size(), 1u) << step;
        EXPECT_NEAR(run.laps[0].time_ms, 3600.0, 0.5) << step;
    }
}

TEST(Laps, BackwardUTurnAndShortCutDoNotCount)
{
    const LapCourse course = make_lap_course(ring(), polar(0));
    struct Case {
        const char* what;
        std::vector<TrackPoint> path;
        bool timing;
        int laps;
    };
    const Case cases[] = {
        {"the wrong way round, twice", arc(10, -730), false, 0},
        {"a U-turn touching the line", arc(-30, 0) + arc(0, -30), false, 0},
        {"a U-turn just past the line, back and forward again",
         arc(-30, 2) + arc(2, -10) + arc(-10, 30), true, 0},
        {"over the line, then back over it to the start of a lap the wrong way",
         arc(-10, 200) + arc(200, -10) + arc(-10, 5), true, 0},
        // Out to a quarter of the track, then straight across the infield to behind the line.
        {"a short cut that never reaches half-way",
         arc(-10, 90) + std::vector<TrackPoint>{polar(-10)} + arc(-10, 10), true, 0},
        {"half-way, back over the line backwards, forward again",
         arc(-10, 190) + arc(190, 359) + arc(359, -10) + arc(-10, 10), true, 0},
        {"a full lap after a U-turn still counts once", arc(-30, 2) + arc(2, -10) + arc(-10, 370),
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LapRun run = drive(course, c.path);
        EXPECT_EQ(run.state.timing, c.timing);
        EXPECT_EQ(run.laps.size(), static_cast<std::size_t>(c.laps));
    }
}

TEST(Laps, ShortCutAfterHalfwayStillCompletesTheLap)
{
    // Past the half-way section, then straight across to the line: the rule asks only that.
    const LapCourse course = make_lap_course(ring(), polar(0));
    const std::vector<TrackPoint> across = {polar(-10)};
    const LapRun run = drive(course, arc(-10, 200) + across + arc(-10, 5));
    EXPECT_EQ(run.laps.size(), 1u);
}

TEST(Laps, ATrackOfOneSectionOrNoneTimesNothing)
{
    std::vector<CircuitSection> one = ring();
    one.resize(1);
    for (const auto& sections : {one, std::vector<CircuitSection>{}}) {
        const LapCourse course = make_lap_course(sections, polar(0));
        EXPECT_EQ(course.start, -1);
        // Round and round over where the line would be.
        const LapRun run = drive(course, arc(-10, 1090));
        EXPECT_TRUE(run.laps.empty());
        EXPECT_FALSE(run.state.timing);
        EXPECT_GT(run.state.clock_ms, 0.0);
    }
}

TEST(LapLine, MinutesSecondsMilliseconds)
{
    struct Case {
        double time, best;
        const char* expected;
    };
    const Case cases[] = {
        {65250, 64875, "Tour 2 : 1 min 05,250 s (meilleur tour : 1 min 04,875 s)"},
        {999.6, 999.6, "Tour 2 : 0 min 01,000 s (meilleur tour : 0 min 01,000 s)"},
        {0, 0, "Tour 2 : 0 min 00,000 s (meilleur tour : 0 min 00,000 s)"},
        {3723004, 59999.4, "Tour 2 : 62 min 03,004 s (meilleur tour : 0 min 59,999 s)"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_lap_line({2, c.time, c.best}), c.expected);
}

}  // namespace
