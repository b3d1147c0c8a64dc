// The shared option scan: which word decides, what passes through to freeglut and the
// program, and the texts printed for each answer.
#include "common/command_line.h"
#include "common/suite_version.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds argument lists to scan_command_line and compares the action, option and value it settles
// on, then checks the helpers and texts that go with such a result. The Scan cases use just the
// shared options, while OwnOptions adds a program option with a fixed choice of values.
// CommandTexts covers the printed wording and ends with answer_command_line, which turns an
// argument list into output and a status. The argument arrays start with a program name, as main
// receives them, and the tests share nothing but constants.
struct ScanCase {
    const char* name;
    std::vector<const char*> args;  // after the program name
    CommandAction action;
    const char* option;  // the unknown option, when there is one
};

class Scan : public testing::TestWithParam<ScanCase> {};

TEST_P(Scan, DecidesFromTheFirstOptionThatMatters)
{
    const ScanCase& c = GetParam();
    // Borrowed pointers to string literals, so copying them is enough. No closing null pointer is
    // added: for {"-display"} the count is 2 and index 2 lies past the end, so the scan must check
    // the count before it takes a value.
    std::vector<const char*> argv{"prog"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const CommandScan scan = scan_command_line(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(scan.action, c.action);
    EXPECT_EQ(scan.option, c.option);
}

constexpr CommandAction RUN = CommandAction::RUN;
constexpr CommandAction HELP = CommandAction::HELP;
constexpr CommandAction VERSION = CommandAction::VERSION;
constexpr CommandAction UNKNOWN = CommandAction::UNKNOWN_OPTION;

// Positional words and freeglut's options let the scan go on; the first other dash word ends it.
// With "-geometry", "-bogus", "--version", the second word is swallowed as a value and the third
// decides. Matches are on whole words, so "--help=x" and "-displa" are unknown. The lambda turns
// the name field into the test's name, which googletest wants unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scan,
    testing::Values(
        ScanCase{"Nothing", {}, RUN, ""}, ScanCase{"Positional", {"Circuits/Essai.cir"}, RUN, ""},
        ScanCase{"PositionalsOnly", {"a.ogl", "b.ogl"}, RUN, ""},
        ScanCase{"EmptyArgument", {""}, RUN, ""}, ScanCase{"Help", {"--help"}, HELP, ""},
        ScanCase{"Version", {"--version"}, VERSION, ""},
        ScanCase{"HelpAfterPositional", {"x.cir", "--help"}, HELP, ""},
        ScanCase{"FirstDecidesHelp", {"--help", "--bogus"}, HELP, ""},
        ScanCase{"FirstDecidesUnknown", {"--bogus", "--help"}, UNKNOWN, "--bogus"},
        ScanCase{"VersionBeforeHelp", {"--version", "--help"}, VERSION, ""},
        ScanCase{"GlutOptions",
                 {"-display", ":3", "-geometry", "640x480+0+0", "-iconic", "-direct", "-indirect",
                  "-gldebug", "-sync", "x.ogl"},
                 RUN,
                 ""},
        // freeglut takes the word after -display as its value, even one that looks like ours.
        ScanCase{"DisplayValueIsSkipped", {"-display", "--help"}, RUN, ""},
        ScanCase{"GeometryValueIsSkipped", {"-geometry", "-bogus", "--version"}, VERSION, ""},
        ScanCase{"DisplayWithoutValue", {"-display"}, RUN, ""},
        ScanCase{"UnknownLong", {"--bogus"}, UNKNOWN, "--bogus"},
        ScanCase{"UnknownShort", {"-h"}, UNKNOWN, "-h"}, ScanCase{"LoneDash", {"-"}, UNKNOWN, "-"},
        ScanCase{"DoubleDash", {"--"}, UNKNOWN, "--"},
        ScanCase{"HelpWithValue", {"--help=x"}, UNKNOWN, "--help=x"},
        ScanCase{"GlutOptionMisspelt", {"-displa", ":0"}, UNKNOWN, "-displa"},
        ScanCase{"UnknownAfterPositional", {"x.ogl", "-q"}, UNKNOWN, "-q"}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// The option word, the values it accepts, and its help line. That line carries its own line end,
// since help_text inserts it as it stands.
const std::vector<ProgramOption> OWN{{"--vehicule", {"f1", "moto"}, "  --vehicule\n"}};

TEST(OwnOptions, ValuesAreCheckedAndSkipped)
{
    struct Case {
        std::vector<const char*> args;
        CommandAction action;
        const char* option;
        const char* value;
    };
    // Order matters here too: "--help" ends the scan before the wrong value "velo" is looked at.
    // The value must be a word of its own, so "--vehicule=f1" counts as another, unknown option.
    const Case cases[] = {
        {{"--vehicule", "f1"}, RUN, "", ""},
        {{"--vehicule", "moto", "x.cir"}, RUN, "", ""},
        // The value is skipped like -geometry's, even when it looks like an option.
        {{"--vehicule", "--help"}, CommandAction::BAD_VALUE, "--vehicule", "--help"},
        {{"--vehicule", "velo"}, CommandAction::BAD_VALUE, "--vehicule", "velo"},
        {{"--vehicule", ""}, CommandAction::BAD_VALUE, "--vehicule", ""},
        {{"x.cir", "--vehicule"}, CommandAction::MISSING_VALUE, "--vehicule", ""},
        {{"--help", "--vehicule", "velo"}, HELP, "", ""},
        {{"--vehicule=f1"}, UNKNOWN, "--vehicule=f1", ""},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"prog"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const CommandScan scan = scan_command_line(static_cast<int>(argv.size()), argv.data(), OWN);
        EXPECT_EQ(scan.action, c.action) << argv.size();
        EXPECT_EQ(scan.option, c.option);
        EXPECT_EQ(scan.value, c.value);
    }
    // Without the program's options, the same word is unknown.
    const char* plain[] = {"prog", "--vehicule", "f1"};
    EXPECT_EQ(scan_command_line(3, plain).action, UNKNOWN);
}

TEST(OwnOptions, ValueAndPositionalArguments)
{
    const char* argv[] = {"korvex", "--vehicule", "moto", "a.cir", "--vehicule", "f1", "b.cir"};
    // The last occurrence wins: of "moto" at index 2 and "f1" at index 5, the full array gives
    // "f1". A count of 3 hides the second pair and gives "moto"; a count of 2 cuts the value off.
    EXPECT_EQ(option_value(7, argv, "--vehicule"), "f1");
    EXPECT_EQ(option_value(3, argv, "--vehicule"), "moto");
    EXPECT_EQ(option_value(2, argv, "--vehicule"), "");
    EXPECT_EQ(positional_arguments(7, argv, OWN), (std::vector<std::string>{"a.cir", "b.cir"}));
    // Without OWN nothing says that "--vehicule" takes a value, so "moto" and "f1" stay as
    // positional words, though the dash words themselves are still dropped.
    EXPECT_EQ(positional_arguments(7, argv),
              (std::vector<std::string>{"moto", "a.cir", "f1", "b.cir"}));
}

TEST(OwnOptions, HelpListsThemAndBadValuesSayWhatIsExpected)
{
    const ProgramUsage usage{"korvex", "[--vehicule f1|moto]", "Un simulateur.", "", OWN};
    EXPECT_NE(help_text(usage).find("les autres options X de freeglut\n  --vehicule\n\n"),
              std::string::npos);
    // Both messages list the accepted values from the usage's own options, joined by " ou ", and
    // close with the usage line.
    EXPECT_EQ(bad_value_text(usage, {CommandAction::BAD_VALUE, "--vehicule", "velo"}),
              "korvex : valeur inconnue velo pour --vehicule (f1 ou moto)\n" + usage_line(usage));
    EXPECT_EQ(bad_value_text(usage, {CommandAction::MISSING_VALUE, "--vehicule", ""}),
              "korvex : l'option --vehicule attend une valeur : f1 ou moto\n" + usage_line(usage));
}

const ProgramUsage SAMPLE{"prog", "[FICHIER]", "Un programme.", "Touches :\n  ECHAP  quitte\n"};
const ProgramUsage BARE{"nu", "", "Sans argument.", ""};

TEST(CommandTexts, UsageLineNamesTheProgramAndItsArguments)
{
    EXPECT_EQ(usage_line(SAMPLE), "Usage : prog [--help] [--version] [options X] [FICHIER]\n");
    // With no argument text the line must end right after the last bracket, without a trailing
    // blank.
    EXPECT_EQ(usage_line(BARE), "Usage : nu [--help] [--version] [options X]\n");
}

TEST(CommandTexts, HelpStartsWithUsageAndEndsWithTheDetails)
{
    const std::string help = help_text(SAMPLE);
    // Searching backwards from position 0 can match at the very start alone, so this is a "starts
    // with" check.
    EXPECT_EQ(help.rfind(usage_line(SAMPLE) + "Un programme.\n\nOptions :\n", 0), 0u) << help;
    EXPECT_NE(help.find("--version"), std::string::npos);
    EXPECT_NE(help.find("-display"), std::string::npos);
    EXPECT_NE(help.find("-geometry"), std::string::npos);
    const std::string tail = "\nTouches :\n  ECHAP  quitte\n";
    // Must stop the test here: with a help text shorter than the tail, the unsigned subtraction
    // below would wrap and substr would throw.
    ASSERT_GE(help.size(), tail.size());
    EXPECT_EQ(help.substr(help.size() - tail.size()), tail);
}

TEST(CommandTexts, VersionAndUnknownOption)
{
    EXPECT_EQ(version_text(SAMPLE), std::string("prog (Korvex) ") + SUITE_VERSION_STRING + "\n");
    EXPECT_EQ(unknown_option_text(SAMPLE, "--x"),
              "prog : option inconnue --x\n" + usage_line(SAMPLE));
}

TEST(CommandTexts, AnswerReturnsTheExitStatusOrRun)
{
    const char* help[] = {"prog", "--help"};
    const char* version[] = {"prog", "--version"};
    const char* bad[] = {"prog", "--x"};
    const char* run[] = {"prog", "-display", ":0", "f"};
    // Both streams are captured across the four calls, so the comparisons below also prove that
    // the run case prints nothing and that errors stay off standard output.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(answer_command_line(2, help, SAMPLE), 0);
    EXPECT_EQ(answer_command_line(2, version, SAMPLE), 0);
    EXPECT_EQ(answer_command_line(2, bad, SAMPLE), 2);
    // -1 tells the caller to carry on; 0 and 2 are exit statuses, for an answered request and a
    // refused option.
    EXPECT_EQ(answer_command_line(4, run, SAMPLE), -1);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, help_text(SAMPLE) + version_text(SAMPLE));
    EXPECT_EQ(err, unknown_option_text(SAMPLE, "--x"));
}

}  // namespace
