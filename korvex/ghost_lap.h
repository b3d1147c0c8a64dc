// A lap's ghost, free of GL: the vehicle's place, heading and lean sampled on the physics clock
// every GHOST_STEP_MS of lap time, so that a recording is the same whatever the frame rate it
// was driven at, and replays the same at every frame rate; and the ghost file's text.
#pragma once

#include "korvex/lap_timing.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

constexpr double GHOST_STEP_MS = 20.0;
// Thirty minutes of lap: a longer lap leaves no ghost, so a lap left running costs no more.
constexpr std::size_t GHOST_MAX_POSES = 30 * 60 * 50 + 2;

struct GhostPose {
    double x = 0.0, z = 0.0;  // world point (not negated as in VehicleState)
    float heading = 0.0f;     // degrees, as VehicleState's
    float lean = 0.0f;
    bool operator==(const GhostPose&) const = default;
};

// poses[k] is the pose at lap time k * GHOST_STEP_MS; the last one is at time_ms, the finish.
struct GhostLap {
    double time_ms = 0.0;
    std::vector<GhostPose> poses;
};

// Where the ghost is `lap_ms` into its lap, between the two poses around that time; none
// before the start and after the finish.
std::optional<GhostPose> ghost_pose_at(const GhostLap& lap, double lap_ms);

// The lap being recorded. It runs whether or not anybody looks at ghosts, so that the lap in
// progress is whole when the player asks for the time trial.
struct GhostRecorder {
    bool recording = false;
    bool too_long = false;
    double lap_start_ms = 0.0;  // on the laps' physics clock
    GhostLap lap;
    bool has_last = false;  // the pose at the end of the previous step
    GhostPose last_pose;
    double last_clock_ms = 0.0;
};

// One physics step: the lap state before and after lap_step, whether that step completed a
// lap, and the pose at the end of the step. Poses between two steps are taken on the straight
// line between them, at the exact lap times. Returns the completed lap's recording.
std::optional<GhostLap> ghost_record_step(GhostRecorder& recorder, const LapState& before,
                                          const LapState& after, bool lap_completed,
                                          const GhostPose& pose);

struct GhostFile {
    std::string circuit_key;
    std::string vehicle;
    GhostLap lap;
};

// The exact text of a ghost file.
std::string format_ghost_file(const GhostFile& ghost);

// A ghost file's text; nothing when it is damaged in any way.
std::optional<GhostFile> decode_ghost_file(std::string_view text);

}  // namespace korvex
