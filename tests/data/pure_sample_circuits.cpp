// The sample world's three circuits, each a closed road laid by the circuit editor's keys that
// both vehicles can drive round, starting on it, with its scenery beside the road.
#include "tests/data/world_support.h"

#include "common/circuit_file.h"
#include "tools/fast_and_tight_circuits.h"
#include "tools/track_frame.h"
#include "tools/vehicle_frames.h"
#include "tools/velmo_circuit.h"
#include "tracelay/track_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace {

using world::Vec3;

struct SampleCircuit {
    const char* name;
    const char* path;
    std::function<Circuit()> build;
    std::function<std::vector<world::KeyPresses>()> keys;
    std::size_t min_sections, max_sections;
    const char* own_board;  // the sign bearing its name
    // The sharpest turn of a section, degrees: wide sweepers on Fasta, hairpins on Zephyr.
    int min_sharpest, max_sharpest;
};

const SampleCircuit CIRCUITS[] = {
    {"Velmo", "Circuits/Velmo.cir", world::velmo_circuit, world::velmo_key_presses, 60, 150,
     "Objets/panneau_velmo.ogl", 16, 22},
    {"Fasta", "Circuits/Fasta.cir", world::fasta_circuit, world::fasta_key_presses, 150, 200,
     "Objets/panneau_fasta.ogl", 10, 10},
    {"Zephyr", "Circuits/Zephyr.cir", world::zephyr_circuit, world::zephyr_key_presses, 150, 200,
     "Objets/panneau_zephyr.ogl", 22, 22},
};

Circuit read_generated(const std::string& path)
{
    CircuitReader reader(world_test::generated_file(path));
    Circuit c;
    c.sections = reader.read_sections();
    c.objects = reader.read_objects();
    return c;
}

Vec3 middle(const CircuitSection& s)
{
    return {(s.left.x + s.right.x) / 2.0, 0, (s.left.z + s.right.z) / 2.0};
}

double width(const CircuitSection& s)
{
    return std::hypot(s.left.x - s.right.x, s.left.z - s.right.z);
}

class Circuits : public testing::TestWithParam<SampleCircuit> {
protected:
    const Circuit& circuit()
    {
        static std::map<std::string, Circuit> read;
        auto it = read.find(GetParam().path);
        if (it == read.end())
            it = read.emplace(GetParam().path, read_generated(GetParam().path)).first;
        return it->second;
    }
};

TEST_P(Circuits, FileHoldsWhatTheGeneratorBuilt)
{
    const Circuit built = GetParam().build();
    EXPECT_EQ(circuit().sections, built.sections);
    ASSERT_EQ(circuit().objects.size(), built.objects.size());
    for (std::size_t i = 0; i < built.objects.size(); ++i) {
        CircuitObject o = built.objects[i];
        o.number = circuit().objects[i].number;
        EXPECT_EQ(circuit().objects[i], o) << "object " << i << ", " << o.file_name;
    }
}

TEST_P(Circuits, LayingLeavesTheEditorAsItStarts)
{
    const std::vector<CircuitSection> laid = world::lay_track(GetParam().keys());
    EXPECT_TRUE(tracelay::track.track_sections.empty());
    EXPECT_EQ(tracelay::track.cursor, tracelay::INITIAL_CURSOR);
    EXPECT_EQ(tracelay::track.turn_step, tracelay::INITIAL_TURN_STEP);
    EXPECT_EQ(tracelay::track.track_width, tracelay::INITIAL_TRACK_WIDTH);
    // And laying again gives the same track.
    EXPECT_EQ(world::lay_track(GetParam().keys()), laid);
    EXPECT_EQ(laid, circuit().sections);
}

TEST_P(Circuits, ClosedLapOfSectionsAStepApart)
{
    const auto& s = circuit().sections;
    ASSERT_GE(s.size(), GetParam().min_sections);
    ASSERT_LE(s.size(), GetParam().max_sections);
    EXPECT_EQ(s.back().left, s.front().left);
    EXPECT_EQ(s.back().right, s.front().right);
    EXPECT_EQ(s.back().direction, 0);
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const double step = world::length(middle(s[i + 1]) - middle(s[i]));
        EXPECT_GT(step, 40) << "section " << i;
        EXPECT_LT(step, 110) << "section " << i;
    }
}

