// Saving and loading circuits without objects, which needs no GL context.
#include "tests/tracelay/support_files.h"
#include "tests/tracelay/support_reset.h"
#include "tracelay/circuit_io.h"
#include "tracelay/controls.h"
#include "tracelay/track_model.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <climits>
#include <filesystem>
#include <set>

using namespace tracelay;
namespace fs = std::filesystem;

namespace {

using tracelay_test::read_file;
using tracelay_test::write_file;

// The circuit lives in the global track, so the editor is reset before each test, to start from a
// known state, and again after it, so that nothing leaks into tests that run later in the same
// process.
class CircuitSave : public ::testing::Test {
protected:
    void SetUp() override { tracelay_test::reset_editor(); }
    void TearDown() override { tracelay_test::reset_editor(); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // dir_ is a reference into scratch_. Members are built in the order of declaration, so
    // scratch_ must stay above it.
    tracelay_test::ScratchDir scratch_{"tracelay_save"};
    const fs::path& dir_ = scratch_.path();
};

const std::string EMPTY_CIRCUIT = "DONNEES D'UN CIRCUIT\nLe Circuit\nLes objets de la scene.\n";

TEST_F(CircuitSave, EmptyModelWritesHeadersOnly)
{
    ASSERT_EQ(save_circuit(path("vide.cir")), 1);
    EXPECT_EQ(read_file(path("vide.cir")), EMPTY_CIRCUIT);

    // A section that the file does not hold, so the load must replace the model, not add to it.
    // The cursor is no part of the file and must come through unchanged.
    append_section({1, 2, 3}, {4, 5, 6}, 7);
    track.cursor = {9, 9, 9};
    ASSERT_EQ(load_circuit(path("vide.cir")), 1);
    EXPECT_TRUE(track.track_sections.empty());
    EXPECT_TRUE(track.placed_objects.empty());
    EXPECT_EQ(track.cursor, (CircuitPoint{9, 9, 9}));
}

TEST_F(CircuitSave, ExactBytesOfSectionsAndObjects)
{
    special_key(GLUT_KEY_UP, 0, 0);
    special_key(GLUT_KEY_LEFT, 0, 0);
    append_section({-1, -2, INT_MIN}, {INT_MAX, 0, -7}, -350);
    // Objects as place_object links them: the newest at the head.
    track.placed_objects.push_front(PlacedObject{"Objets/arbre.ogl", {10, 0, -20}, 1.0f, 0, 3});
    track.placed_objects.push_front(
        PlacedObject{"Objets/tribune.ogl", {-300, 5, 40}, 0.5f, -90, 4});
    // The scale key twice: 1.1 x 1.1 in single precision is written 1.210000.
    handle_key('\t');
    // The first Tab selected the newest object, tribune.ogl, so its scale goes from 0.5 to 0.5 x
    // 1.21 = 0.605. The two Tabs that follow pass arbre.ogl and end the selection.
    handle_key('*');
    handle_key('*');
    handle_key('\t');
    handle_key('\t');

    ASSERT_EQ(save_circuit(path("piste.cir")), 1);
    // Objects come out in list order, newest first, which is why number 4 stands before number 3.
    // An octal escape takes at most three digits, so "\2604" is one byte followed by the digit 4.
    EXPECT_EQ(read_file(path("piste.cir")),
              "DONNEES D'UN CIRCUIT\n"
              "Le Circuit\n"
              "Point gauche : \n\tx = 99\n\ty = 50\n\tz = 74\n"
              "Point droite : \n\tx = 100\n\ty = 50\n\tz = -74\n"
              "Direction : 0\n\n"
              "Point gauche : \n\tx = 211\n\ty = 50\n\tz = 56\n"
              "Point droite : \n\tx = 184\n\ty = 50\n\tz = -90\n"
              "Direction : -10\n\n"
              "Point gauche : \n\tx = -1\n\ty = -2\n\tz = -2147483648\n"
              "Point droite : \n\tx = 2147483647\n\ty = 0\n\tz = -7\n"
              "Direction : -350\n\n"
              "Les objets de la scene.\n"
              "Objet n\2604\n"
              "\tNom du fichier : Objets/tribune.ogl\n"
              "\tPosition de depart : x=-300, y=5, z=40\n"
              "\tEchelle : 0.605000\n"
              "\tDirection : -90\n\n"
              "Objet n\2603\n"
              "\tNom du fichier : Objets/arbre.ogl\n"
              "\tPosition de depart : x=10, y=0, z=-20\n"
              "\tEchelle : 1.000000\n"
              "\tDirection : 0\n\n");
}

TEST_F(CircuitSave, ScaleOfOnePointOneSquaredIsWrittenSoExactly)
{
    track.placed_objects.push_front(PlacedObject{"a.ogl", {0, 0, 0}, 1.0f, 0, 1});
    // The scale key acts only on a selected object, so Tab has to come first.
    handle_key('\t');
    handle_key('*');
    handle_key('*');
    ASSERT_EQ(save_circuit(path("s.cir")), 1);
    EXPECT_NE(read_file(path("s.cir")).find("\tEchelle : 1.210000\n"), std::string::npos);
}

TEST_F(CircuitSave, SectionsSurviveRoundTrip)
{
    // The rows cover what a reader or writer could spoil: both ends of the int range, directions
    // beyond a full turn (-370 and 725 must not be reduced), an all-zero section, and a last
    // section equal to the first, which must not be merged with it.
    const std::vector<CircuitSection> sections = {
        {{99, 50, 74}, {100, 50, -74}, 0},
        {{-5, -50, INT_MIN}, {INT_MAX, 0, -1}, -370},
        {{0, 0, 0}, {0, 0, 0}, 725},
        {{99, 50, 74}, {100, 50, -74}, 0},
    };
    track.track_sections = sections;
    ASSERT_EQ(save_circuit(path("a.cir")), 1);
    clear_sections();
    append_section({1, 1, 1}, {2, 2, 2}, 3);
    // These values differ from the ones a reset gives (0, 10 and 300), so a load that reset the
    // drawing state would show.
    track.heading = 33;
    track.turn_step = 4;
    track.track_width = 5;
    ASSERT_EQ(load_circuit(path("a.cir")), 1);
    EXPECT_EQ(track.track_sections, sections);
    // Loading leaves the drawing state where it was.
    EXPECT_EQ(track.heading, 33);
    EXPECT_EQ(track.turn_step, 4);
    EXPECT_EQ(track.track_width, 5);
    // Saving what was loaded must give the same bytes again, which also catches a loss that
    // comparing the sections could miss.
    ASSERT_EQ(save_circuit(path("b.cir")), 1);
    EXPECT_EQ(read_file(path("a.cir")), read_file(path("b.cir")));
}

TEST_F(CircuitSave, FailedLoadKeepsCircuit)
{
    fs::create_directories(dir_ / "dossier.cir");
    const std::string unreadable = path("verrou.cir");
    // The content is a valid circuit, so the missing read permission is the only reason for the
    // load to fail.
    write_file(unreadable, EMPTY_CIRCUIT);
    ::chmod(unreadable.c_str(), 0);
    const bool root = ::geteuid() == 0;

    for (const std::string& p : {path("absent.cir"), path("dossier.cir"), unreadable}) {
        if (p == unreadable && root) continue;  // root reads it anyway
        SCOPED_TRACE(p);
        tracelay_test::reset_editor();
        append_section({1, 2, 3}, {4, 5, 6}, 7);
        track.placed_objects.push_front(PlacedObject{"a.ogl", {0, 0, 0}, 1.0f, 0, 1});
        handle_key('\t');
        EXPECT_EQ(load_circuit(p), 0);
        EXPECT_EQ(track.track_sections.size(), 1u);
        EXPECT_EQ(track.placed_objects.size(), 1u);
        // selected_object points into placed_objects. The address is compared because a failed
        // load that rebuilt the list, even with equal objects, would leave the selection pointing
        // at a destroyed one.
        EXPECT_EQ(track.selected_object, &track.placed_objects.front());
        EXPECT_EQ(track.object_mode, 1);
    }
}

TEST_F(CircuitSave, FailedSaveReturnsZeroAndKeepsOldFile)
{
    const std::string old_text = "ancien contenu\n";
    append_section({1, 2, 3}, {4, 5, 6}, 7);

    // A directory standing where the file should go.
    fs::create_directories(dir_ / "dossier.cir");
    EXPECT_EQ(save_circuit(path("dossier.cir")), 0);
    EXPECT_TRUE(fs::is_directory(dir_ / "dossier.cir"));

    // A folder that does not exist.
    EXPECT_EQ(save_circuit(path("absent/piste.cir")), 0);
    EXPECT_FALSE(fs::exists(dir_ / "absent"));

    // A folder that cannot be written: the file there stays as it was.
    if (::geteuid() != 0) {
        fs::create_directories(dir_ / "ro");
        write_file(dir_ / "ro" / "piste.cir", old_text);
        // Only the folder loses its write permission. The save must still fail, which means that
        // it needs to write in the folder and does not simply overwrite the file in place.
        fs::permissions(dir_ / "ro", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(save_circuit(path("ro/piste.cir")), 0);
        EXPECT_EQ(read_file(dir_ / "ro" / "piste.cir"), old_text);
        // Write permission comes back so that the folder's content can be deleted later.
        fs::permissions(dir_ / "ro", fs::perms::owner_all);
    }

    // A write that fails half-way (here the file size limit; a full disk acts the same): the
    // file that was there stays whole.
    write_file(dir_ / "piste.cir", old_text);
    // With the section above this makes 21 sections of at least 89 bytes each, about 1900 bytes,
    // so the 200-byte limit below strikes in the middle of the data.
    for (int i = 0; i < 20; ++i) append_section({i, 0, 0}, {i, 0, 100}, i);
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit fails with
    // an error that save_circuit can report, so this must come before the limit is lowered.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit changes. A process may raise that again up to its hard limit without
    // privileges.
    small.rlim_cur = 200;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is restored, because the limit holds for the
    // whole process and would also cut a test report written to a file.
    const int written = save_circuit(path("piste.cir"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(read_file(dir_ / "piste.cir"), old_text);

    // Nothing is left behind beside the target either.
    std::set<std::string> names;
    // The listing shows a temporary file left by one of the failed saves. It does not descend into
    // folders, so "ro" counts as one name.
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    std::set<std::string> expected = {"dossier.cir", "piste.cir"};
    if (::geteuid() != 0) expected.insert("ro");
    EXPECT_EQ(names, expected);
}

TEST_F(CircuitSave, LoadReadsHandWrittenVariants)
{
    // CRLF line ends, no trailing empty line, other white space and decimal notations.
    write_file(path("crlf.cir"), "DONNEES D'UN CIRCUIT\r\nLe Circuit\r\n"
                                 "Point gauche : \r\n\tx = -3\r\n\ty = 4\r\n\tz = 5\r\n"
                                 "Point droite : \r\n\tx = 6\r\n\ty = 7\r\n\tz = -8\r\n"
                                 "Direction : -9\r\n\r\n"
                                 "Les objets de la scene.\r\n");
    // This file stops right after the last number, with no line end and no objects heading. The
    // end of the file must close the section just as the heading does.
    write_file(path("bout.cir"), "DONNEES D'UN CIRCUIT\nLe Circuit\n"
                                 "Point gauche : \n\tx = -3\n\ty = 4\n\tz = 5\n"
                                 "Point droite : \n\tx = 6\n\ty = 7\n\tz = -8\n"
                                 "Direction : -9");
    const std::vector<CircuitSection> expected = {{{-3, 4, 5}, {6, 7, -8}, -9}};
    for (const char* name : {"crlf.cir", "bout.cir"}) {
        SCOPED_TRACE(name);
        // Without a reset for each file, the second load could pass on the sections left by the
        // first.
        tracelay_test::reset_editor();
        ASSERT_EQ(load_circuit(path(name)), 1);
        EXPECT_EQ(track.track_sections, expected);
        EXPECT_TRUE(track.placed_objects.empty());
    }
}

}  // namespace
