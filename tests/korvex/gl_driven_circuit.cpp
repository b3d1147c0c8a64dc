// The driven circuit in a real GL context: the start on a circuit laid elsewhere, a named
// circuit that cannot be read, the rebuild when the file is replaced, removed or unreadable,
// and the lap line on the console.
#include "common/circuit_file.h"
#include "common/file_io.h"
#include "common/object_file.h"
#include "korvex/driven_circuit.h"
#include "korvex/driving_screen.h"
#include "korvex/vehicle.h"
#include "korvex/world_folders.h"
#include "tests/korvex/gl_scene_setup.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

using namespace korvex;

namespace fs = std::filesystem;

namespace {

// A ring of 12 radial sections round (cx, cz), radius 900 to 1100, closed.
Circuit ring(int cx, int cz, const std::string& object = "")
{
    Circuit c;
    for (int i = 0; i <= 12; ++i) {
        const double a = 2 * std::numbers::pi * (i % 12) / 12;
        const auto at = [&](double r) {
            return CircuitPoint{cx + static_cast<int>(std::lround(r * std::cos(a))), 50,
                                cz + static_cast<int>(std::lround(r * std::sin(a)))};
        };
        c.sections.push_back({at(900), at(1100), 0});
    }
    if (!object.empty()) c.objects.push_back({1, object, {cx, 50, cz}, 1.0f, 0});
    return c;
}

class DrivenCircuitTest : public testing::Test {
protected:
    EmptyDirectory dir;
    WorkingDirectory in{dir.path()};

    void SetUp() override
    {
        reset_gl_state();
        vehicle_state = VehicleState{};
        driven_circuit = DrivenCircuit{};
        driving_screen.circuit_list = -1;
        world_folders.circuit_path = "Circuits/Essai.cir";
        world_folders.circuit_named = true;
        fs::create_directories("Circuits");
        fs::create_directories("Objets");
        const ObjectPolygon triangle{{1, 0, 0, 1}, "", false, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}};
        ASSERT_TRUE(write_file_atomically("Objets/plot.ogl", format_object_file({triangle})));
    }
    void TearDown() override
    {
        if (driving_screen.circuit_list > 0)
            glDeleteLists(static_cast<GLuint>(driving_screen.circuit_list), 1);
        driving_screen.circuit_list = -1;
        driven_circuit = DrivenCircuit{};
        world_folders.circuit_path = CIRCUIT_PATH;
        world_folders.circuit_named = false;
    }

