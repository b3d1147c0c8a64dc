// How korvex decides where its world is and which circuit it drives.
#include "korvex/world_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace korvex;

namespace {

// Each row fixes a full search situation and the whole plan expected from it, so plan_world is
// exercised with made-up paths and flags.
TEST(WorldPlan, FoldersCircuitAndMessageBySituation)
{
    struct Case {
        const char* what;
        // Rows fill this by position: working directory, whether a world is there, installed
        // folder, whether a world is there, the named circuit, that circuit's world folder.
        // Reordering the struct's members would silently change what the rows mean.
        WorldSearch search;
        // Compared as a vector, so order counts: a named circuit's world comes before the
        // installed one. A world in the working directory gives an empty list, not "/w".
        std::vector<std::string> folders;
        std::string circuit;
        bool message;
    };
    const Case cases[] = {
        {"world in the working directory: nothing searched",
         {"/w", true, "/p/share/korvex", true, "", ""},
         {},
         "Circuits/Velmo.cir",
         false},
        {"installed world used when the working directory has none",
         {"/w", false, "/p/share/korvex", true, "", ""},
         {"/p/share/korvex"},
         "Circuits/Velmo.cir",
         false},
        {"no world anywhere",
         {"/w", false, "/p/share/korvex", false, "", ""},
         {},
         "Circuits/Velmo.cir",
         true},
        {"a named circuit's world, searched before the installed one",
         {"/w", false, "/p/share/korvex", true, "/m/Circuits/E.cir", "/m"},
         {"/m", "/p/share/korvex"},
         "/m/Circuits/E.cir",
         false},
        {"a named circuit beside a working world",
         {"/w", true, "", false, "Circuits/E.cir", ""},
         {},
         "Circuits/E.cir",
         false},
        {"a named circuit brings its own world: no missing-world line",
         {"/w", false, "/p/share/korvex", false, "/m/Circuits/E.cir", "/m"},
         {"/m"},
         "/m/Circuits/E.cir",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WorldPlan plan = plan_world(c.search);
        EXPECT_EQ(plan.folders, c.folders);
        EXPECT_EQ(plan.circuit, c.circuit);
        // Only the presence of a message is compared here; its wording is pinned by the next test.
        EXPECT_EQ(!plan.missing_world_message.empty(), c.message);
    }
}

TEST(WorldPlan, MissingWorldLineSaysWhereItLooked)
{
    const WorldPlan plan = plan_world({"/home/u", false, "/opt/k/share/korvex", false, "", ""});
    // The message is Latin-1: \351 is the single byte for e acute, so a UTF-8 text would not
    // match.
    EXPECT_EQ(plan.missing_world_message,
              "Aucun monde trouv\351 : ni /home/u/Circuits/Velmo.cir ni "
              "/opt/k/share/korvex/Circuits/Velmo.cir n'existe.\n");
    // The first newline is the last byte, so the message is exactly one line.
    EXPECT_EQ(plan.missing_world_message.find('\n'), plan.missing_world_message.size() - 1);
}

TEST(WorldFolders, CircuitArgumentIsTheFirstNonOption)
{
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // An unknown option takes no value, so "a.cir" after "--option" is the circuit, while
    // "--vehicule" also consumes the word after it.
    const Case cases[] = {
        {{"korvex"}, ""},
        {{"korvex", "Circuits/Essai.cir"}, "Circuits/Essai.cir"},
        {{"korvex", "--option", "a.cir", "b.cir"}, "a.cir"},
        {{"korvex", "-x", ""}, ""},
        // The vehicle's name is no circuit.
        {{"korvex", "--vehicule", "moto", "Circuits/Fasta.cir"}, "Circuits/Fasta.cir"},
        {{"korvex", "--vehicule", "f1"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        // The pointers borrow the buffers of c.args, so the loop must take references: with copies
        // they would dangle.
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        EXPECT_EQ(circuit_argument(static_cast<int>(argv.size()), argv.data()), c.expected);
    }
}

// The rule itself is common's (world_folder_of); korvex takes it from the absolute name, so
// that the folder compares with the working directory.
TEST(WorldFolders, WorldOfACircuitIsTheFolderAboveItsFolderMadeAbsolute)
{
    EXPECT_EQ(circuit_world_folder("/home/u/mondes/m/Circuits/Essai.cir"), "/home/u/mondes/m");
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(circuit_world_folder("Circuits/E.cir"), cwd);
    EXPECT_EQ(circuit_world_folder("m/Circuits/E.cir"), cwd + "/m");
    // The ".." is resolved before climbing: m/x/../Circuits/E.cir becomes m/Circuits/E.cir, whose
    // world is m.
    EXPECT_EQ(circuit_world_folder("m/x/../Circuits/E.cir"), cwd + "/m");
    // A bare name lies in the working directory itself, so its world is that directory's parent.
    EXPECT_EQ(circuit_world_folder("E.cir"), std::filesystem::path(cwd).parent_path().string());
}

TEST(WorldFolders, InstalledWorldIsBesideTheExecutablesFolder)
{
    // This test program stands for the executable: its folder's ../share/korvex.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    // For /a/bin/test, two parent steps give /a, hence /a/share/korvex.
    const std::string expected =
        (exe.parent_path().parent_path() / "share" / "korvex").lexically_normal().string();
    EXPECT_EQ(installed_world_folder(), expected);
}

}  // namespace
