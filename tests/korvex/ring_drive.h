// A vehicle driven round a ring of radial sections on a known path, at a chosen frame time,
// through the real lap rules: what the ghost and time trial tests drive.
#pragma once

#include "common/circuit_file.h"
#include "korvex/ghost_lap.h"
#include "korvex/lap_timing.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace ring_drive {

using namespace korvex;

constexpr double RADIUS = 1000.0;

// 12 radial sections round the origin from radius 900 to 1100, by increasing angle, closed.
inline Circuit ring_circuit(int shift_x = 0)
{
    Circuit c;
    for (int i = 0; i <= 12; ++i) {
        const double a = 2 * std::numbers::pi * (i % 12) / 12;
        const auto at = [&](double r) {
            return CircuitPoint{shift_x + static_cast<int>(std::lround(r * std::cos(a))), 50,
                                static_cast<int>(std::lround(r * std::sin(a)))};
        };
        c.sections.push_back({at(900), at(1100), 0});
    }
    return c;
}

// The angle on the ring, in degrees, `t_ms` after the start: from 5 degrees behind the start
// line, round at an uneven pace (faster and slower within each lap) of about 6.5 s a lap
// when `pace` is 1; a larger pace is a faster drive.
inline double path_angle(double t_ms, double pace = 1.0)
{
    const double s = t_ms / 1000.0;
    return -5.0 + pace * (55.0 * s + 12.0 * std::sin(1.3 * s));
}

inline GhostPose path_pose(double t_ms, double pace = 1.0)
{
    const double a = path_angle(t_ms, pace) * std::numbers::pi / 180.0;
    return {RADIUS * std::cos(a), RADIUS * std::sin(a),
            static_cast<float>(path_angle(t_ms, pace) + 90.0),
            static_cast<float>(10.0 * std::sin(t_ms / 700.0))};
}

// When the path crosses the start line (angle 0), found by halving.
inline double start_crossing_ms(double pace = 1.0)
{
    double lo = 0.0, hi = 5000.0;
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2;
        (path_angle(mid, pace) < 0.0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// Steps of `frame_ms` along the path through lap_step; `on_step` sees each one.
struct RingDrive {
    LapCourse course;
    LapState laps;
    double t_ms = 0.0;
    double frame_ms;
    double pace;
    TrackPoint last;

    explicit RingDrive(double frame, double drive_pace = 1.0) : frame_ms(frame), pace(drive_pace)
    {
        std::vector<CircuitSection> sections = ring_circuit().sections;
        course = make_lap_course(sections, {RADIUS, 0.0});
        const GhostPose p = path_pose(0.0, pace);
        last = {p.x, p.z};
    }

    // One frame: the lap it completed, if any; `before` gets the lap state before it.
    template <typename OnStep>
    std::optional<Lap> step(const OnStep& on_step)
    {
        t_ms += frame_ms;
        const GhostPose pose = path_pose(t_ms, pace);
        const LapState before = laps;
        const TrackPoint now{pose.x, pose.z};
        std::optional<Lap> lap = lap_step(course, laps, last, now, frame_ms);
        last = now;
        on_step(before, laps, lap, pose);
        return lap;
    }
};

}  // namespace ring_drive
