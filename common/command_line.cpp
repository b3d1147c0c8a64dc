// The options shared by the suite's programs: scanning, and the texts they print.
#include "common/command_line.h"

#include "common/suite_version.h"

#include <cstdio>
#include <string_view>

namespace {

// freeglut's glutInit reads these; the first two take the next argument as their value.
constexpr std::string_view GLUT_OPTIONS_WITH_VALUE[] = {"-display", "-geometry"};
constexpr std::string_view GLUT_FLAGS[] = {"-direct", "-indirect", "-iconic", "-gldebug", "-sync"};

// The array is taken by reference so that N is deduced from it. Words must match whole: "-iconic2"
// is not "-iconic".
template <std::size_t N>
bool is_one_of(std::string_view word, const std::string_view (&list)[N])
{
    for (std::string_view known : list)
        if (word == known) return true;
    return false;
}

// Octal escapes stop after three digits, so the letter after each accented character stays text; a
// hexadecimal escape would swallow the "c" of "cran".
constexpr char OPTIONS_TEXT[] =
    "Options :\n"
    "  --help              affiche cette aide et quitte\n"
    "  --version           affiche la version et quitte\n"
    "  -display ECRAN      l'\351cran X o\371 ouvrir les fen\352tres (sinon $DISPLAY)\n"
    "  -geometry LxH+X+Y   taille et position de la fen\352tre\n"
    "  -iconic, -direct, -indirect, -gldebug, -sync\n"
    "                      les autres options X de freeglut\n";

// The pointer returned points into `own`, so it holds only while that vector lives and is not
// resized. With duplicate names the first entry wins.
const ProgramOption* find_option(const std::vector<ProgramOption>& own, std::string_view word)
{
    for (const ProgramOption& option : own)
        if (word == option.name) return &option;
    return nullptr;
}

bool accepts(const ProgramOption& option, std::string_view value)
{
    for (const std::string& v : option.values)
        if (value == v) return true;
    return false;
}

// "f1 ou moto", "a, b ou c".
std::string alternatives(const std::vector<std::string>& values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The last value gets " ou ", the earlier ones a comma: with three values, i = 1 adds ", "
        // and i = 2 adds " ou ". A single value gets no separator.
        if (i > 0) text += i + 1 == values.size() ? " ou " : ", ";
        text += values[i];
    }
    return text;
}

}  // namespace

// Stops at the first word that decides, so "--help --bogus" is HELP and "--bogus --help" is
// UNKNOWN_OPTION. Reaching the end returns the default scan, whose action is RUN.
CommandScan scan_command_line(int argc, const char* const* argv,
                              const std::vector<ProgramOption>& own)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // A lone "-" is not positional here: it goes on to the option tests and ends as unknown
        // unless `own` lists it.
        if (word.empty() || word[0] != '-') continue;
        if (word == "--help") return {CommandAction::HELP, {}, {}};
        if (word == "--version") return {CommandAction::VERSION, {}, {}};
        if (is_one_of(word, GLUT_OPTIONS_WITH_VALUE)) {
            // Skipped unread, so "-geometry --help" still runs. As the last word, this merely
            // steps past argc and ends the loop.
            ++i;
            continue;
        }
        if (is_one_of(word, GLUT_FLAGS)) continue;
        if (const ProgramOption* option = find_option(own, word)) {
            if (option->values.empty()) continue;  // a flag
            // Must come before the read below, which would otherwise build a string_view from the
            // null that ends argv.
            if (i + 1 >= argc) return {CommandAction::MISSING_VALUE, option->name, {}};
            // The next word is the value even if it starts with a dash: "--vehicule --help" gives
            // BAD_VALUE, not HELP.
            const std::string_view value = argv[++i];
            if (!accepts(*option, value))
                return {CommandAction::BAD_VALUE, option->name, std::string(value)};
            continue;
        }
        return {CommandAction::UNKNOWN_OPTION, std::string(word), {}};
    }
    return {};
}

std::string option_value(int argc, const char* const* argv, const std::string& option)
{
    std::string value;
    // Stopping one short of argc guarantees a word after each match. An option standing last is
    // therefore not seen, and the result is the same empty string as when it is absent.
    for (int i = 1; i + 1 < argc; ++i)
        if (option == argv[i]) value = argv[++i];
    return value;
}

// Needs the same `own` as the scan: without it, "f1" in "--vehicule f1" would count as positional.
// Dashed words missing from `own` are dropped without a report.
std::vector<std::string> positional_arguments(int argc, const char* const* argv,
                                              const std::vector<ProgramOption>& own)
{
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i] ? argv[i] : "";
        if (word.empty()) continue;
        if (word[0] != '-') words.emplace_back(word);
        else if (const ProgramOption* option = find_option(own, word);
                 option && !option->values.empty())
            ++i;
    }
    return words;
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

// Each option's help is appended as it stands, so it has to bring its own line end or the next one
// would run on.
std::string help_text(const ProgramUsage& usage)
{
    std::string text = usage_line(usage) + usage.summary + "\n\n" + OPTIONS_TEXT;
    for (const ProgramOption& option : usage.options) text += option.help;
    return text + '\n' + usage.details;
}

std::string version_text(const ProgramUsage& usage)
{
    return usage.name + " (Korvex) " + SUITE_VERSION_STRING + '\n';
}

std::string unknown_option_text(const ProgramUsage& usage, const std::string& option)
{
    return usage.name + " : option inconnue " + option + '\n' + usage_line(usage);
}

std::string bad_value_text(const ProgramUsage& usage, const CommandScan& scan)
{
    // The scan carries only the option's name, so its accepted values are looked up again. If
    // `usage` does not list it, the expected part stays empty.
    const ProgramOption* option = find_option(usage.options, scan.option);
    const std::string expected = option ? alternatives(option->values) : std::string();
    std::string line = usage.name + " : ";
    if (scan.action == CommandAction::MISSING_VALUE)
        line += "l'option " + scan.option + " attend une valeur : " + expected;
    else line += "valeur inconnue " + scan.value + " pour " + scan.option + " (" + expected + ")";
    return line + '\n' + usage_line(usage);
}

// Joins the scan to the texts: help and version go to stdout, refusals to stderr, so redirected
// output does not mix them.
int answer_command_line(int argc, const char* const* argv, const ProgramUsage& usage)
{
    const CommandScan scan = scan_command_line(argc, argv, usage.options);
    switch (scan.action) {
    case CommandAction::RUN: return -1;
    case CommandAction::HELP:
        std::fputs(help_text(usage).c_str(), stdout);
        std::fflush(stdout);
        return 0;
    case CommandAction::VERSION:
        std::fputs(version_text(usage).c_str(), stdout);
        std::fflush(stdout);
        return 0;
    case CommandAction::UNKNOWN_OPTION:
        std::fputs(unknown_option_text(usage, scan.option).c_str(), stderr);
        return 2;
    case CommandAction::MISSING_VALUE:
    case CommandAction::BAD_VALUE:
        std::fputs(bad_value_text(usage, scan).c_str(), stderr);
        return 2;
    }
    return -1;
}
