// The ghost's recording on the physics clock, whatever the frame rate, its replay at the lap's
// running time, and the ghost file's text.
#include "korvex/ghost_lap.h"
#include "tests/korvex/ring_drive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace korvex;
using namespace ring_drive;

namespace {

// The first lap round the ring, recorded at one frame time.
GhostLap record_first_lap(double frame_ms)
{
    // Both limits below end the loop: a finished lap, or 60 seconds of drive time, so a recorder
    // that never finishes a lap fails the expectation rather than hanging the test.
    RingDrive drive(frame_ms);
    GhostRecorder recorder;
    std::optional<GhostLap> done;
    while (!done && drive.t_ms < 60000.0)
        drive.step([&](const LapState& before, const LapState& after, const std::optional<Lap>& lap,
                       const GhostPose& pose) {
            done = ghost_record_step(recorder, before, after, lap.has_value(), pose);
        });
    EXPECT_TRUE(done) << "no lap at " << frame_ms << " ms a frame";
    // EXPECT_TRUE does not stop the test, so a failed drive still returns here, with an empty lap.
    // The caller has to check that there are poses before it uses them.
    return done.value_or(GhostLap{});
}

// Distance on the ground plane only; heading and lean are compared on their own, each with its own
// tolerance.
double distance(const GhostPose& a, const GhostPose& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(GhostLap, SamePlacesAtTheSameLapTimesAtEveryFrameRate)
{
    // Lap time 0 is this moment of the drive, so the path's true pose at lap time t is
    // path_pose(start + t).
    const double start = start_crossing_ms();
    const double frames[] = {1.0, 16.0, 33.0};
    for (const double recorded_at : frames) {
        const GhostLap ghost = record_first_lap(recorded_at);
        ASSERT_FALSE(ghost.poses.empty());
        // The lap as the path itself lasts it, to within what a frame's straight move misses.
        double finish_lo = start + 1000.0, finish_hi = start + 20000.0;
        // Bisection for the moment the path completes 360 degrees. It relies on the angle passing
        // 360 once between the two ends. A hundred halvings of a 19000 ms window go down to the
        // precision of a double, so the expected lap time comes from the path alone and owes
        // nothing to the recorder.
        for (int i = 0; i < 100; ++i) {
            const double mid = (finish_lo + finish_hi) / 2;
            (path_angle(mid) < 360.0 ? finish_lo : finish_hi) = mid;
        }
        EXPECT_NEAR(ghost.time_ms, finish_lo - start, 0.5) << recorded_at;

        for (const double replayed_at : frames) {
            SCOPED_TRACE(testing::Message()
                         << "recorded at " << recorded_at << " ms, replayed at " << replayed_at);
            double worst = 0.0, worst_heading = 0.0;
            // Recording and replay rates are crossed, nine pairs in all, so most replay times fall
            // between recorded poses and the interpolation is tested along with the recording.
            for (double lap_ms = 0.0; lap_ms <= ghost.time_ms; lap_ms += replayed_at) {
                const std::optional<GhostPose> p = ghost_pose_at(ghost, lap_ms);
                ASSERT_TRUE(p) << lap_ms;
                const GhostPose truth = path_pose(start + lap_ms);
                worst = std::max(worst, distance(*p, truth));
                // A plain difference, with no wrap at 360: the ghost's heading has to be counted
                // on the same turn as the path's.
                worst_heading =
                    std::max(worst_heading, std::fabs(double{p->heading} - truth.heading));
                EXPECT_NEAR(p->lean, truth.lean, 0.05) << lap_ms;
            }
            // The ghost is where the vehicle was: within half a unit (a car is 40 long).
            EXPECT_LT(worst, 0.5);
            EXPECT_LT(worst_heading, 0.05);
        }
    }
    // And the three recordings agree with each other at common lap times.
    const GhostLap a = record_first_lap(1.0), b = record_first_lap(16.0),
                   c = record_first_lap(33.0);
    // The step is 16 * 33 = 528 ms, a whole number of frames at 1, 16 and 33 ms alike. Stopping
    // before the shortest of the three laps keeps each time inside all of them, which matters
    // because the poses below are dereferenced unchecked.
    for (double lap_ms = 0.0; lap_ms < std::min({a.time_ms, b.time_ms, c.time_ms});
         lap_ms += 16.0 * 33.0) {
        EXPECT_LT(distance(*ghost_pose_at(a, lap_ms), *ghost_pose_at(b, lap_ms)), 0.5) << lap_ms;
        EXPECT_LT(distance(*ghost_pose_at(a, lap_ms), *ghost_pose_at(c, lap_ms)), 0.5) << lap_ms;
    }
}

TEST(GhostLap, ReplayBeforeTheStartAndAfterTheFinishShowsNothing)
{
    GhostLap lap;
    lap.time_ms = 50.0;  // poses at 0, 20, 40 and the finish at 50
    // Each pose is x, z, heading, lean. The first three are 20 ms apart, and the last belongs to
    // the finish, wherever that falls.
    lap.poses = {{0, 0, 0, 0}, {20, 0, 10, 2}, {40, 0, 20, 4}, {45, 10, 30, 6}};
    struct Case {
        double lap_ms;
        std::optional<GhostPose> expected;
    };
    // Both ends of the lap are included. At 45 ms the replay is (45 - 40) / (50 - 40) = 0.5 of the
    // way through the last stretch, so x = 40 + 0.5 * 5 = 42.5; taking that stretch as 20 ms would
    // give 41.25.
    const Case cases[] = {
        {-0.001, std::nullopt},
        {0.0, GhostPose{0, 0, 0, 0}},
        {10.0, GhostPose{10, 0, 5, 1}},
        {40.0, GhostPose{40, 0, 20, 4}},
        {45.0, GhostPose{42.5, 5, 25, 5}},  // the last stretch lasts 10 ms, not 20
        {50.0, GhostPose{45, 10, 30, 6}},
        {50.001, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lap_ms);
        const std::optional<GhostPose> p = ghost_pose_at(lap, c.lap_ms);
        // The two must agree on whether there is a pose before either is dereferenced.
        ASSERT_EQ(p.has_value(), c.expected.has_value());
        if (!p) continue;
        EXPECT_NEAR(p->x, c.expected->x, 1e-9);
        EXPECT_NEAR(p->z, c.expected->z, 1e-9);
        EXPECT_NEAR(p->heading, c.expected->heading, 1e-5);
        EXPECT_NEAR(p->lean, c.expected->lean, 1e-5);
    }
    EXPECT_FALSE(ghost_pose_at(GhostLap{}, 0.0));
    // NaN compares false with everything, so a check that only rejects times below 0 or above the
    // finish would let it through.
    EXPECT_FALSE(ghost_pose_at(lap, std::nan(""))) << "no time is no place";
}

TEST(GhostLap, EveryLapIsRecordedFromItsOwnStartAndALapTooLongLeavesNone)
{
    // Two laps one after the other: the second starts where the first finished.
    RingDrive drive(16.0);
    // One recorder serves both laps: the step that finishes the first must also open the second.
    GhostRecorder recorder;
    std::vector<GhostLap> laps;
    std::vector<Lap> timed;
    while (laps.size() < 2 && drive.t_ms < 60000.0) {
        const std::optional<Lap> lap =
            drive.step([&](const LapState& before, const LapState& after,
                           const std::optional<Lap>& l, const GhostPose& pose) {
                if (auto done = ghost_record_step(recorder, before, after, l.has_value(), pose))
                    laps.push_back(std::move(*done));
            });
        // The lap times are gathered apart from the ghosts, then paired with them by index.
        if (lap) timed.push_back(*lap);
    }
    ASSERT_EQ(laps.size(), 2u);
    ASSERT_EQ(timed.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(laps[i].time_ms, timed[i].time_ms) << "the ghost lasts as the lap";
        // Both start and finish on the line, at angle 0.
        EXPECT_NEAR(laps[i].poses.front().z, 0.0, 0.5);
        EXPECT_NEAR(laps[i].poses.back().z, 0.0, 0.5);
        // On a ring round the origin z is also 0 at the opposite side, so the sign of x tells the
        // line from the half-way point.
        EXPECT_GT(laps[i].poses.front().x, 0.0);
    }
    // The crossing pose is shared: it closes one lap and opens the next, with no gap between them.
    EXPECT_NEAR(distance(laps[0].poses.back(), laps[1].poses.front()), 0.0, 1e-9);

    // A lap that never ends is dropped once it would pass the bound.
    GhostRecorder slow;
    LapState before, after;
    after.timing = true;
    after.lap_start_ms = 0.0;
    // The timing flag goes from off to on between the two states, which opens a lap without any
    // driving.
    ghost_record_step(slow, before, after, false, {});
    // 1860 steps of 1000 ms make a lap of 31 minutes, which has to be past the bound.
    for (int i = 0; i < 31 * 60; ++i) {
        before = after;
        after.clock_ms += 1000.0;
        ghost_record_step(slow, before, after, false, {});
    }
    EXPECT_TRUE(slow.too_long);
    EXPECT_TRUE(slow.lap.poses.empty()) << "its poses are let go";
    before = after;
    after.clock_ms += 1000.0;
    // The new lap starts at the very end of this step, as when the line is crossed. Although a lap
    // is reported as finished, no ghost comes out, since its poses are gone; the single pose left
    // afterwards is the opening one of the next lap.
    after.lap_start_ms = after.clock_ms;
    EXPECT_FALSE(ghost_record_step(slow, before, after, true, {}));
    EXPECT_FALSE(slow.too_long) << "the next lap is recorded again";
    EXPECT_EQ(slow.lap.poses.size(), 1u);
}

GhostFile sample_ghost()
{
    GhostFile g;
    g.circuit_key = "0123456789abcdef";
    g.vehicle = "formula1";
    g.lap.time_ms = 45.5;
    // No value has more than three decimals, the precision of the file, and all are exact in
    // binary, so the round trip can be compared with plain equality.
    g.lap.poses = {{3300.25, 1200.5, 180, 0}, {3310, 1200.5, 181.5, -2.25}, {3320, 1201, 183, 0}};
    return g;
}

TEST(GhostFile, WrittenAndReadBack)
{
    const GhostFile g = sample_ghost();
    const std::string text = format_ghost_file(g);
    // \364 and \351 are the single Latin-1 bytes of the accented letters; in UTF-8 each would take
    // two bytes and the text would differ.
    EXPECT_EQ(text, "Fant\364me de korvex\nCircuit : 0123456789abcdef\nV\351hicule : formula1\n"
                    "Temps : 45.500\nPas : 20\nPoses : 3\n"
                    "3300.250 1200.500 180.000 0.000\n3310.000 1200.500 181.500 -2.250\n"
                    "3320.000 1201.000 183.000 0.000\n");
    const std::optional<GhostFile> back = decode_ghost_file(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->circuit_key, g.circuit_key);
    EXPECT_EQ(back->vehicle, g.vehicle);
    EXPECT_EQ(back->lap.time_ms, g.lap.time_ms);
    EXPECT_EQ(back->lap.poses, g.lap.poses);
}

TEST(GhostFile, DamagedFilesAreRefused)
{
    const std::string good = format_ghost_file(sample_ghost());
    // Damages the first occurrence of `from` in a fresh copy. The text must be there: if the
    // format changes and find returns npos, replace throws std::out_of_range instead of quietly
    // testing an intact file.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text is wrong in one way. The first cut, at 40 bytes, falls after twelve digits of the
    // key; the second leaves the last pose ending in "183.". The path put in place of the key is
    // 16 characters long like a real one, so length alone cannot refuse it. "nan", "inf" and
    // "1e300" are forms the usual number parsers accept, so they need a check of their own.
    const Case cases[] = {
        {"empty", ""},
        {"cut in the header", good.substr(0, 40)},
        {"cut in the poses", good.substr(0, good.size() - 10)},
        {"a pose missing", replaced("Poses : 3", "Poses : 4")},
        {"a pose too many", good + "1.000 2.000 3.000 4.000\n"},
        {"no poses", replaced("Poses : 3", "Poses : 0")},
        {"a count beyond the bound", replaced("Poses : 3", "Poses : 99999999")},
        {"a count with a fraction", replaced("Poses : 3", "Poses : 2.5")},
        {"another step", replaced("Pas : 20", "Pas : 10")},
        {"a key that is no key", replaced("0123456789abcdef", "../../etc/passwd")},
        {"an unknown vehicle", replaced("formula1", "camion")},
        {"no time", replaced("Temps : 45.500", "Temps : 0")},
        {"a number that is not one", replaced("3310.000", "33l0.000")},
        {"not a number", replaced("3310.000", "nan")},
        {"infinite", replaced("3310.000", "inf")},
        {"huge", replaced("3310.000", "1e300")},
        {"three numbers", replaced("3310.000 1200.500 181.500 -2.250", "3310.000 1200.500 1")},
        {"five numbers", replaced("-2.250", "-2.250 7")},
        {"carriage returns", replaced("Pas : 20\n", "Pas : 20\r\n")},
        {"another first line", replaced("Fant\364me", "Fantome")},
    };
    for (const Case& c : cases) EXPECT_FALSE(decode_ghost_file(c.text)) << c.what;
}

}  // namespace