TEST_P(Circuits, RoadIsUntwistedAndNeverRunsIntoItself)
{
    const auto& s = circuit().sections;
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
    for (std::size_t i = 0; i < s.size(); ++i)
        for (std::size_t j = i + 4; j < s.size(); ++j) {
            if (i < 4 && j + 4 >= s.size()) continue;  // round the close of the lap
            EXPECT_GT(world::length(middle(s[i]) - middle(s[j])), width(s[i]) + 40)
                << "sections " << i << " and " << j;
        }
}

// Wide enough for both vehicles, no corner tighter than the car's turning circle at full lock,
// and as sharp as the circuit's character asks: Fasta's sharpest turn is a sweeper's, Zephyr's
// a hairpin's.
TEST_P(Circuits, CornersFitTheCircuitAndTheVehicles)
{
    const auto& s = circuit().sections;
    for (std::size_t i = 0; i < s.size(); ++i) EXPECT_GE(width(s[i]), 150) << "section " << i;
    const double full_lock_radius = 100.0 / world::radians(world::F1_MAX_STEER);
    int sharpest = 0;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        const Vec3 a = world::normalised(middle(s[i]) - middle(s[i - 1]));
        const Vec3 b = world::normalised(middle(s[i + 1]) - middle(s[i]));
        const double turn = std::acos(std::clamp(world::dot(a, b), -1.0, 1.0));
        const double step = world::length(middle(s[i + 1]) - middle(s[i]));
        if (turn > 1e-6) {
            EXPECT_GT(step / turn, full_lock_radius) << "section " << i;
        }
        if (i + 2 < s.size())
            sharpest = std::max(sharpest, std::abs(s[i + 1].direction - s[i].direction) % 360);
    }
    EXPECT_GE(sharpest, GetParam().min_sharpest);
    EXPECT_LE(sharpest, GetParam().max_sharpest);
}

// korvex starts a vehicle at (3300, 0, 1200) heading +x when that point is on the road, and
// otherwise at the middle of the first section heading toward the second: either way the
// whole car stands on the road, on a stretch that runs the way it faces.
TEST_P(Circuits, VehiclesStartOnTheRoad)
{
    const auto& s = circuit().sections;
    const double usual_x = world::START_POINT.x, usual_z = world::START_POINT.z;
    Vec3 start{usual_x, 0, usual_z}, ahead{1, 0, 0};
    if (world::distance_to_road(s, usual_x, usual_z) > 0) {
        start = middle(s[0]);
        ahead = world::normalised(middle(s[1]) - middle(s[0]));
    }
    const Vec3 across{-ahead.z, 0, ahead.x};
    for (const double a : {-40.0, 40.0})
        for (const double b : {-40.0, 40.0}) {
            const Vec3 p = start + ahead * a + across * b;
            EXPECT_EQ(world::distance_to_road(s, p.x, p.z), 0) << a << ", " << b;
        }
    // The start line and the gantry stand just ahead of the start.
    for (const char* file : {"Objets/ligne.ogl", "Objets/portique.ogl"}) {
        bool near = false;
        for (const CircuitObject& o : circuit().objects)
            if (o.file_name == file) {
                const Vec3 p{double(o.position.x), 0, double(o.position.z)};
                near |= world::dot(p - start, ahead) > 0 && world::length(p - start) < 300;
            }
        EXPECT_TRUE(near) << file;
    }
}

TEST_P(Circuits, SceneryOfItsOwn)
{
    std::map<std::string, int> count;
    for (const CircuitObject& o : circuit().objects) ++count[o.file_name];
    EXPECT_GE(count[GetParam().own_board], 3);
    EXPECT_GE(count["Objets/tribune.ogl"], 1);
    EXPECT_EQ(count["Objets/stands.ogl"], 1);
    EXPECT_GE(count["Objets/pneus.ogl"], 6);
    EXPECT_GE(count["Objets/arbre.ogl"] + count["Objets/sapin.ogl"], 20);
    for (const auto& [file, n] : count)
        EXPECT_FALSE(world_test::generated_file(file).empty()) << file << " is not in the world";
}

