// The options shared by the suite's programs: scanning, and the texts they print.
#include "common/command_line.h"

#include "common/suite_version.h"

#include <cstdio>
#include <string_view>

namespace {

// freeglut's glutInit reads these; the first two take the next argument as their value.
constexpr std::string_view GLUT_OPTIONS_WITH_VALUE[] = {"-display", "-geometry"};
constexpr std::string_view GLUT_FLAGS[] = {"-direct", "-indirect", "-iconic", "-gldebug", "-sync"};

template <std::size_t N>
bool is_one_of(std::string_view word, const std::string_view (&list)[N])
{
    for (std::string_view known : list)
        if (word == known) return true;
    return false;
}

bool is_own_option(std::string_view word, const std::vector<ProgramOption>& own)
{
    for (const ProgramOption& option : own)
        if (word == option.word) return true;
    return false;
}

constexpr char OPTIONS_TEXT[] =
    "Options :\n"
    "  --help              affiche cette aide et quitte\n"
    "  --version           affiche la version et quitte\n"
    "  -display ECRAN      l'\351cran X o\371 ouvrir les fen\352tres (sinon $DISPLAY)\n"
    "  -geometry LxH+X+Y   taille et position de la fen\352tre\n"
    "  -iconic, -direct, -indirect, -gldebug, -sync\n"
    "                      les autres options X de freeglut\n";

}  // namespace

CommandScan scan_command_line(int argc, const char* const* argv,
                              const std::vector<ProgramOption>& own)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word.empty() || word[0] != '-') continue;
        if (word == "--help") return {CommandAction::HELP, {}};
        if (word == "--version") return {CommandAction::VERSION, {}};
        if (is_one_of(word, GLUT_OPTIONS_WITH_VALUE)) {
            ++i;
            continue;
        }
        if (is_one_of(word, GLUT_FLAGS)) continue;
        if (is_own_option(word, own)) continue;
        return {CommandAction::UNKNOWN_OPTION, std::string(word)};
    }
    return {};
}

std::string usage_line(const ProgramUsage& usage)
{
    std::string line = "Usage : ";
    line += usage.name;
    line += " [--help] [--version] [options X]";
    if (!usage.arguments.empty()) {
        line += ' ';
        line += usage.arguments;
    }
    return line + '\n';
}

std::string help_text(const ProgramUsage& usage, const std::vector<ProgramOption>& own)
{
    std::string options = OPTIONS_TEXT;
    for (const ProgramOption& option : own) options += option.help;
    return usage_line(usage) + usage.summary + "\n\n" + options + '\n' + usage.details;
}

std::string version_text(const ProgramUsage& usage)
{
    return usage.name + " (Korvex) " + SUITE_VERSION_STRING + '\n';
}

std::string unknown_option_text(const ProgramUsage& usage, const std::string& option)
{
    return usage.name + " : option inconnue " + option + '\n' + usage_line(usage);
}

int answer_command_line(int argc, const char* const* argv, const ProgramUsage& usage,
                        const std::vector<ProgramOption>& own)
{
    const CommandScan scan = scan_command_line(argc, argv, own);
    switch (scan.action) {
    case CommandAction::RUN: return -1;
    case CommandAction::HELP:
        std::fputs(help_text(usage, own).c_str(), stdout);
        std::fflush(stdout);
        return 0;
    case CommandAction::VERSION:
        std::fputs(version_text(usage).c_str(), stdout);
        std::fflush(stdout);
        return 0;
    case CommandAction::UNKNOWN_OPTION:
        std::fputs(unknown_option_text(usage, scan.option).c_str(), stderr);
        return 2;
    }
    return -1;
}
