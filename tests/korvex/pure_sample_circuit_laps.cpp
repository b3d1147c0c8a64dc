// Each circuit of the sample world as korvex takes it: the vehicle's start on the road, and
// laps timed by driving round it, lap after lap, from the line at the start.
#include "common/circuit_file.h"
#include "korvex/lap_timing.h"
#include "korvex/track_geometry.h"
#include "korvex/vehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using namespace korvex;

std::vector<CircuitSection> sections_of(const char* name)
{
    const auto circuit =
        read_circuit_file((std::filesystem::path(SOURCE_DIR) / "data" / name).string());
    return circuit ? circuit->sections : std::vector<CircuitSection>{};
}

TrackPoint lerp(TrackPoint a, TrackPoint b, double t)
{
    return {a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t};
}

class SampleCircuitLaps : public testing::TestWithParam<const char*> {};

TEST_P(SampleCircuitLaps, VehicleStartsOnTheRoadAndEachLapIsTimed)
{
    const std::vector<CircuitSection> sections = sections_of(GetParam());
    ASSERT_GT(sections.size(), 60u);
    const VehicleState fresh;
    const StartPlacement start = start_placement(sections, {{-fresh.x, -fresh.z}, fresh.heading});
    EXPECT_TRUE(on_road(sections, start.point));
    // The whole vehicle: its nose and tail along the heading it starts with, and its sides.
    const double h = start.heading * M_PI / 180.0;
    const TrackPoint nose{-std::cos(h), -std::sin(h)};  // the vehicle's -x, in the world
    for (const double along : {-30.0, 30.0})
        for (const double across : {-15.0, 15.0}) {
            const TrackPoint p{start.point.x + nose.x * along - nose.z * across,
                               start.point.z + nose.z * along + nose.x * across};
            EXPECT_TRUE(on_road(sections, p)) << along << ", " << across;
        }

    // Round the lap three times through the sections' middles, from the start onwards, 10 ms
    // a step of some 25 units. The clock starts at the first forward crossing of the line,
    // right away or after most of a lap when the start stands just past the line.
    const LapCourse course = make_lap_course(sections, start.point);
    ASSERT_GE(course.start, 0);
    std::vector<TrackPoint> path{start.point};
    const std::size_t n = sections.size() - 1;  // the closing record repeats the first
    for (std::size_t k = 1; k <= 3 * n + 2; ++k)
        path.push_back(section_middle(sections[(static_cast<std::size_t>(course.start) + k) % n]));
    LapState state;
    std::vector<Lap> laps;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        for (int q = 0; q < 4; ++q) {
            const auto lap = lap_step(course, state, lerp(path[i], path[i + 1], q / 4.0),
                                      lerp(path[i], path[i + 1], (q + 1) / 4.0), 10.0);
            if (lap) laps.push_back(*lap);
        }
    ASSERT_GE(laps.size(), 2u);
    ASSERT_LE(laps.size(), 3u);
    for (std::size_t i = 0; i < laps.size(); ++i)
        EXPECT_EQ(laps[i].number, static_cast<int>(i) + 1);
    // Each lap took one step per quarter of a section, everywhere the same.
    EXPECT_NEAR(laps[0].time_ms, 4 * 10.0 * static_cast<double>(n), 40.0);
    EXPECT_NEAR(laps[1].time_ms, laps[0].time_ms, 1.0);
}

INSTANTIATE_TEST_SUITE_P(World, SampleCircuitLaps,
                         testing::Values("Circuits/Velmo.cir", "Circuits/Fasta.cir",
                                         "Circuits/Zephyr.cir"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             const std::string path = info.param;
                             return path.substr(9, path.size() - 13);
                         });

}  // namespace
