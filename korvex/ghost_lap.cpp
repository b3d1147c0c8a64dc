// Recording a lap's poses on the physics clock, replaying them, and the ghost file's text.
#include "korvex/ghost_lap.h"

#include "korvex/lap_records.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace korvex {

namespace {

// Turns the poses of successive physics steps into a lap sampled at a fixed interval, finds the
// pose at a given lap time, and writes and reads a lap as text. ghost_record_step has to run once
// per step in clock order, because GhostRecorder carries the previous pose that the next step
// interpolates from. format_ghost_file and decode_ghost_file share the labels, their order and the
// sampling step, so a change to one needs the same change to the other.
constexpr char FIRST_LINE[] = "Fant\364me de korvex";
// Beyond any place, heading or time a drive gives: such numbers mean a damaged file.
constexpr double LARGEST_VALUE = 1e9;

// Each value is blended as a plain number, f = 0 giving a and f = 1 giving b. The heading is not
// wrapped: from 350 to 10 it would sweep back through 180, so headings must run on continuously
// past a full turn.
GhostPose mix(const GhostPose& a, const GhostPose& b, double f)
{
    return {a.x + (b.x - a.x) * f, a.z + (b.z - a.z) * f,
            static_cast<float>(a.heading + (b.heading - a.heading) * f),
            static_cast<float>(a.lean + (b.lean - a.lean) * f)};
}

// Adds the poses due at lap times up to `end_ms` of the clock.
template <typename PoseAt>
void add_poses(GhostRecorder& r, double end_ms, const PoseAt& pose_at)
{
    while (!r.too_long) {
        // The time comes from the number of poses rather than a running sum, so rounding does not
        // build up. With a lap start of 1003 and end_ms of 1050 an empty lap gets poses at 1003,
        // 1023 and 1043; the one at 1063 waits for a later step.
        const double t = r.lap_start_ms + static_cast<double>(r.lap.poses.size()) * GHOST_STEP_MS;
        if (t > end_ms) return;
        // Giving up empties the lap, and too_long keeps this loop from refilling it until the next
        // lap start clears the flag.
        if (r.lap.poses.size() + 1 >= GHOST_MAX_POSES) {
            r.too_long = true;
            r.lap.poses.clear();
            return;
        }
        r.lap.poses.push_back(pose_at(t));
    }
}

// Lines of text one by one, without their line ends.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    std::optional<std::string_view> next()
    {
        if (at_ >= text_.size()) return std::nullopt;
        // find gives npos, the largest size_t, when no line end is left; min turns that into the
        // end of the text.
        const std::size_t end = std::min(text_.find('\n', at_), text_.size());
        const std::string_view line = text_.substr(at_, end - at_);
        // This can step one past the size after an unterminated last line, hence the >= tests. A
        // final line end does not produce an extra empty line.
        at_ = end + 1;
        return line;
    }
    bool done() const { return at_ >= text_.size(); }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

bool read_number(std::string_view word, double& out)
{
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The whole word must be consumed, so "12x" fails, and isfinite is needed because from_chars
    // also accepts "inf" and "nan".
    return error == std::errc{} && end == word.data() + word.size() && std::isfinite(out) &&
           std::fabs(out) <= LARGEST_VALUE;
}

// "Label : value" with exactly this label; the value.
std::optional<std::string_view> labelled(std::optional<std::string_view> line,
                                         std::string_view label)
{
    if (!line || line->size() < label.size() + 3 || line->substr(0, label.size()) != label ||
        line->substr(label.size(), 3) != " : ")
        return std::nullopt;
    return line->substr(label.size() + 3);
}

std::optional<GhostPose> read_pose(std::string_view line)
{
    double v[4];
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        // The fourth number takes the rest of the line, so a fifth value leaves a space inside
        // that word and read_number refuses it.
        const std::size_t end = i < 3 ? line.find(' ', at) : line.size();
        if (end == std::string_view::npos) return std::nullopt;
        if (!read_number(line.substr(at, end - at), v[i])) return std::nullopt;
        at = end + 1;
    }
    return GhostPose{v[0], v[1], static_cast<float>(v[2]), static_cast<float>(v[3])};
}

}  // namespace

std::optional<GhostPose> ghost_pose_at(const GhostLap& lap, double lap_ms)
{
    // Written as a negated comparison so that a NaN time is refused as well.
    if (lap.poses.empty() || !(lap_ms >= 0.0) || lap_ms > lap.time_ms) return std::nullopt;
    const std::size_t k = static_cast<std::size_t>(lap_ms / GHOST_STEP_MS);
    if (k + 1 >= lap.poses.size()) return lap.poses.back();
    const double t0 = static_cast<double>(k) * GHOST_STEP_MS;
    // The last interval may be shorter than a step. For a lap of 50 ms with poses at 0, 20, 40 and
    // 50, time 45 gives k = 2, t0 = 40, t1 = 50 and a blend of 0.5.
    const double t1 = std::min(t0 + GHOST_STEP_MS, lap.time_ms);
    // Avoids dividing by zero when the requested time and the finish fall together on a step
    // boundary.
    if (t1 <= t0) return lap.poses[k + 1];
    return mix(lap.poses[k], lap.poses[k + 1], std::clamp((lap_ms - t0) / (t1 - t0), 0.0, 1.0));
}

