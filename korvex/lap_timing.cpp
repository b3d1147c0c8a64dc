// Line crossings, the lap rules and the lap line.
#include "korvex/lap_timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace korvex {

namespace {

// Detects when a movement crosses a section's line and turns those crossings into timed laps.
// make_lap_course builds one line per section and picks the start and half-way lines; lap_step
// then runs for each physics step, in order, and updates the caller's LapState. A lap counts only
// if the half-way line was crossed forward since the last crossing of the start line. Crossing
// times are interpolated within the step, so they are finer than the step itself.
double cross(TrackPoint u, TrackPoint v) { return u.x * v.z - u.z * v.x; }
TrackPoint minus(TrackPoint a, TrackPoint b) { return {a.x - b.x, a.z - b.z}; }

bool same_ground_points(const CircuitSection& a, const CircuitSection& b)
{
    return a.left.x == b.left.x && a.left.z == b.left.z && a.right.x == b.right.x &&
           a.right.z == b.right.z;
}

// Along the track at section i: toward the next section's middle, or from the previous
// one's at the end of an open track.
TrackPoint forward_at(const std::vector<CircuitSection>& sections, std::size_t i)
{
    const TrackPoint here = section_middle(sections[i]);
    // Sections whose middles coincide give no direction, so the search goes on to the first one
    // that differs.
    for (std::size_t j = i + 1; j < sections.size(); ++j) {
        const TrackPoint d = minus(section_middle(sections[j]), here);
        if (d.x != 0.0 || d.z != 0.0) return d;
    }
    for (std::size_t j = i; j-- > 0;) {
        const TrackPoint d = minus(here, section_middle(sections[j]));
        if (d.x != 0.0 || d.z != 0.0) return d;
    }
    // With every middle at one point the direction is zero, and cross_line then reports no
    // crossing for this line.
    return {};
}

}  // namespace

CrossingAt cross_line(const LapLine& line, TrackPoint from, TrackPoint to)
{
    const TrackPoint ab = minus(line.b, line.a);
    const double orient = cross(ab, line.forward);
    // A line along the track, or of no length, cannot be crossed forward or back.
    if (orient == 0.0) return {};
    // The sign makes f0 and f1 positive ahead of the line whichever way round its two ends lie.
    const double sign = orient > 0.0 ? 1.0 : -1.0;
    const double f0 = cross(ab, minus(from, line.a)) * sign;
    const double f1 = cross(ab, minus(to, line.a)) * sign;
    // A point exactly on the line counts as behind, so a step that ends there and the next one
    // that leaves it forward make one crossing, not two.
    const bool ahead0 = f0 > 0.0, ahead1 = f1 > 0.0;
    if (ahead0 == ahead1) return {};
    // The two values lie on different sides, so the divisor is not zero. With f0 = -2 and f1 = 6
    // the crossing is at t = 0.25.
    const double t = f0 / (f0 - f1);
    const TrackPoint at{from.x + t * (to.x - from.x), from.z + t * (to.z - from.z)};
    const double length2 = ab.x * ab.x + ab.z * ab.z;
    const double u = ((at.x - line.a.x) * ab.x + (at.z - line.a.z) * ab.z) / length2;
    if (u < 0.0 || u > 1.0) return {};  // past the end of the section: off the track
    return {ahead1 ? Crossing::FORWARD : Crossing::BACKWARD, t};
}

LapCourse make_lap_course(const std::vector<CircuitSection>& sections, TrackPoint start_point)
{
    LapCourse course;
    std::size_t count = sections.size();
    // A closed track may repeat its first section at the end; counting it would put two lines in
    // the same place.
    if (count >= 2 && same_ground_points(sections.front(), sections.back())) --count;
    if (count < 2) return course;
    for (std::size_t i = 0; i < count; ++i) {
        const CircuitSection& s = sections[i];
        // forward_at gets the full list, so on a closed track the last counted section still
        // points toward the repeated first one.
        course.lines.push_back(
            {ground_point(s.left), ground_point(s.right), forward_at(sections, i)});
    }
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < count; ++i) {
        const double d = distance_to_section(sections[i], start_point);
        if (d < nearest) {
            nearest = d;
            course.start = static_cast<int>(i);
        }
    }
    course.halfway = static_cast<int>((static_cast<std::size_t>(course.start) + count / 2) % count);
    return course;
}

std::optional<Lap> lap_step(const LapCourse& course, LapState& state, TrackPoint from,
                            TrackPoint to, double elapsed_ms)
{
    const double before = state.clock_ms;
    // The clock advances even without a usable course, so it keeps in step with the time driven.
    state.clock_ms += elapsed_ms;
    if (course.start < 0) return std::nullopt;
    const CrossingAt start = cross_line(course.lines[course.start], from, to);
    const CrossingAt half = cross_line(course.lines[course.halfway], from, to);

    // A long step can meet both lines: the half-way line first when it comes first.
    if (half.kind == Crossing::FORWARD && state.timing &&
        (start.kind == Crossing::NONE || half.fraction <= start.fraction))
        state.past_halfway = true;

    std::optional<Lap> lap;
    // With the clock at 1000 before a 20 ms step and a fraction of 0.25, the crossing is at 1005.
    // The value is used only when the start line was crossed.
    const double at = before + start.fraction * elapsed_ms;
    // Backing over the line cancels the half-way mark but not the timing, so reversing and
    // crossing again cannot complete a lap.
    if (start.kind == Crossing::BACKWARD) {
        state.past_halfway = false;
    } else if (start.kind == Crossing::FORWARD) {
        if (!state.timing) {
            state.timing = true;
            state.lap_start_ms = at;
        } else if (state.past_halfway) {
            const double time = at - state.lap_start_ms;
            ++state.laps;
            // The first lap sets the best outright, so the initial best_ms is never compared as if
            // it were a time.
            state.best_ms = state.laps == 1 ? time : std::min(state.best_ms, time);
            state.lap_start_ms = at;
            lap = Lap{state.laps, time, state.best_ms};
        }
        state.past_halfway = false;
    }
    // Half-way met after the start line in the same step belongs to the new lap, so this has to
    // follow the reset above.
    if (half.kind == Crossing::FORWARD && state.timing && start.kind != Crossing::NONE &&
        half.fraction > start.fraction)
        state.past_halfway = true;
    return lap;
}

std::string format_lap_time(double ms)
{
    // Rounding the total before splitting it carries over correctly: 59999.6 becomes 60000 and
    // reads "1 min 00,000 s". Negative times show as zero.
    const long long total = std::llround(std::max(ms, 0.0));
    char text[64];
    std::snprintf(text, sizeof text, "%lld min %02lld,%03lld s", total / 60000, total / 1000 % 60,
                  total % 1000);
    return text;
}

std::string format_lap_line(const Lap& lap)
{
    return "Tour " + std::to_string(lap.number) + " : " + format_lap_time(lap.time_ms) +
           " (meilleur tour : " + format_lap_time(lap.best_ms) + ")";
}

}  // namespace korvex
