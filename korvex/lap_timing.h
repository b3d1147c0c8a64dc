// Laps, free of GL: the start-and-finish line is the section nearest to where the vehicle
// started. Crossing it forward starts the clock; each later forward crossing completes a lap
// when the vehicle has crossed the section half-way round the track (by section order) since.
// Crossing the line backwards counts for nothing and undoes the half-way mark.
#pragma once

#include "korvex/track_geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace korvex {

// One section as a line the vehicle crosses: from its left point a to its right point b,
// `forward` pointing along the track there.
struct LapLine {
    TrackPoint a, b;
    TrackPoint forward;
};

enum class Crossing { NONE, FORWARD, BACKWARD };

struct CrossingAt {
    Crossing kind = Crossing::NONE;
    double fraction = 0.0;  // where along the move the line is met, 0 to 1
};

// A move from `from` to `to` that passes between a and b. A point on the line counts as
// behind it, so a move that only touches the line from behind and leaves crosses nothing.
CrossingAt cross_line(const LapLine& line, TrackPoint from, TrackPoint to);

struct LapCourse {
    std::vector<LapLine> lines;  // one per distinct section; a closing record is left out
    int start = -1;              // the start-and-finish line; -1: nothing is timed
    int halfway = -1;
};

// Fewer than two distinct sections make no track to go round: nothing is timed.
LapCourse make_lap_course(const std::vector<CircuitSection>& sections, TrackPoint start_point);

struct LapState {
    double clock_ms = 0.0;  // physics time since driving started
    bool timing = false;    // the start line has been crossed forward
    bool past_halfway = false;
    double lap_start_ms = 0.0;
    int laps = 0;
    double best_ms = 0.0;  // meaningful once laps > 0
};

struct Lap {
    int number = 0;
    double time_ms = 0.0;
    double best_ms = 0.0;
};

// One physics step lasting `elapsed_ms` that moved the vehicle from `from` to `to`; the lap it
// completes, if any. Crossing times are taken where the move meets the line.
std::optional<Lap> lap_step(const LapCourse& course, LapState& state, TrackPoint from,
                            TrackPoint to, double elapsed_ms);

// "Tour 2 : 1 min 05,250 s (meilleur tour : 1 min 04,875 s)", Windows-1252, no line end.
std::string format_lap_line(const Lap& lap);

// "1 min 05,250 s": a time rounded to the millisecond, as the lap line shows it.
std::string format_lap_time(double ms);

}  // namespace korvex
