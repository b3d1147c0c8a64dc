// The folders the programs keep their own files in: one rule for the state and the data
// folders, after the base directory rules, and folders made private to the user.
#include "common/suite_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(SuiteFolders, TheBaseDirectoryRules)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/x/data", "/home/moi", "/x/data/korvex"},
        {nullptr, "/home/moi", "/home/moi/.local/share/korvex"},
        {"", "/home/moi", "/home/moi/.local/share/korvex"},
        // A relative value is ignored: a folder relative to wherever the program runs from would
        // scatter the player's files.
        {"relatif/data", "/home/moi", "/home/moi/.local/share/korvex"},
        {nullptr, nullptr, ""},
        {nullptr, "relatif", ""},
        {"relatif", nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(suite_folder(c.xdg, c.home, ".local/share"), c.folder)
            << (c.xdg ? c.xdg : "(none)") << " " << (c.home ? c.home : "(none)");
}

// Sets a variable for the scope of one check, then puts back what was there.
class SetVariable {
public:
    SetVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~SetVariable()
    {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SuiteFolders, StateAndDataFromTheirOwnVariables)
{
    const SetVariable home("HOME", "/home/u");
    {
        const SetVariable state("XDG_STATE_HOME", "/x/state");
        const SetVariable data("XDG_DATA_HOME", "/x/data");
        EXPECT_EQ(suite_state_folder(), "/x/state/korvex");
        EXPECT_EQ(suite_data_folder(), "/x/data/korvex");
    }
    {
        const SetVariable state("XDG_STATE_HOME", "state");
        const SetVariable data("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(suite_state_folder(), "/home/u/.local/state/korvex");
        EXPECT_EQ(suite_data_folder(), "/home/u/.local/share/korvex");
    }
    {
        const SetVariable state("XDG_STATE_HOME", nullptr);
        const SetVariable data("XDG_DATA_HOME", nullptr);
        const SetVariable no_home("HOME", nullptr);
        EXPECT_EQ(suite_state_folder(), "");
        EXPECT_EQ(suite_data_folder(), "");
    }
}

class FolderMaking : public testing::Test {
protected:
    void SetUp() override
    {
        std::string templ = (fs::temp_directory_path() / "suite-folders-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override
    {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(FolderMaking, EachMissingFolderIsMadePrivate)
{
    const fs::path deep = dir / "state" / "korvex";
    ASSERT_TRUE(make_suite_folders(deep.string()));
    for (const fs::path& made : {dir / "state", deep}) {
        struct stat info {};
        ASSERT_EQ(stat(made.c_str(), &info), 0) << made;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << made;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    // Made already, or reached through a link to a folder: nothing to do.
    EXPECT_TRUE(make_suite_folders(deep.string()));
    fs::create_directory_symlink(dir / "state", dir / "lien");
    EXPECT_TRUE(make_suite_folders((dir / "lien" / "korvex").string()));
}

TEST_F(FolderMaking, AFileInTheWayOrARelativePathIsRefused)
{
    std::ofstream(dir / "fichier") << "x";
    errno = 0;
    EXPECT_FALSE(make_suite_folders((dir / "fichier" / "korvex").string()));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_FALSE(make_suite_folders((dir / "fichier").string()));
    EXPECT_FALSE(make_suite_folders("relatif/korvex"));
    EXPECT_FALSE(make_suite_folders(""));
}

}  // namespace