    // follow_circuit with the console captured.
    std::string follow(double elapsed_ms)
    {
        testing::internal::CaptureStdout();
        follow_circuit(elapsed_ms);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(DrivenCircuitTest, ElsewhereStartsOnTheFirstSectionAndBuildsTheList)
{
    ASSERT_TRUE(
        write_circuit_file(world_folders.circuit_path, ring(-8000, 5000, "Objets/plot.ogl")));
    testing::internal::CaptureStdout();
    start_circuit();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Fin de lecture du fichier de donn\351es 'Objets/plot.ogl'.\n\n");
    EXPECT_GT(driving_screen.circuit_list, 0);
    EXPECT_TRUE(glIsList(static_cast<GLuint>(driving_screen.circuit_list)));
    // The middle of the first section (radius 1000 at angle 0), heading along the ring (+z).
    EXPECT_FLOAT_EQ(-vehicle_state.x, -7000.0f);
    EXPECT_FLOAT_EQ(-vehicle_state.z, 5000.0f);
    // Toward the next middle, 30° on round the ring: a chord 105° from +x, which a heading of
    // 105 + 180 drives along (heading 180 drives along +x).
    EXPECT_NEAR(vehicle_state.heading, 285.0, 0.01);
    EXPECT_EQ(driven_circuit.course.start, 0);
}

TEST_F(DrivenCircuitTest, UsualStartKeptOnTheRoad)
{
    ASSERT_TRUE(write_circuit_file(world_folders.circuit_path, ring(3300 - 1000, 1200)));
    testing::internal::CaptureStdout();
    start_circuit();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const VehicleState usual;
    EXPECT_EQ(vehicle_state.x, usual.x);
    EXPECT_EQ(vehicle_state.z, usual.z);
    EXPECT_EQ(vehicle_state.heading, usual.heading);
}

TEST_F(DrivenCircuitTest, NamedCircuitThatCannotBeReadIsReported)
{
    struct Case {
        bool named;
        const char* expected;
    };
    const Case cases[] = {
        {true, "Impossible de lire le circuit Circuits/Essai.cir (fichier absent) !\n"},
        {false, ""},  // the usual circuit missing is silent, as it always was
    };
    for (const Case& c : cases) {
        world_folders.circuit_named = c.named;
        testing::internal::CaptureStdout();
        start_circuit();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected);
        EXPECT_EQ(driving_screen.circuit_list, 0);
        const VehicleState usual;
        EXPECT_EQ(vehicle_state.x, usual.x);
        EXPECT_EQ(driven_circuit.course.start, -1);
    }
}

TEST_F(DrivenCircuitTest, ReplacedRemovedUnreadableAndBack)
{
    ASSERT_TRUE(write_circuit_file(world_folders.circuit_path, ring(-8000, 5000)));
    testing::internal::CaptureStdout();
    start_circuit();
    testing::internal::GetCapturedStdout();
    const int first = driving_screen.circuit_list;
    const VehicleState placed = vehicle_state;

    // Replaced by rename: seen at the next check, not before.
    ASSERT_TRUE(
        write_circuit_file(world_folders.circuit_path, ring(-8000, 5000, "Objets/plot.ogl")));
    EXPECT_EQ(follow(CIRCUIT_CHECK_MS - 1), "");
    EXPECT_EQ(driving_screen.circuit_list, first);
    EXPECT_EQ(follow(1), "\nFin de lecture du fichier de donn\351es 'Objets/plot.ogl'.\n\n"
                         "Circuit Circuits/Essai.cir recharg\351.\n");
    EXPECT_GT(driving_screen.circuit_list, 0);
    EXPECT_NE(driving_screen.circuit_list, first);
    EXPECT_FALSE(glIsList(static_cast<GLuint>(first))) << "the old list is kept";
    EXPECT_EQ(vehicle_state.x, placed.x);
    EXPECT_EQ(vehicle_state.z, placed.z);
    EXPECT_EQ(follow(CIRCUIT_CHECK_MS), "") << "an unchanged file is not rebuilt";

    // Removed: the circuit stays, and the line is printed once.
    const int second = driving_screen.circuit_list;
    fs::remove(world_folders.circuit_path);
    EXPECT_EQ(follow(CIRCUIT_CHECK_MS),
              "\nLe circuit Circuits/Essai.cir a disparu : le circuit affich\351 reste en "
              "place.\n");
    EXPECT_EQ(follow(CIRCUIT_CHECK_MS), "");
    EXPECT_EQ(driving_screen.circuit_list, second);
    EXPECT_TRUE(glIsList(static_cast<GLuint>(second)));

    // A folder in its place cannot be read.
    fs::create_directory(world_folders.circuit_path);
    EXPECT_EQ(follow(CIRCUIT_CHECK_MS),
              "\nImpossible de relire le circuit Circuits/Essai.cir (c'est un dossier) : le "
              "circuit affich\351 reste en place.\n");
    EXPECT_EQ(follow(CIRCUIT_CHECK_MS), "");
    EXPECT_EQ(driving_screen.circuit_list, second);

    // Back again.
    fs::remove(world_folders.circuit_path);
    ASSERT_TRUE(write_circuit_file(world_folders.circuit_path, ring(-8000, 5000)));
    EXPECT_EQ(follow(CIRCUIT_CHECK_MS), "\nCircuit Circuits/Essai.cir recharg\351.\n");
    EXPECT_NE(driving_screen.circuit_list, second);
    EXPECT_FALSE(glIsList(static_cast<GLuint>(second)));
}

TEST_F(DrivenCircuitTest, LapLineOnALineOfItsOwn)
{
    ASSERT_TRUE(write_circuit_file(world_folders.circuit_path, ring(0, 0)));
    testing::internal::CaptureStdout();
    start_circuit();
    testing::internal::GetCapturedStdout();
    // Round the ring from the start (angle 0) in 360 steps of 10 ms, and a little more.
    std::string out;
    for (int deg = 1; deg <= 365; ++deg) {
        const double a = deg * std::numbers::pi / 180;
        vehicle_state.x = static_cast<float>(-1000 * std::cos(a));
        vehicle_state.z = static_cast<float>(-1000 * std::sin(a));
        out += follow(10);
    }
    EXPECT_EQ(out, "\nTour 1 : 0 min 03,600 s (meilleur tour : 0 min 03,600 s)\n");
}

}  // namespace
