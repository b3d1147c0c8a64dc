// korvex's own option and keys, where a player looks for them: --help, the manual page and the
// menu entry, and the option scan that lets --tableau through.
#include "common/command_line.h"
#include "common/file_io.h"
#include "korvex/usage.h"

#include <gtest/gtest.h>

#include <string>

using namespace korvex;

namespace {

// The help text is built in memory, while the manual page and menu entry are read from the source
// tree, so the test needs SOURCE_DIR but no installed copy.
TEST(KorvexUsage, TheOptionAndTheKeysAreListedWherePlayersLook)
{
    const std::string help = help_text(program_usage());
    // The octal escapes are single Latin-1 bytes and find compares raw bytes, so a help text in
    // UTF-8 would fail. The leading newline ties each entry to the start of a line.
    for (const char* line : {"\n  --tableau           montre le tableau de bord et le fant\364me "
                             "d\350s le d\351part\n",
                             "\n  h            montre ou cache le tableau de bord",
                             "\n  g            montre ou cache le fant\364me",
                             "$XDG_DATA_HOME/korvex/ (par d\351faut ~/.local/share/korvex/)"})
        EXPECT_NE(help.find(line), std::string::npos) << line;

    // A page that cannot be read becomes an empty string, so the searches below fail instead of
    // value() throwing.
    const std::string page =
        read_whole_file(std::string(SOURCE_DIR) + "/packaging/korvex.6.in").value_or("");
    for (const char* text : {".RB [ \\-\\-tableau ]", "\n.B \\-\\-tableau\n",
                             "\nh montre ou cache le tableau de bord, g le fant\\(^ome",
                             ".I $XDG_DATA_HOME/korvex/records.txt"})
        EXPECT_NE(page.find(text), std::string::npos) << text;

    const std::string entry =
        read_whole_file(std::string(SOURCE_DIR) + "/packaging/korvex.desktop").value_or("");
    EXPECT_NE(entry.find("\nExec=korvex --tableau\n"), std::string::npos) << entry;
}

TEST(KorvexUsage, TheScanTakesTheOptionAndNoLookAlike)
{
    struct Case {
        std::vector<const char*> args;
        CommandAction action;
    };
    // Matching is on the whole word: one letter more or one dash less is unknown. The -geometry
    // row checks that the scan goes on past an option and its value.
    const Case cases[] = {
        {{"--tableau"}, CommandAction::RUN},
        {{"--tableau", "Circuits/Essai.cir"}, CommandAction::RUN},
        {{"-geometry", "800x600", "--tableau"}, CommandAction::RUN},
        {{"--tableaux"}, CommandAction::UNKNOWN_OPTION},
        {{"-tableau"}, CommandAction::UNKNOWN_OPTION},
        {{"--tableau", "--help"}, CommandAction::HELP},
    };
    for (const Case& c : cases) {
        // The scan expects the program's name in front, as main receives it, so the rows list only
        // what follows.
        std::vector<const char*> argv{"korvex"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(
            scan_command_line(static_cast<int>(argv.size()), argv.data(), program_usage().options)
                .action,
            c.action)
            << c.args.front();
    }
    // The other programs know no such option.
    const char* argv[] = {"facetor", "--tableau"};
    // With the third argument left out the scan falls back on its default options, and the word
    // accepted above is refused.
    EXPECT_EQ(scan_command_line(2, argv).action, CommandAction::UNKNOWN_OPTION);
}

}  // namespace
