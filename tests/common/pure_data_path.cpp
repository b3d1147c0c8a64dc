// The lookup of data names: the working directory first, then the added folders in order; and
// the world a file belongs to, the folder that lookup searches for the files it names.
#include "common/data_path.h"
#include "common/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fresh folder made the working directory, with "work", "first" and "second" inside.
class DataPath : public testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("data-path-" + std::to_string(getpid()));
    fs::path previous = fs::current_path();

    void SetUp() override
    {
        fs::create_directories(root / "work");
        fs::current_path(root / "work");
        clear_data_folders();
    }
    void TearDown() override
    {
        clear_data_folders();
        fs::current_path(previous);
        fs::remove_all(root);
    }
    std::string folder(const std::string& name) const { return (root / name).string(); }
    void put(const std::string& path) const
    {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(write_file_atomically(path, "x"));
    }
};

TEST_F(DataPath, WithoutFoldersEveryNameIsOpenedAsGiven)
{
    for (const char* name : {"Objets/moto.ogl", "", "/absent/x.ogl", "../x", "a b"})
        EXPECT_EQ(resolve_data_path(name), name);
}

TEST_F(DataPath, WorkingDirectoryFirstThenFoldersInOrder)
{
    put(folder("second") + "/Objets/a.ogl");
    put(folder("second") + "/Textures/t.rgb");
    put(folder("first") + "/Textures/t.rgb");
    put("Objets/here.ogl");
    put(folder("first") + "/Objets/here.ogl");
    add_data_folder(folder("first"));
    add_data_folder(folder("second") + "/");  // a trailing slash is no second separator

    struct Case {
        std::string name, expected;
    };
    const Case cases[] = {
        {"Objets/here.ogl", "Objets/here.ogl"},                   // the working directory wins
        {"Textures/t.rgb", folder("first") + "/Textures/t.rgb"},  // then the first folder added
        {"Objets/a.ogl", folder("second") + "/Objets/a.ogl"},
        {"Objets/nowhere.ogl", "Objets/nowhere.ogl"},  // found nowhere: the name as asked
        {folder("second") + "/Objets/a.ogl", folder("second") + "/Objets/a.ogl"},
        {"/Objets/a.ogl", "/Objets/a.ogl"},  // absolute names are never searched for
    };
    for (const Case& c : cases) EXPECT_EQ(resolve_data_path(c.name), c.expected) << c.name;
}

TEST(WorldFolder, TheFolderAboveTheFolderTheFileLiesIn)
{
    struct Case {
        const char* file;
        const char* world;
    };
    const Case cases[] = {
        {"World/Objets/x.ogl", "World"},
        {"World/Circuits/x.cir", "World"},
        {"mondes/m/Circuits/E.cir", "mondes/m"},
        {"Objets/x.ogl", "."},
        {"x.ogl", ".."},
        {"../x.ogl", "../.."},
        {"a/b/../Circuits/E.cir", "a"},
        {"/home/u/mondes/m/Circuits/Essai.cir", "/home/u/mondes/m"},
        {"/a/./b/../Circuits/E.cir", "/a"},
        {"/Circuits/E.cir", "/"},
        {"/E.cir", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(world_folder_of(c.file), c.world) << c.file;
}

// The rule korvex opens its files by and ogltool checks them by: whatever exists from the
// working directory comes first, even a folder, which then fails to open as it would in korvex.
TEST_F(DataPath, TheFileThatOpensIsTheFirstThatExists)
{
    const std::string world = folder("World");
    put("Objets/here.ogl");
    fs::create_directories("Objets/folder.ogl");
    put(world + "/Objets/here.ogl");
    put(world + "/Objets/folder.ogl");
    put(world + "/Objets/far.ogl");
    put(folder("later") + "/Objets/late.ogl");
    put(folder("later") + "/Objets/far.ogl");

    struct Case {
        std::string name;
        std::vector<std::string> folders;
        std::optional<std::string> found;
    };
    const std::vector<std::string> search = {world, "", folder("later")};
    const Case cases[] = {
        {"Objets/here.ogl", search, "Objets/here.ogl"},
        {"Objets/folder.ogl", search, "Objets/folder.ogl"},
        {"Objets/far.ogl", search, world + "/Objets/far.ogl"},
        {"Objets/late.ogl", search, folder("later") + "/Objets/late.ogl"},
        {"Objets/far.ogl", {world + "/"}, world + "/Objets/far.ogl"},
        {"Objets/none.ogl", search, std::nullopt},
        {"", search, std::nullopt},
        {"Objets/far.ogl", {}, std::nullopt},
        {world + "/Objets/far.ogl", {}, world + "/Objets/far.ogl"},
        {"/Objets/far.ogl", search, std::nullopt},  // absolute names are never searched for
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find_data_file(c.name, c.folders), c.found);
    }
    // korvex's lookup is the same rule over the folders it added.
    for (const std::string& f : search) add_data_folder(f);
    for (const Case& c : cases) {
        if (c.folders == search && !c.name.empty()) {
            EXPECT_EQ(resolve_data_path(c.name), c.found.value_or(c.name)) << c.name;
        }
    }
}

TEST_F(DataPath, FoldersAreKeptOnceAndCleared)
{
    add_data_folder(folder("first"));
    add_data_folder(folder("first"));
    add_data_folder("");
    ASSERT_EQ(data_folders().size(), 1u);
    put(folder("first") + "/Circuits/c.cir");
    EXPECT_EQ(resolve_data_path("Circuits/c.cir"), folder("first") + "/Circuits/c.cir");
    clear_data_folders();
    EXPECT_TRUE(data_folders().empty());
    EXPECT_EQ(resolve_data_path("Circuits/c.cir"), "Circuits/c.cir");
}

}  // namespace
