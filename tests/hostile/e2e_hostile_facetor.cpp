// facetor on the hostile object files: each one given on the command line, and each one
// imported through "Importer..." in the menu, several imports to a start. Every start reads
// its files to the end, still answers F1, and ends on ESC with 0.
#include "tests/hostile/hostile.h"

using namespace hostile;

namespace {

constexpr int ROW_OBJECT = 0;
constexpr int ROW_IMPORT = 1;
constexpr char PROMPT[] = "Entrez le nom du fichier: ";
constexpr std::size_t IMPORTS_PER_START = 3;

bool choose_import(const std::string& wid)
{
    click_in_window(wid, 400, 300, 3);
    const std::string menu = wait_menu(1, 60s);
    if (menu.empty()) return false;
    hover_menu_row(menu, ROW_OBJECT);
    const std::string sub = wait_menu(2, 60s);
    if (sub.empty()) return false;
    choose_menu_row(sub, ROW_IMPORT);
    return true;
}

TEST(HostileFacetor, EveryObjectFromTheCommandLineAndThroughImport)
{
    TempDir dir;
    make_files(dir);
    std::vector<std::string> objects = object_names();
    last_in_group(objects, IMPORTS_PER_START);
    // Start i opens object i; its imports take the objects in turn, all of them over the run.
    const std::size_t starts = objects.size();
    std::size_t next_import = 0;
    for (std::size_t i = 0; i < starts; ++i) {
        const std::string& first = objects[i];
        SCOPED_TRACE("command line " + first);
        Program editor(FACETOR_BIN, {first}, dir.path());
        const std::string wid = editor.wait_window("^Facetor$", 60s);
        ASSERT_FALSE(wid.empty());
        EXPECT_TRUE(editor.wait_stdout(end_of_reading(first), 120s));

        std::vector<std::string> imported;
        for (std::size_t k = 0; k < IMPORTS_PER_START && next_import < objects.size(); ++k)
            imported.push_back(objects[next_import++]);
        for (std::size_t k = 0; k < imported.size(); ++k) {
            SCOPED_TRACE("import " + imported[k]);
            ASSERT_TRUE(choose_import(wid));
            ASSERT_TRUE(
                wait_until([&] { return count_of(editor.stdout_bytes(), PROMPT) >= k + 1; }, 60s));
            editor.write_stdin(imported[k] + "\n");
            EXPECT_TRUE(wait_until(
                [&] {
                    return count_of(editor.stdout_bytes(), end_of_reading(imported[k])) >=
                           (imported[k] == first ? 2u : 1u);
                },
                120s));
        }
        editor.keys(wid, {"F1"});
        EXPECT_TRUE(editor.wait_stdout("[ESC] .... Quitter le logiciel.", 60s));
        editor.keys(wid, {"Escape"});
        EXPECT_EQ(editor.wait_exit(60s), 0);
        expect_no_sanitizer_report(editor.stderr_bytes());
        if (first == "textures.ogl") expect_texture_answers(editor.stderr_bytes());
        if (HasFatalFailure()) return;
    }
}

}  // namespace
