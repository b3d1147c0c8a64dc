// Where ogltool finds ogltool-render: beside itself (the build tree), else in
// ../libexec/korvex from its bin/ folder (an installed suite); nothing else is taken for it.
#include "ogltool/render_launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Each test gets its own folder tree, named by process id and removed afterwards. self() names a
// bin/ogltool that no test here creates, so the lookup is exercised on the path alone.
class RenderProgram : public testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("render-launch-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(root / "bin"); }
    void TearDown() override { fs::remove_all(root); }
    void put(const fs::path& p, bool executable)
    {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "#!/bin/sh\n";
        // The temporary stream closes at the end of its statement, so the file is there for chmod,
        // which sets the exact mode whatever the umask.
        chmod(p.c_str(), executable ? 0755 : 0644);
    }
    std::string self() const { return (root / "bin/ogltool").string(); }
};

TEST_F(RenderProgram, BesideThenInstalledThenNone)
{
    EXPECT_EQ(ogltool::render_program_beside(self()), "");
    put(root / "libexec/korvex/ogltool-render", true);
    EXPECT_EQ(ogltool::render_program_beside(self()),
              (root / "libexec/korvex/ogltool-render").string());
    // The installed copy still stands, so this checks that the neighbour wins.
    put(root / "bin/ogltool-render", true);
    EXPECT_EQ(ogltool::render_program_beside(self()), (root / "bin/ogltool-render").string());
}

TEST_F(RenderProgram, NotExecutableOrNotAFileIsNotTaken)
{
    put(root / "bin/ogltool-render", false);
    // A folder normally has execute bits, so a check of permissions alone would take it.
    fs::create_directories(root / "libexec/korvex/ogltool-render");
    EXPECT_EQ(ogltool::render_program_beside(self()), "");
}

}  // namespace
