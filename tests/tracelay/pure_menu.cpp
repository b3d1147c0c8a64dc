/*
 * Feeds typed text to menu_action through a stream that stands in for standard input, then
 * compares the captured output byte for byte with the expected French messages. The entries act on
 * globals (track, view_state, menu_state) and on files named relative to the working directory.
 * The fixture therefore resets the editor and moves into a scratch folder before a test, and
 * undoes both afterwards. Dialogue tests check the text and the files left behind; the view test
 * also follows the returned outcome and the state carried from one choice to the next.
 */
#include "tests/tracelay/support_files.h"
#include "tests/tracelay/support_reset.h"
#include "tracelay/menu.h"
#include "tracelay/track_model.h"
#include "tracelay/view_state.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tracelay;
namespace fs = std::filesystem;

namespace {

using tracelay_test::File;
using tracelay_test::input;
using tracelay_test::read_file;

// The octal escapes are single Latin-1 bytes, not UTF-8. An octal escape ends after three digits,
// so a following letter such as the e in "termin\351e" stays a separate character.
const std::string LOAD_PROMPT =
    "CHARGEMENT D'UN CIRCUIT :\nEntrer le nom de fichier \340 charger :";
const std::string SAVE_PROMPT = "SAUVEGARDE DE FICHIER :\nEntrer le nom du fchier de sauvegarde :";
const std::string IMPORT_PROMPT =
    "CHARGEMENT D'UN OBJET :\nEntrer le nom du fichier \340 charger :";
const std::string LOAD_OK = "Chargement OK !";
const std::string LOAD_FAILED = "Le chargement ne s'est pas d\351roul\351 correctement.\n";
const std::string SAVE_OK = "Sauvegarde termin\351e. \n";
const std::string SAVE_FAILED = "Le nom de fichier est incorrect\n. Sauvegarde annul\351e.\n";
const std::string END_OF_INPUT = "\nFin de l'entr\351e standard : op\351ration annul\351e.\n";
const std::string TOO_LONG =
    "\nNom de fichier trop long (51 caract\350res au plus) : op\351ration annul\351e.\n";

class Menu : public ::testing::Test {
protected:
    void SetUp() override
    {
        tracelay_test::reset_editor();
        // Has to be read before the next line changes directory, or TearDown would have nowhere to
        // return to.
        saved_dir_ = fs::current_path();
        fs::current_path(dir_);  // names typed at a prompt are relative
    }
    void TearDown() override
    {
        // The working directory belongs to the whole process. It is restored while scratch_ still
        // exists, since members are destroyed after TearDown.
        fs::current_path(saved_dir_);
        tracelay_test::reset_editor();
    }

    // Runs one entry with `typed` as standard input; what it printed.
    static std::string choose(int value, const std::string& typed, MenuOutcome* outcome = nullptr)
    {
        // The stream lasts for this one call, so input the entry leaves unread does not reach the
        // next call.
        File in = input(typed);
        testing::internal::CaptureStdout();
        const MenuOutcome result = menu_action(value, in.get());
        if (outcome) *outcome = result;
        return testing::internal::GetCapturedStdout();
    }

