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

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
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
    // A check that sees a change, then the look that finds it held still.
    std::string settle()
    {
        const std::string seen = follow(CIRCUIT_CHECK_MS);
        return seen + follow(CIRCUIT_SETTLE_MS);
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

TEST_F(DrivenCircuitTest, NamedCircuitThatCannotBeReadEndsTheStart)
{
    struct Case {
        bool named;
        const char* bytes;  // nullptr: no file
        bool fifo;
        bool drives;
        const char* expected;
    };
    const Case cases[] = {
        {true, nullptr, false, false,
         "Impossible de lire le circuit Circuits/Essai.cir (fichier absent) !\n"},
        {true, nullptr, true, false,
         "Impossible de lire le circuit Circuits/Essai.cir (pas un fichier ordinaire) !\n"},
        {true, "DONNEES D'UN CIRCUIT\nLe Circuit\n", false, false,
         "Impossible de lire le circuit Circuits/Essai.cir (ligne 3 : ligne \253 Les objets de "
         "la scene. \273 manquante : aucun objet n'est plac\351) !\n"},
        // The usual circuit missing is silent, as korvex has always been, and read by its usual
        // patterns.
        {false, nullptr, false, true, ""},
        {false, "DONNEES D'UN CIRCUIT\nLe Circuit\n", false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        driven_circuit = DrivenCircuit{};
        world_folders.circuit_named = c.named;
        fs::remove(world_folders.circuit_path);
        if (c.bytes) {
            ASSERT_TRUE(write_file_atomically(world_folders.circuit_path, c.bytes));
        }
        if (c.fifo) {
            ASSERT_EQ(mkfifo(world_folders.circuit_path.c_str(), 0600), 0);
        }
        testing::internal::CaptureStdout();
        EXPECT_EQ(read_start_circuit(), c.drives);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected);
        if (!c.drives) continue;
        start_circuit();
        EXPECT_EQ(driving_screen.circuit_list == 0, c.bytes == nullptr);
        const VehicleState usual;
        EXPECT_EQ(vehicle_state.x, usual.x);
        EXPECT_EQ(driven_circuit.course.start, -1);
        if (driving_screen.circuit_list > 0)
            glDeleteLists(static_cast<GLuint>(driving_screen.circuit_list), 1);
    }
}

// One read per load: the laps, the start and the scene all come from the circuit as it was
// read, whatever happens to the file afterwards.
TEST_F(DrivenCircuitTest, OneReadGivesTheStartTheLapsAndTheScene)
{
    ASSERT_TRUE(
        write_circuit_file(world_folders.circuit_path, ring(-8000, 5000, "Objets/plot.ogl")));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(read_start_circuit());  // before the window, as korvex does with a named one
    fs::remove(world_folders.circuit_path);
    start_circuit();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Fin de lecture du fichier de donn\351es 'Objets/plot.ogl'.\n\n");
    EXPECT_GT(driving_screen.circuit_list, 0);
    EXPECT_FLOAT_EQ(-vehicle_state.x, -7000.0f);
    EXPECT_EQ(driven_circuit.course.start, 0);
    EXPECT_EQ(driven_circuit.circuit->sections, ring(-8000, 5000).sections);
    // The file gone since the read is a change, said once.
    EXPECT_EQ(follow(CIRCUIT_CHECK_MS),
              "\nLe circuit Circuits/Essai.cir a disparu : le circuit affich\351 reste en "
              "place.\n");
}

TEST_F(DrivenCircuitTest, ReplacedRemovedUnreadableAndBack)
{
    ASSERT_TRUE(write_circuit_file(world_folders.circuit_path, ring(-8000, 5000)));
    testing::internal::CaptureStdout();
    start_circuit();
    testing::internal::GetCapturedStdout();
    const int first = driving_screen.circuit_list;
    const VehicleState placed = vehicle_state;

    // Replaced by rename: seen at the next check, read once it has held still.
    ASSERT_TRUE(
        write_circuit_file(world_folders.circuit_path, ring(-8000, 5000, "Objets/plot.ogl")));
    EXPECT_EQ(follow(CIRCUIT_CHECK_MS - 1), "");
    EXPECT_EQ(follow(1), "");
    EXPECT_EQ(follow(CIRCUIT_SETTLE_MS - 1), "");
    EXPECT_EQ(driving_screen.circuit_list, first);
    EXPECT_EQ(follow(1), "\nFin de lecture du fichier de donn\351es 'Objets/plot.ogl'.\n\n"
                         "Circuit Circuits/Essai.cir recharg\351.\n");
    EXPECT_GT(driving_screen.circuit_list, 0);
    EXPECT_NE(driving_screen.circuit_list, first);
    EXPECT_FALSE(glIsList(static_cast<GLuint>(first))) << "the old list is kept";
    EXPECT_EQ(vehicle_state.x, placed.x);
    EXPECT_EQ(vehicle_state.z, placed.z);
    EXPECT_EQ(follow(CIRCUIT_CHECK_MS), "") << "an unchanged file is not rebuilt";

    // Removed: the circuit stays, and the line is printed once, at once.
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
    EXPECT_EQ(settle(), "\nImpossible de relire le circuit Circuits/Essai.cir (c'est un dossier) : "
                        "le circuit affich\351 reste en place.\n");
    EXPECT_EQ(settle(), "");
    EXPECT_EQ(driving_screen.circuit_list, second);

    // Back again.
    fs::remove(world_folders.circuit_path);
    ASSERT_TRUE(write_circuit_file(world_folders.circuit_path, ring(-8000, 5000)));
    EXPECT_EQ(settle(), "\nCircuit Circuits/Essai.cir recharg\351.\n");
    EXPECT_NE(driving_screen.circuit_list, second);
    EXPECT_FALSE(glIsList(static_cast<GLuint>(second)));
}

// What is not a whole circuit file is never shown: the circuit on screen stays, one line says
// why (with the line of the first fault), once for each change.
TEST_F(DrivenCircuitTest, OnlyAWholeFileReplacesTheCircuit)
{
    const std::string whole = format_circuit_file(ring(-8000, 5000));
    ASSERT_TRUE(write_file_atomically(world_folders.circuit_path, whole));
    testing::internal::CaptureStdout();
    start_circuit();
    testing::internal::GetCapturedStdout();
    const int shown = driving_screen.circuit_list;
    const Circuit moved = ring(-8000, 9000);
    const std::string next = format_circuit_file(moved);
    const std::string refused = "\nImpossible de relire le circuit Circuits/Essai.cir (";
    const std::string stays = ") : le circuit affich\351 reste en place.\n";

    // Where the fourth section record starts (line 33: two header lines, ten lines a record).
    std::size_t fourth = 0;
    for (int n = 0; n < 4; ++n) fourth = next.find("Point gauche", fourth + 1);
    struct Case {
        const char* what;
        std::string bytes;  // written in place
        std::string reason;
    };
    const Case cases[] = {
        {"cut inside the fourth section", next.substr(0, fourth + 40),
         "ligne 33 : section coup\351e par la fin du fichier : elle est ignor\351e"},
        {"cut after three whole sections", next.substr(0, fourth),
         "ligne 33 : ligne \253 Les objets de la scene. \273 manquante : aucun objet n'est "
         "plac\351"},
        {"the two header lines alone", "DONNEES D'UN CIRCUIT\nLe Circuit\n",
         "ligne 3 : ligne \253 Les objets de la scene. \273 manquante : aucun objet n'est "
         "plac\351"},
        {"garbage", "garbage",
         "ligne 1 : ligne d'en-t\352te \253 Le Circuit \273 manquante : fichier trop court"},
        {"empty", "", "ligne 1 : fichier vide : ni en-t\352te, ni section, ni objet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::ofstream out(world_folders.circuit_path, std::ios::binary | std::ios::trunc);
            out << c.bytes;
        }
        EXPECT_EQ(settle(), refused + c.reason + stays);
        EXPECT_EQ(settle(), "") << "said once";
        EXPECT_EQ(driving_screen.circuit_list, shown);
        EXPECT_TRUE(glIsList(static_cast<GLuint>(shown)));
    }

    // A fifo in its place is refused at once, and nothing waits for a writer.
    fs::remove(world_folders.circuit_path);
    ASSERT_EQ(mkfifo(world_folders.circuit_path.c_str(), 0600), 0);
    EXPECT_EQ(settle(), refused + "pas un fichier ordinaire" + stays);
    EXPECT_EQ(driving_screen.circuit_list, shown);

    // Whole again: shown.
    fs::remove(world_folders.circuit_path);
    {
        std::ofstream out(world_folders.circuit_path, std::ios::binary | std::ios::trunc);
        out << next;
    }
    EXPECT_EQ(settle(), "\nCircuit Circuits/Essai.cir recharg\351.\n");
    EXPECT_NE(driving_screen.circuit_list, shown);
    EXPECT_EQ(driven_circuit.circuit->sections, moved.sections);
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
