// The ogltool program's command line: help, version, and the usage errors of each command.
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

ToolRun run_ogltool(const TempDir& dir, const std::vector<std::string>& args)
{
    Program p(OGLTOOL_BIN, args, dir.path());
    const int status = p.wait_exit(60s);
    return {status, p.stdout_bytes(), p.stderr_bytes()};
}

TEST(OgltoolCli, HelpAndVersionSucceedOnStandardOutput)
{
    TempDir dir;
    const ToolRun help = run_ogltool(dir, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("import MODELE.obj SORTIE.ogl"), std::string::npos);
    EXPECT_NE(help.out.find("mod\xE8le"), std::string::npos) << "texts are Windows-1252";
    EXPECT_EQ(help.err, "");

    const ToolRun version = run_ogltool(dir, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "ogltool " SUITE_VERSION "\n");
}

TEST(OgltoolCli, UsageErrorsExitWithTwoAndWriteNothing)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"no command", {}},
        {"unknown command", {"convert", "a.obj", "b.ogl"}},
        {"import without output", {"import", "a.obj"}},
        {"export without output", {"export", "a.ogl"}},
        {"export with a stray argument", {"export", "a.ogl", "b.obj", "c"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const ToolRun r = run_ogltool(dir, c.args);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_NE(r.err.find("ogltool --help"), std::string::npos) << c.what;
    }
}

}  // namespace
