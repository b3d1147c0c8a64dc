// The options every program of the suite answers before freeglut sees its command line:
// --help, --version, and a usage error for any other option that is not one of freeglut's own.
// Positional arguments (those not starting with '-') and freeglut's X options pass through
// untouched, for glutInit and the program to read afterwards.
#pragma once

#include <string>
#include <vector>

// A flag of one program's own (korvex's --tableau): the scan lets it pass, as freeglut's.
struct ProgramOption {
    std::string word;  // "--tableau"
    std::string help;  // its lines among the options of --help, each "  ..." and ending "\n"
};

// What a program says about itself, in Windows-1252.
struct ProgramUsage {
    std::string name;       // "korvex"
    std::string arguments;  // the positional arguments of the usage line, empty when none
    std::string summary;    // one line saying what the program is
    std::string details;    // the keys and where files are looked for, after the options
};

enum class CommandAction { RUN, HELP, VERSION, UNKNOWN_OPTION };

struct CommandScan {
    CommandAction action = CommandAction::RUN;
    std::string option;  // the unknown option
};

// Reads argv[1..argc) left to right; the first --help, --version or unknown option decides.
// The value after freeglut's -display and -geometry is skipped, whatever it looks like; the
// program's own flags pass like freeglut's.
CommandScan scan_command_line(int argc, const char* const* argv,
                              const std::vector<ProgramOption>& own = {});

std::string usage_line(const ProgramUsage& usage);
std::string help_text(const ProgramUsage& usage, const std::vector<ProgramOption>& own = {});
std::string version_text(const ProgramUsage& usage);
std::string unknown_option_text(const ProgramUsage& usage, const std::string& option);

// Answers --help or --version on standard output (result 0), or an unknown option on standard
// error (result 2), without any GLUT call; -1 when the program is to run.
int answer_command_line(int argc, const char* const* argv, const ProgramUsage& usage,
                        const std::vector<ProgramOption>& own = {});
