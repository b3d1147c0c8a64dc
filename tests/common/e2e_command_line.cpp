// --help, --version and an unknown option of the three programs, run with no DISPLAY: each
// answers on the console without touching X; and freeglut's -display still picks the screen.
#include "common/suite_version.h"
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

struct Tool {
    const char* name;
    const char* binary;
    const char* arguments;  // as the usage line shows them
    const char* key_line;   // a line of its keys in the help
};

struct Outcome {
    int status;
    std::string out, err;
};

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The program with DISPLAY removed from its environment, in an empty folder.
Outcome run_without_display(const TempDir& dir, const char* binary, const std::string& args)
{
    const std::string out = dir.file("out"), err = dir.file("err");
    const int status =
        run_command("cd '" + dir.path() + "' && env -u DISPLAY -u XAUTHORITY '" + binary + "' " +
                    args + " >'" + out + "' 2>'" + err + "' </dev/null");
    return {status, read_file(out), read_file(err)};
}

bool has_utf8_accent(const std::string& s)
{
    return s.find("\303\251") != std::string::npos || s.find("\303\250") != std::string::npos;
}

class Options : public testing::TestWithParam<Tool> {};

TEST_P(Options, HelpVersionAndUnknownOptionNeedNoDisplay)
{
    const Tool& t = GetParam();
    TempDir dir;
    const std::string usage =
        std::string("Usage : ") + t.name + " [--help] [--version] [options X]" + t.arguments + "\n";

    const Outcome help = run_without_display(dir, t.binary, "--help");
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out.rfind(usage, 0), 0u) << help.out.substr(0, 200);
    EXPECT_NE(help.out.find(t.key_line), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Fichiers :\n"), std::string::npos);
    EXPECT_NE(help.out.find("fen\352tre"), std::string::npos) << "not in Windows-1252";
    EXPECT_FALSE(has_utf8_accent(help.out));
    EXPECT_EQ(help.out.find("Korvex: Un"), std::string::npos) << "the banner: it started";
    EXPECT_EQ(help.err, "");

    const Outcome version = run_without_display(dir, t.binary, "--version");
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, std::string(t.name) + " (Korvex) " + SUITE_VERSION_STRING + "\n");
    EXPECT_EQ(version.err, "");

    // The unknown option is reported even after a positional argument and X options.
    const Outcome bad = run_without_display(dir, t.binary, "-geometry 300x200 x.ogl --vitesse=3");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, std::string(t.name) + " : option inconnue --vitesse=3\n" + usage);

    // freeglut's options pass through to glutInit, which then finds no display: the program's
    // own window error, not a usage error.
    const Outcome plain = run_without_display(dir, t.binary, "-iconic");
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.out.find("Erreur lors de la cr\351ation de la fen\352tre"), std::string::npos)
        << plain.out << plain.err;
    EXPECT_EQ(plain.err.find("option inconnue"), std::string::npos) << plain.err;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, Options,
    testing::Values(Tool{"korvex", KORVEX_BIN, " [--vehicule f1|moto] [CIRCUIT.cir]",
                         "ENTREE       part sur le"},
                    Tool{"facetor", FACETOR_BIN, " [OBJET.ogl]", "[F1] .... Obtenir cette aide."},
                    Tool{"tracelay", TRACELAY_BIN, "", "  e               ferme le circuit"}),
    [](const testing::TestParamInfo<Tool>& info) { return info.param.name; });

// korvex's --vehicule takes f1 or moto; anything else, or nothing, is a usage error answered
// without a display, like an unknown option.
TEST(VehicleOption, WrongOrMissingValueIsAUsageError)
{
    TempDir dir;
    const std::string usage =
        "Usage : korvex [--help] [--version] [options X] [--vehicule f1|moto] [CIRCUIT.cir]\n";
    struct Case {
        const char* args;
        std::string err;
    };
    const Case cases[] = {
        {"--vehicule velo", "korvex : valeur inconnue velo pour --vehicule (f1 ou moto)\n"},
        {"--vehicule F1", "korvex : valeur inconnue F1 pour --vehicule (f1 ou moto)\n"},
        {"Circuits/Velmo.cir --vehicule",
         "korvex : l'option --vehicule attend une valeur : f1 ou moto\n"},
        // The value is the next word, whatever it looks like.
        {"--vehicule --help", "korvex : valeur inconnue --help pour --vehicule (f1 ou moto)\n"},
    };
    for (const Case& c : cases) {
        const Outcome o = run_without_display(dir, KORVEX_BIN, c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_EQ(o.out, "") << c.args;
        EXPECT_EQ(o.err, c.err + usage) << c.args;
    }
    // A good value passes the scan: without a display, the window error follows.
    const Outcome good = run_without_display(dir, KORVEX_BIN, "--vehicule moto");
    EXPECT_EQ(good.status, 1);
    EXPECT_NE(good.out.find("Erreur lors de la cr\351ation de la fen\352tre"), std::string::npos);
}

// -display names the screen: the environment points elsewhere, yet the window opens there.
TEST(GlutOptions, DisplayOptionChoosesTheScreen)
{
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    ASSERT_FALSE(display.empty());
    TempDir dir;
    setenv("DISPLAY", ":9876", 1);
    Program tracelay(TRACELAY_BIN, {"-display", display, "-sync"}, dir.path());
    setenv("DISPLAY", display.c_str(), 1);
    const std::string wid = tracelay.wait_window("^Korvex - Editeur de circuit -$");
    ASSERT_FALSE(wid.empty()) << tracelay.stderr_bytes();
    tracelay.keys(wid, {"Escape"});
    EXPECT_EQ(tracelay.wait_exit(), 0);
}

}  // namespace
