// The options every program of the suite answers before freeglut sees its command line:
// --help, --version, and a usage error for any other option that is not one of freeglut's own.
// Positional arguments (those not starting with '-') and freeglut's X options pass through
// untouched, for glutInit and the program to read afterwards.
#pragma once

#include <string>
#include <vector>

// An option of the program's own: a flag ("--tableau", no values), or one that takes one of a
// few values as the next word ("--vehicule f1").
struct ProgramOption {
    std::string name;                 // "--vehicule"
    std::vector<std::string> values;  // the values it accepts; none for a flag
    std::string help;                 // its line of the options list, with its line end
};

// What a program says about itself, in Windows-1252.
struct ProgramUsage {
    std::string name;       // "korvex"
    std::string arguments;  // the positional arguments of the usage line, empty when none
    std::string summary;    // one line saying what the program is
    std::string details;    // the keys and where files are looked for, after the options
    std::vector<ProgramOption> options = {};  // the program's own options, if any
};

enum class CommandAction { RUN, HELP, VERSION, UNKNOWN_OPTION, MISSING_VALUE, BAD_VALUE };

struct CommandScan {
    CommandAction action = CommandAction::RUN;
    std::string option;  // the unknown option, or the option whose value is missing or wrong
    std::string value;   // the wrong value
};

// Reads argv[1..argc) left to right; the first --help, --version or unknown option decides,
// and so does one of `own` options without a value or with one it does not accept. The value
// after freeglut's -display and -geometry is skipped, whatever it looks like; so is the value
// of one of `own`.
CommandScan scan_command_line(int argc, const char* const* argv,
                              const std::vector<ProgramOption>& own = {});

// The value given to `option` (the last one when given more than once); empty when absent.
std::string option_value(int argc, const char* const* argv, const std::string& option);
// The arguments that are neither options nor the value of one of `own`, in order. Meant for
// the command line as glutInit leaves it, freeglut's own options taken out.
std::vector<std::string> positional_arguments(int argc, const char* const* argv,
                                              const std::vector<ProgramOption>& own = {});

std::string usage_line(const ProgramUsage& usage);
std::string help_text(const ProgramUsage& usage);
std::string version_text(const ProgramUsage& usage);
std::string unknown_option_text(const ProgramUsage& usage, const std::string& option);
// A scan that refused an option's value (or its lack of one): the line saying so, then usage.
std::string bad_value_text(const ProgramUsage& usage, const CommandScan& scan);

// Answers --help or --version on standard output (result 0), or an unknown option on standard
// error (result 2), without any GLUT call; -1 when the program is to run.
int answer_command_line(int argc, const char* const* argv, const ProgramUsage& usage);