    tracelay_test::ScratchDir scratch_{"tracelay_menu"};
    // Initialised from scratch_, so it must stay declared below it: members are initialised in
    // declaration order.
    const fs::path& dir_ = scratch_.path();
    fs::path saved_dir_;
};

TEST_F(Menu, SaveThenLoadDialogues)
{
    append_section({1, 2, 3}, {4, 5, 6}, 7);
    // The blanks before the name are skipped; the file checked next is plain "piste.cir".
    EXPECT_EQ(choose(MENU_SAVE_CIRCUIT, "  piste.cir\n"), SAVE_PROMPT + SAVE_OK);
    EXPECT_NE(read_file(dir_ / "piste.cir").find("\tx = 4\n"), std::string::npos);

    // Emptied first, so the single section compared below can only have come from the file.
    clear_sections();
    EXPECT_EQ(choose(MENU_LOAD_CIRCUIT, "piste.cir\n"), LOAD_PROMPT + LOAD_OK);
    EXPECT_EQ(track.track_sections, (std::vector<CircuitSection>{{{1, 2, 3}, {4, 5, 6}, 7}}));
}

TEST_F(Menu, FailuresAndCancellations)
{
    fs::create_directories(dir_ / "dossier");
    append_section({1, 2, 3}, {4, 5, 6}, 7);
    // One character over the 51 that TOO_LONG announces.
    const std::string long_name(52, 'n');
    struct Case {
        int value;
        std::string typed;
        std::string printed;
    };
    // A line holding just a blank contains no word, so it ends like empty input. A folder name
    // fails for loading and saving alike.
    const Case cases[] = {
        {MENU_LOAD_CIRCUIT, "absent.cir\n", LOAD_PROMPT + LOAD_FAILED},
        {MENU_LOAD_CIRCUIT, "dossier\n", LOAD_PROMPT + LOAD_FAILED},
        {MENU_SAVE_CIRCUIT, "dossier\n", SAVE_PROMPT + SAVE_FAILED},
        {MENU_SAVE_CIRCUIT, "absent/piste.cir\n", SAVE_PROMPT + SAVE_FAILED},
        {MENU_LOAD_CIRCUIT, "", LOAD_PROMPT + END_OF_INPUT},
        {MENU_SAVE_CIRCUIT, " \n", SAVE_PROMPT + END_OF_INPUT},
        {MENU_IMPORT_OBJECT, "", IMPORT_PROMPT + END_OF_INPUT},
        {MENU_SAVE_CIRCUIT, long_name + "\n", SAVE_PROMPT + TOO_LONG},
        {MENU_LOAD_CIRCUIT, long_name + "\n", LOAD_PROMPT + TOO_LONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(choose(c.value, c.typed), c.printed);
        // The circuit on screen stays, and no file appeared.
        EXPECT_EQ(track.track_sections.size(), 1u);
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    EXPECT_EQ(names, (std::vector<std::string>{"dossier"}));
}

TEST_F(Menu, ViewFullScreenQuitAndOutOfRange)
{
    MenuOutcome outcome{};
    struct Case {
        int value;
        int view_after;
        MenuOutcome outcome;
        int full_screen_after;
    };
    // Rows build on each other: full screen is a toggle, so its second row leaves what the first
    // entered, and the out-of-range values 0, 10 and -1 must keep the side view set just before
    // them.
    const Case cases[] = {
        {MENU_VIEW_TOP, VIEW_TOP, MenuOutcome::NONE, 0},
        {MENU_VIEW_SIDE, VIEW_SIDE, MenuOutcome::NONE, 0},
        {MENU_VIEW_THREE_QUARTER, VIEW_THREE_QUARTER, MenuOutcome::NONE, 0},
        {MENU_FULL_SCREEN, VIEW_THREE_QUARTER, MenuOutcome::ENTER_FULL_SCREEN, 1},
        {MENU_FULL_SCREEN, VIEW_THREE_QUARTER, MenuOutcome::LEAVE_FULL_SCREEN, 0},
        {MENU_VIEW_SIDE, VIEW_SIDE, MenuOutcome::NONE, 0},
        {0, VIEW_SIDE, MenuOutcome::NONE, 0},
        {10, VIEW_SIDE, MenuOutcome::NONE, 0},
        {-1, VIEW_SIDE, MenuOutcome::NONE, 0},
        {MENU_QUIT, VIEW_SIDE, MenuOutcome::QUIT, 0},
    };
    append_section({1, 2, 3}, {4, 5, 6}, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Empty output shows that no prompt appeared, even though a file name was waiting.
        EXPECT_EQ(choose(c.value, "ignored.cir\n", &outcome), "");
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(view_state.view_mode, c.view_after);
        EXPECT_EQ(menu_state.full_screen, c.full_screen_after);
    }
    // None of them touched the circuit, and the tilt is left to the easing.
    EXPECT_EQ(track.track_sections.size(), 1u);
    EXPECT_EQ(view_state.view_tilt, 90.0f);
    EXPECT_FALSE(fs::exists(dir_ / "ignored.cir"));
}

TEST_F(Menu, AnswersAreReadOneWordAtATime)
{
    // Two answers typed ahead on one line serve two dialogues.
    File in = input("a.cir b.cir\n");
    // Calls menu_action directly because choose opens a new stream each time; here the second save
    // must find "b.cir" where the first stopped reading.
    testing::internal::CaptureStdout();
    menu_action(MENU_SAVE_CIRCUIT, in.get());
    menu_action(MENU_SAVE_CIRCUIT, in.get());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              SAVE_PROMPT + SAVE_OK + SAVE_PROMPT + SAVE_OK);
    EXPECT_TRUE(fs::exists(dir_ / "a.cir"));
    EXPECT_TRUE(fs::exists(dir_ / "b.cir"));
}

}  // namespace
