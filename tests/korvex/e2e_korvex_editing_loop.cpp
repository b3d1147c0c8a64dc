// The editing loop with both programs side by side on one display: a road laid in tracelay
// and saved, driven in korvex, then cleared and saved again in tracelay while korvex drives.
#include "tests/korvex/e2e_world.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace korvex_e2e;

namespace {

constexpr int W = 640, H = 480;
const std::string EDITOR_WINDOW = "^Korvex - Editeur de circuit -$";
const std::string SAVE_PROMPT = "SAUVEGARDE DE FICHIER :\nEntrer le nom du fchier de sauvegarde :";
const std::string SAVE_OK = "Sauvegarde termin\351e. \n";

enum MainRow { ROW_FILE = 0, ROW_DISPLAY = 1 };
enum FileRow { ROW_SAVE = 1 };
enum DisplayRow { ROW_CLEAR = 1 };

int red(std::uint32_t p) { return static_cast<int>(p >> 16); }
int green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }
bool road(std::uint32_t p)
{
    return std::abs(red(p) - green(p)) < 12 && std::abs(green(p) - blue(p)) < 12 && red(p) > 40;
}
bool grass(std::uint32_t p) { return green(p) > 2 * red(p) + 20 && green(p) > 2 * blue(p) + 20; }

// In the editor's window: the menu, the sub-menu of `main_row`, and `row` in it.
bool choose(const std::string& wid, int main_row, int row)
{
    run_command("xdotool windowraise " + wid);
    click_in_window(wid, 60, 60, 3);
    const std::string top = wait_menu(1);
    if (top.empty()) return false;
    hover_menu_row(top, main_row);
    const std::string sub = wait_menu(2);
    if (sub.empty()) return false;
    choose_menu_row(sub, row);
    return true;
}

void save(Program& editor, const std::string& wid, const std::string& name)
{
    const size_t saves_before = editor.stdout_bytes().size();
    ASSERT_TRUE(choose(wid, ROW_FILE, ROW_SAVE));
    ASSERT_TRUE(editor.wait_stdout(SAVE_PROMPT));
    editor.write_stdin(name + "\n");
    for (const auto end = std::chrono::steady_clock::now() + 10s;
         editor.stdout_bytes().find(SAVE_OK, saves_before) == std::string::npos;) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "no save";
        std::this_thread::sleep_for(50ms);
    }
}

TEST(KorvexEditingLoop, SavedInTheEditorDrivenAndSeenChanging)
{
    TempDir dir;
    copy_world(dir, VEHICLES);
    std::filesystem::create_directories(dir.file("Circuits"));

    Program editor(TRACELAY_BIN, {}, dir.path());
    const std::string editor_wid = editor.wait_window(EDITOR_WINDOW);
    ASSERT_FALSE(editor_wid.empty());
    run_command("xdotool windowmove " + editor_wid + " 680 20");  // beside korvex's window
    // A straight road from the editor's origin along +x, eight sections.
    editor.keys(editor_wid, {"Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up"});
    save(editor, editor_wid, "Circuits/Essai.cir");
    ASSERT_TRUE(dir.exists("Circuits/Essai.cir"));

    // Each program captures its console in its working directory: korvex runs from another
    // folder, finding the vehicles and the circuit through the circuit's world folder.
    TempDir elsewhere;
    Program korvex(KORVEX_BIN, {dir.file("Circuits/Essai.cir")}, elsewhere.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(korvex.wait_stdout("/Objets/formula1.ogl'"));
    korvex.keys(wid, {"Return"});
    ASSERT_TRUE(korvex.wait_stdout(" km/h"));
    // On the road at its first section, the road running ahead (to the left in the chase view).
    // The speed line comes before the first driving frame is shown: wait for that frame.
    const Screenshot laid = shoot(wid, dir, "laid", [](const Screenshot& s) {
        return count_pixels(s, 0, H - 40, W / 2, H, road) > W / 2 * 40 * 8 / 10;
    });
    EXPECT_GT(count_pixels(laid, 0, H - 40, W / 2, H, road), W / 2 * 40 * 8 / 10);

    // Cleared in the editor and saved over the same file: the road goes from under the car.
    ASSERT_TRUE(choose(editor_wid, ROW_DISPLAY, ROW_CLEAR));
    save(editor, editor_wid, "Circuits/Essai.cir");
    const std::string reloaded = "Circuit " + dir.file("Circuits/Essai.cir") + " recharg\351.\n";
    ASSERT_TRUE(korvex.wait_stdout(reloaded, 3s));
    // The reload line comes before the rebuilt circuit is shown: wait for it.
    const Screenshot cleared = shoot(wid, dir, "cleared", [](const Screenshot& s) {
        return count_pixels(s, 0, H - 40, W, H, grass) > W * 40 * 8 / 10;
    });
    EXPECT_GT(count_pixels(cleared, 0, H - 40, W, H, grass), W * 40 * 8 / 10);
    EXPECT_TRUE(korvex.running());

    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
    editor.keys(editor_wid, {"Escape"});
    EXPECT_EQ(editor.wait_exit(), 0);
}

}  // namespace