std::optional<GhostLap> ghost_record_step(GhostRecorder& r, const LapState& before,
                                          const LapState& after, bool lap_completed,
                                          const GhostPose& pose)
{
    const double c0 = before.clock_ms, c1 = after.clock_ms;
    // The first step has no earlier pose, so it is treated as standing still at its end pose.
    const GhostPose from = r.has_last ? r.last_pose : pose;
    const auto pose_at = [&](double t) {
        return c1 > c0 ? mix(from, pose, std::clamp((t - c0) / (c1 - c0), 0.0, 1.0)) : pose;
    };

    std::optional<GhostLap> done;
    // The finished lap is closed before a new one is opened: one crossing is both the finish and
    // the next start, and r.lap_start_ms must still hold the old start here.
    if (r.recording && lap_completed) {
        const double finish = after.lap_start_ms;
        add_poses(r, finish, pose_at);
        if (!r.too_long) {
            r.lap.time_ms = finish - r.lap_start_ms;
            // The finish has a pose of its own unless a sample fell on it exactly.
            const bool sampled_at_finish =
                !r.lap.poses.empty() &&
                r.lap_start_ms + static_cast<double>(r.lap.poses.size() - 1) * GHOST_STEP_MS >=
                    finish;
            if (!sampled_at_finish) r.lap.poses.push_back(pose_at(finish));
            done = std::move(r.lap);
        }
        r.recording = false;
    }
    // A changed start time reveals a new lap even when timing was already on. Crossing the start
    // line without completing a lap leaves it unchanged, so that recording carries on.
    const bool lap_started =
        after.timing && (!before.timing || after.lap_start_ms != before.lap_start_ms);
    if (lap_started) {
        r.recording = true;
        r.too_long = false;
        r.lap_start_ms = after.lap_start_ms;
        r.lap = GhostLap{};
    }
    // For a lap begun within this step, this takes the pose at the crossing itself, lap time 0,
    // and any others due before the step ends.
    if (r.recording) add_poses(r, c1, pose_at);
    r.has_last = true;
    r.last_pose = pose;
    r.last_clock_ms = c1;
    return done;
}

std::string format_ghost_file(const GhostFile& ghost)
{
    std::string out = std::string(FIRST_LINE) + "\nCircuit : " + ghost.circuit_key +
                      "\nV\351hicule : " + ghost.vehicle + "\n";
    char line[160];
    std::snprintf(line, sizeof line, "Temps : %.3f\nPas : %g\nPoses : %zu\n", ghost.lap.time_ms,
                  GHOST_STEP_MS, ghost.lap.poses.size());
    out += line;
    for (const GhostPose& p : ghost.lap.poses) {
        std::snprintf(line, sizeof line, "%.3f %.3f %.3f %.3f\n", p.x, p.z,
                      static_cast<double>(p.heading), static_cast<double>(p.lean));
        out += line;
    }
    return out;
}

std::optional<GhostFile> decode_ghost_file(std::string_view text)
{
    Lines lines(text);
    if (lines.next() != std::optional<std::string_view>(FIRST_LINE)) return std::nullopt;
    GhostFile g;
    // A text that ends early gives empty optionals that labelled passes on, so a single test after
    // the five reads covers missing and wrong lines alike.
    const auto key = labelled(lines.next(), "Circuit");
    const auto vehicle = labelled(lines.next(), "V\351hicule");
    const auto time = labelled(lines.next(), "Temps");
    const auto step = labelled(lines.next(), "Pas");
    const auto count = labelled(lines.next(), "Poses");
    if (!key || !vehicle || !time || !step || !count || !is_circuit_key(*key)) return std::nullopt;
    if (*vehicle != RECORD_FORMULA1 && *vehicle != RECORD_MOTORBIKE) return std::nullopt;
    double step_ms = 0.0, poses = 0.0;
    if (!read_number(*time, g.lap.time_ms) || !(g.lap.time_ms > 0.0)) return std::nullopt;
    // A pose's index stands for its time, so a file sampled at another step would replay at the
    // wrong speed.
    if (!read_number(*step, step_ms) || step_ms != GHOST_STEP_MS) return std::nullopt;
    // The count is bounded before it sizes the reservation below, and floor refuses fractions such
    // as 2.5.
    if (!read_number(*count, poses) || poses < 1 || poses >= GHOST_MAX_POSES ||
        poses != std::floor(poses))
        return std::nullopt;
    g.circuit_key = *key;
    g.vehicle = *vehicle;
    const std::size_t n = static_cast<std::size_t>(poses);
    g.lap.poses.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::optional<std::string_view> line = lines.next();
        if (!line) return std::nullopt;
        const std::optional<GhostPose> pose = read_pose(*line);
        if (!pose) return std::nullopt;
        g.lap.poses.push_back(*pose);
    }
    if (!lines.done()) return std::nullopt;
    return g;
}

}  // namespace korvex
