// The Velmo circuit: a closed road that the vehicles start on and can drive round, laid by the
// circuit editor's own keys, with its scenery beside the road and on the ground.
#include "tests/data/world_support.h"

#include "common/circuit_file.h"
#include "tools/track_frame.h"
#include "tools/vehicle_frames.h"
#include "tools/velmo_circuit.h"
#include "tracelay/track_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using world::Vec3;

const Circuit& velmo()
{
    static const Circuit circuit = [] {
        CircuitReader reader(world_test::generated_file("Circuits/Velmo.cir"));
        Circuit c;
        c.sections = reader.read_sections();
        c.objects = reader.read_objects();
        return c;
    }();
    return circuit;
}

Vec3 middle(const CircuitSection& s)
{
    return {(s.left.x + s.right.x) / 2.0, 0, (s.left.z + s.right.z) / 2.0};
}

double width(const CircuitSection& s)
{
    return std::hypot(s.left.x - s.right.x, s.left.z - s.right.z);
}

TEST(VelmoCircuit, FileHoldsWhatTheGeneratorBuilt)
{
    const Circuit built = world::velmo_circuit();
    EXPECT_EQ(velmo().sections, built.sections);
    // Readers do not keep the objects' numbers; everything else comes back.
    ASSERT_EQ(velmo().objects.size(), built.objects.size());
    for (std::size_t i = 0; i < built.objects.size(); ++i) {
        CircuitObject o = built.objects[i];
        o.number = velmo().objects[i].number;
        EXPECT_EQ(velmo().objects[i], o) << "object " << i << ", " << o.file_name;
    }
}

TEST(VelmoCircuit, LayingLeavesTheEditorAsItStarts)
{
    world::lay_velmo_track();
    EXPECT_TRUE(tracelay::track.track_sections.empty());
    EXPECT_EQ(tracelay::track.cursor, tracelay::INITIAL_CURSOR);
    EXPECT_EQ(tracelay::track.turn_step, tracelay::INITIAL_TURN_STEP);
    EXPECT_EQ(tracelay::track.track_width, tracelay::INITIAL_TRACK_WIDTH);
    // And laying again gives the same track.
    EXPECT_EQ(world::lay_velmo_track(), velmo().sections);
}

TEST(VelmoCircuit, ClosedLapOfSixtyToAHundredAndFiftySections)
{
    const auto& s = velmo().sections;
    ASSERT_GE(s.size(), 60u);
    ASSERT_LE(s.size(), 150u);
    EXPECT_EQ(s.back().left, s.front().left);
    EXPECT_EQ(s.back().right, s.front().right);
    EXPECT_EQ(s.back().direction, 0);
    // Sections follow each other a step apart: no jump, no doubling back, even at the close.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const double step = world::length(middle(s[i + 1]) - middle(s[i]));
        EXPECT_GT(step, 40) << "section " << i;
        EXPECT_LT(step, 110) << "section " << i;
    }
}

// Every quadrilateral of road turns the same way round: a twisted one (a bow tie) would show
// as a pinched, half-missing piece of road.
TEST(VelmoCircuit, RoadQuadrilateralsAreUntwisted)
{
    const auto& s = velmo().sections;
    auto cross = [](Vec3 a, Vec3 b) { return a.x * b.z - a.z * b.x; };
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const Vec3 q[4] = {{double(s[i].left.x), 0, double(s[i].left.z)},
                           {double(s[i].right.x), 0, double(s[i].right.z)},
                           {double(s[i + 1].right.x), 0, double(s[i + 1].right.z)},
                           {double(s[i + 1].left.x), 0, double(s[i + 1].left.z)}};
        for (int k = 0; k < 4; ++k)
            EXPECT_GT(cross(q[(k + 1) % 4] - q[k], q[(k + 2) % 4] - q[(k + 1) % 4]), 0)
                << "quadrilateral " << i << " corner " << k;
    }
}

TEST(VelmoCircuit, RoadNeverRunsIntoItself)
{
    const auto& s = velmo().sections;
    for (std::size_t i = 0; i < s.size(); ++i)
        for (std::size_t j = i + 4; j < s.size(); ++j) {
            if (i < 4 && j + 4 >= s.size()) continue;  // round the close of the lap
            EXPECT_GT(world::length(middle(s[i]) - middle(s[j])), width(s[i]) + 40)
                << "sections " << i << " and " << j;
        }
}

// Wide enough for both vehicles, and no corner tighter than the car can take: its turning
// circle at full lock (30 degrees) has a radius of 100 / (30 pi / 180), some 191 units.
TEST(VelmoCircuit, WideAndOpenEnoughForBothVehicles)
{
    const auto& s = velmo().sections;
    for (std::size_t i = 0; i < s.size(); ++i) EXPECT_GE(width(s[i]), 150) << "section " << i;
    const double full_lock_radius = 100.0 / world::radians(world::F1_MAX_STEER);
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        const Vec3 a = world::normalised(middle(s[i]) - middle(s[i - 1]));
        const Vec3 b = world::normalised(middle(s[i + 1]) - middle(s[i]));
        const double turn = std::acos(std::clamp(world::dot(a, b), -1.0, 1.0));
        const double step = world::length(middle(s[i + 1]) - middle(s[i]));
        if (turn > 1e-6) {
            EXPECT_GT(step / turn, full_lock_radius) << "section " << i;
        }
    }
}

