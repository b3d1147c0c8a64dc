// The console prompts of facetor and tracelay fed a name of 100,000 characters, 100,000 blanks,
// and a standard input that closes: each answer is said plainly, nothing hangs, and the
// program goes on (the next prompt, a key, ESC).
#include "tests/hostile/hostile.h"

using namespace hostile;

namespace {

struct Editor {
    const char* name;
    std::string binary, window;
    int click_x, click_y;
    int main_row, import_row;  // "Importer..." / "Importer un objet"
    std::string prompt, too_long, end_of_input, help_key, help_answer;
};

const Editor FACETOR{"facetor",
                     FACETOR_BIN,
                     "^Facetor$",
                     400,
                     300,
                     0,
                     1,
                     "Entrez le nom du fichier: ",
                     "Nom de fichier trop long (51 caract\350res au plus) : commande annul\351e.\n",
                     "Fin de l'entr\351e standard : commande annul\351e.\n",
                     "F1",
                     "[ESC] .... Quitter le logiciel."};
const Editor TRACELAY{
    "tracelay",
    TRACELAY_BIN,
    "^Korvex - Editeur de circuit -$",
    60,
    60,
    0,
    2,
    "Entrer le nom du fichier \340 charger :",
    "Nom de fichier trop long (51 caract\350res au plus) : op\351ration annul\351e.\n",
    "Fin de l'entr\351e standard : op\351ration annul\351e.\n",
    "p",
    "Largeur de la piste"};

class Prompts : public testing::TestWithParam<const Editor*> {
protected:
    // Opens the import prompt and waits for it; then `answer` is typed (nothing when empty).
    bool ask(Program& p, const std::string& wid, const std::string& answer)
    {
        const Editor& e = *GetParam();
        const std::size_t before = count_of(p.stdout_bytes(), e.prompt);
        click_in_window(wid, e.click_x, e.click_y, 3);
        const std::string top = wait_menu(1, 30s);
        if (top.empty()) return false;
        hover_menu_row(top, e.main_row);
        const std::string sub = wait_menu(2, 30s);
        if (sub.empty()) return false;
        choose_menu_row(sub, e.import_row);
        if (!wait_until([&] { return count_of(p.stdout_bytes(), e.prompt) > before; }, 30s))
            return false;
        p.write_stdin(answer);
        return true;
    }
};

TEST_P(Prompts, LongNamesBlanksAndAClosedInputAreAnsweredAndTheProgramGoesOn)
{
    const Editor& e = *GetParam();
    TempDir dir;
    dir.write("carre.ogl", "POLY:\nColor: 1 0 0 1\nSize: 3\nPoints:\n 0 0 0\n 9 0 0\n 0 0 9\n\n");
    Program p(e.binary, {}, dir.path());
    const std::string wid = p.wait_window(e.window, 30s);
    ASSERT_FALSE(wid.empty());

    // 100,000 characters: refused whole; none of them answers the next prompt.
    ASSERT_TRUE(ask(p, wid, std::string(100000, 'x') + "\n"));
    EXPECT_TRUE(p.wait_stdout(e.too_long, 30s)) << tail(p.stdout_bytes());
    // Blanks only, 100,000 of them across lines: the prompt waits for a name, as "%s" does.
    ASSERT_TRUE(ask(p, wid,
                    std::string(50000, ' ') + std::string(25000, '\n') + std::string(25000, '\t') +
                        "carre.ogl\n"));
    EXPECT_TRUE(p.wait_stdout(end_of_reading("carre.ogl"), 30s)) << tail(p.stdout_bytes());
    EXPECT_EQ(p.stdout_bytes().find("Impossible d'ouvrir le fichier x"), std::string::npos);

    // Blanks, then the input closes: the end of the input is said, and so at once for every
    // later prompt.
    ASSERT_TRUE(ask(p, wid, std::string(100000, ' ')));
    p.close_stdin();
    EXPECT_TRUE(p.wait_stdout(e.end_of_input, 30s)) << tail(p.stdout_bytes());
    ASSERT_TRUE(ask(p, wid, ""));
    EXPECT_TRUE(wait_until([&] { return count_of(p.stdout_bytes(), e.end_of_input) == 2; }, 30s));

    p.keys(wid, {e.help_key});
    EXPECT_TRUE(p.wait_stdout(e.help_answer, 30s));
    p.keys(wid, {"Escape"});
    EXPECT_EQ(p.wait_exit(30s), 0);
    expect_no_sanitizer_report(p.stderr_bytes());
}

INSTANTIATE_TEST_SUITE_P(Editors, Prompts, testing::Values(&FACETOR, &TRACELAY),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
