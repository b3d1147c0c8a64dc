// tracelay on the hostile files through its two import entries: every circuit through
// "Importer" and every object through "Importer un objet", several to a start. Each load is
// reported, the editor still answers a key, and it ends on ESC with 0.
#include "tests/hostile/hostile.h"

using namespace hostile;

namespace {

// Circuits and objects go through the same round: pick a menu entry, wait for its prompt, type the
// name on standard input, then wait for the success text. One running editor takes a group of
// names and its standard output accumulates, so progress is measured by counting occurrences of a
// text. Standard error is examined once the editor has ended.
const std::string WINDOW = "^Korvex - Editeur de circuit -$";
enum MainRow { ROW_FILE = 0 };
enum FileRow { ROW_LOAD = 0, ROW_IMPORT = 2 };
// This prompt and the next differ only in "de" and "du", which keeps their counts apart. \340 is
// "à" in Latin-1.
const std::string LOAD_PROMPT = "Entrer le nom de fichier \340 charger :";
const std::string IMPORT_PROMPT = "Entrer le nom du fichier \340 charger :";
const std::string LOADED = "Chargement OK !";
const std::string PLACED = "Objet charge correctemement";
constexpr std::size_t FILES_PER_START = 8;

// Gives false when either menu fails to show within 60 seconds. The hover opens the submenu, so it
// has to come before the second wait.
bool choose(const std::string& wid, int row)
{
    click_in_window(wid, 60, 60, 3);
    const std::string top = wait_menu(1, 60s);
    if (top.empty()) return false;
    hover_menu_row(top, ROW_FILE);
    const std::string sub = wait_menu(2, 60s);
    if (sub.empty()) return false;
    choose_menu_row(sub, row);
    return true;
}

struct Load {
    std::string name;
    bool circuit;
};

TEST(HostileTracelay, EveryCircuitAndObjectThroughTheMenu)
{
    TempDir dir;
    make_files(dir);
    std::vector<std::string> names;
    for (const HostileFile& f : of_kind("circuit")) names.push_back(f.name);
    const std::size_t circuit_count = names.size();
    for (const std::string& name : object_names()) names.push_back(name);
    leave_out_million_when_sanitized(names);
    // Must follow the removal above, which shifts positions, and use the loop's group size: a
    // million-polygon object at index 10 moves to 15, or to the last index if the list is shorter.
    last_in_group(names, FILES_PER_START);
    std::vector<Load> loads;
    for (const std::string& name : names) loads.push_back({name, name.ends_with(".cir")});
    // The suffix decides which menu entry a name gets, so it has to find as many circuits as the
    // manifest does.
    ASSERT_EQ(static_cast<std::size_t>(std::count_if(loads.begin(), loads.end(),
                                                     [](const Load& l) { return l.circuit; })),
              circuit_count);

    for (std::size_t first = 0; first < loads.size(); first += FILES_PER_START) {
        Program p(TRACELAY_BIN, {}, dir.path());
        const std::string wid = p.wait_window(WINDOW, 60s);
        ASSERT_FALSE(wid.empty());
        std::size_t circuits = 0, objects = 0;
        bool textured = false;
        for (std::size_t i = first; i < loads.size() && i < first + FILES_PER_START; ++i) {
            const Load& load = loads[i];
            SCOPED_TRACE(load.name);
            textured = textured || load.name == "textures.ogl";
            ASSERT_TRUE(choose(wid, load.circuit ? ROW_LOAD : ROW_IMPORT));
            const std::string& prompt = load.circuit ? LOAD_PROMPT : IMPORT_PROMPT;
            // Counted per kind: circuit, circuit, object gives 1, 2, 1.
            const std::size_t asked = load.circuit ? ++circuits : ++objects;
            ASSERT_TRUE(
                wait_until([&] { return count_of(p.stdout_bytes(), prompt) >= asked; }, 60s));
            p.write_stdin(load.name + "\n");
            const std::string& answer = load.circuit ? LOADED : PLACED;
            EXPECT_TRUE(
                wait_until([&] { return count_of(p.stdout_bytes(), answer) >= asked; }, 120s))
                << p.stdout_bytes();
            if (!load.circuit) {
                // No wait is needed, as the reader's closing line comes before the success text.
                EXPECT_NE(p.stdout_bytes().find(end_of_reading(load.name)), std::string::npos);
            }
        }
        // The width key still answers on the console.
        p.keys(wid, {"p"});
        EXPECT_TRUE(p.wait_stdout("Largeur de la piste", 60s));
        p.keys(wid, {"Escape"});
        EXPECT_EQ(p.wait_exit(60s), 0);
        expect_no_sanitizer_report(p.stderr_bytes());
        if (textured) expect_texture_answers(p.stderr_bytes());
        // A fatal assertion in a helper leaves only that helper, so the test checks for one here.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