// korvex puts both vehicles at (3300, 0, 1200) heading +x: the start must be on the road, the
// whole car with it, well away from either edge, on a stretch that runs along +x.
TEST(VelmoCircuit, VehiclesStartOnTheRoadHeadingAlongIt)
{
    const auto& s = velmo().sections;
    const double sx = world::START_POINT.x, sz = world::START_POINT.z;
    EXPECT_EQ(world::distance_to_road(s, sx, sz), 0);
    // The car from its front wing to its rear wing and wheel to wheel, and a margin.
    for (const double dx : {-40.0, 40.0})
        for (const double dz : {-40.0, 40.0})
            EXPECT_EQ(world::distance_to_road(s, sx + dx, sz + dz), 0) << dx << ", " << dz;
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (world::length(middle(s[i]) - Vec3{sx, 0, sz}) <
            world::length(middle(s[nearest]) - Vec3{sx, 0, sz}))
            nearest = i;
    EXPECT_EQ(s[nearest].direction % 360, 0);
    EXPECT_NEAR(middle(s[nearest]).z, sz, 10);
    // A long straight: a kilometre of road either side runs along +x.
    for (std::size_t i = nearest - 10; i <= nearest + 10; ++i) EXPECT_EQ(s[i].direction, 0);
}

// The fixed view's camera stands at the circuit's origin: beside the road, so that the
// vehicles pass close by, and with nothing in its way.
TEST(VelmoCircuit, FixedCameraStandsBesideTheRoad)
{
    const double d = world::distance_to_road(velmo().sections, 0, 0);
    EXPECT_GT(d, 20);
    EXPECT_LT(d, 200);
}

struct PlacedVertex {
    const CircuitObject* object;
    Vec3 p;  // in the world, as korvex draws it
};

std::vector<PlacedVertex> placed_vertices()
{
    std::vector<PlacedVertex> out;
    for (const CircuitObject& o : velmo().objects)
        for (const Vec3& v : world_test::vertices(
                 world_test::read_polygons(world_test::generated_file(o.file_name)))) {
            const Vec3 turned = world::rotate(v * o.scale, {0, 1, 0}, o.direction);
            out.push_back({&o, turned + Vec3{double(o.position.x), double(o.position.y - 55),
                                             double(o.position.z)}});
        }
    return out;
}

// Nothing stands on the road or on its kerbs (5 wide) but the start line, flat on it, and
// the gantry's beam, high over it.
TEST(VelmoCircuit, SceneryStaysOffTheRoad)
{
    const auto& s = velmo().sections;
    for (const PlacedVertex& v : placed_vertices()) {
        const std::string& file = v.object->file_name;
        const double d = world::distance_to_road(s, v.p.x, v.p.z);
        if (file == "Objets/ligne.ogl") {
            EXPECT_EQ(d, 0) << file;
            EXPECT_GT(v.p.y, 0.3) << "the line must lie over the road surface";
            EXPECT_LT(v.p.y, 1.0) << "the line must lie flat on the road";
        } else if (file == "Objets/portique.ogl" && v.p.y > 30) {
            // Over the road, above the vehicles' tops.
        } else {
            EXPECT_GT(d, 10) << file << " at " << v.object->position.x << ", "
                             << v.object->position.z;
        }
    }
}

TEST(VelmoCircuit, SceneryStandsOnTheGroundAwayFromTheFixedCamera)
{
    std::map<const CircuitObject*, double> lowest;
    for (const PlacedVertex& v : placed_vertices()) {
        auto [it, added] = lowest.try_emplace(v.object, v.p.y);
        if (!added) it->second = std::min(it->second, v.p.y);
        EXPECT_GT(std::hypot(v.p.x, v.p.z), 50) << v.object->file_name << " hides the fixed camera";
    }
    for (const auto& [object, y] : lowest) {
        EXPECT_EQ(object->position.y, world::OBJECT_BASE_Y) << object->file_name;
        EXPECT_LE(y, 0.6) << object->file_name << " floats";  // the line lies just over the road
        EXPECT_GE(y, -3) << object->file_name << " is sunk";
    }
}

// Objects do not stand inside one another: their footprints, as boxes round their vertices
// in the ground plane, keep apart (the line and the gantry share the grid by design).
TEST(VelmoCircuit, SceneryObjectsKeepApart)
{
    struct Box {
        const CircuitObject* o;
        double x0 = 1e9, z0 = 1e9, x1 = -1e9, z1 = -1e9;
    };
    std::map<const CircuitObject*, Box> boxes;
    for (const PlacedVertex& v : placed_vertices()) {
        Box& b = boxes.try_emplace(v.object, Box{v.object}).first->second;
        // Trees overlap others only with their crowns, high up; their trunks are what stands.
        if (v.object->file_name.find("arbre") != std::string::npos ||
            v.object->file_name.find("sapin") != std::string::npos)
            if (v.p.y > 10) continue;
        b.x0 = std::min(b.x0, v.p.x);
        b.x1 = std::max(b.x1, v.p.x);
        b.z0 = std::min(b.z0, v.p.z);
        b.z1 = std::max(b.z1, v.p.z);
    }
    std::vector<Box> all;
    for (const auto& [o, b] : boxes) all.push_back(b);
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Box &a = all[i], &b = all[j];
            const bool grid =
                (a.o->file_name == "Objets/ligne.ogl" || b.o->file_name == "Objets/ligne.ogl");
            if (grid) continue;
            const bool overlap = a.x0 < b.x1 && b.x0 < a.x1 && a.z0 < b.z1 && b.z0 < a.z1;
            EXPECT_FALSE(overlap) << a.o->file_name << " at " << a.o->position.x << ", "
                                  << a.o->position.z << " and " << b.o->file_name << " at "
                                  << b.o->position.x << ", " << b.o->position.z;
        }
}

}  // namespace