struct PlacedVertex {
    const CircuitObject* object;
    Vec3 p;  // in the world, as korvex draws it
};

std::vector<PlacedVertex> placed_vertices(const Circuit& c)
{
    std::vector<PlacedVertex> out;
    for (const CircuitObject& o : c.objects)
        for (const Vec3& v : world_test::vertices(
                 world_test::read_polygons(world_test::generated_file(o.file_name)))) {
            const Vec3 turned = world::rotate(v * o.scale, {0, 1, 0}, o.direction);
            out.push_back({&o, turned + Vec3{double(o.position.x), double(o.position.y - 55),
                                             double(o.position.z)}});
        }
    return out;
}

// Nothing stands on the road but the start line, flat on it, and the gantry's beam, high over
// it; everything stands on the ground, away from the fixed camera at the circuit's origin;
// and no two objects stand inside one another (the line and the gantry share the grid on
// purpose; trees overlap others only with their crowns, high up).
TEST_P(Circuits, SceneryStaysOffTheRoadOnTheGroundAndApart)
{
    const auto& s = circuit().sections;
    struct Box {
        double x0 = 1e9, z0 = 1e9, x1 = -1e9, z1 = -1e9, lowest = 1e9;
    };
    std::map<const CircuitObject*, Box> boxes;
    for (const PlacedVertex& v : placed_vertices(circuit())) {
        const std::string& file = v.object->file_name;
        const double d = world::distance_to_road(s, v.p.x, v.p.z);
        if (file == "Objets/ligne.ogl") {
            EXPECT_EQ(d, 0) << file;
            EXPECT_GT(v.p.y, 0.3) << "the line must lie over the road surface";
            EXPECT_LT(v.p.y, 1.0) << "the line must lie flat on the road";
        } else if (!(file == "Objets/portique.ogl" && v.p.y > 30)) {
            EXPECT_GT(d, 10) << file << " at " << v.object->position.x << ", "
                             << v.object->position.z;
        }
        EXPECT_GT(std::hypot(v.p.x, v.p.z), 50) << file << " hides the fixed camera";
        Box& b = boxes[v.object];
        b.lowest = std::min(b.lowest, v.p.y);
        const bool crown = (file == "Objets/arbre.ogl" || file == "Objets/sapin.ogl") && v.p.y > 10;
        if (crown) continue;
        b.x0 = std::min(b.x0, v.p.x);
        b.x1 = std::max(b.x1, v.p.x);
        b.z0 = std::min(b.z0, v.p.z);
        b.z1 = std::max(b.z1, v.p.z);
    }
    for (const auto& [o, b] : boxes) {
        EXPECT_EQ(o->position.y, world::OBJECT_BASE_Y) << o->file_name;
        EXPECT_LE(b.lowest, 0.6) << o->file_name << " floats";
        EXPECT_GE(b.lowest, -3) << o->file_name << " is sunk";
    }
    for (auto a = boxes.begin(); a != boxes.end(); ++a)
        for (auto b = std::next(a); b != boxes.end(); ++b) {
            if (a->first->file_name == "Objets/ligne.ogl" ||
                b->first->file_name == "Objets/ligne.ogl")
                continue;
            const Box &p = a->second, &q = b->second;
            EXPECT_FALSE(p.x0 < q.x1 && q.x0 < p.x1 && p.z0 < q.z1 && q.z0 < p.z1)
                << a->first->file_name << " at " << a->first->position.x << ", "
                << a->first->position.z << " and " << b->first->file_name << " at "
                << b->first->position.x << ", " << b->first->position.z;
        }
}

INSTANTIATE_TEST_SUITE_P(World, Circuits, testing::ValuesIn(CIRCUITS),
                         [](const testing::TestParamInfo<SampleCircuit>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
