// The sample circuit loaded through the menu and framed with Home: the whole circuit shows,
// inside the window, grey road with a thin white border.
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

const std::string WINDOW = "^Korvex - Editeur de circuit -$";
const std::string LOAD_PROMPT =
    "CHARGEMENT D'UN CIRCUIT :\nEntrer le nom de fichier \340 charger :";
constexpr std::uint32_t CLEAR = 0xCCCCFF;
constexpr std::uint32_t WHITE = 0xFFFFFF;

bool is_road_grey(std::uint32_t c)
{
    const int r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r == g && g == b && r > 40 && r < 160;
}

// What a screenshot holds: the box around everything drawn, and the road and border pixels.
struct Picture {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    long grey = 0, white = 0;
    int width = 0, height = 0;

    std::string describe() const
    {
        std::ostringstream s;
        s << width << "x" << height << ", drawn in x " << left << ".." << right << ", y " << top
          << ".." << bottom << ", grey " << grey << ", white " << white;
        return s.str();
    }
    bool inside_with_room() const
    {
        return right >= 0 && left >= 3 && top >= 3 && right <= width - 4 && bottom <= height - 4;
    }
    bool spans_most() const
    {
        return right - left + 1 >= width * 8 / 10 || bottom - top + 1 >= height * 8 / 10;
    }
    bool framed() const
    {
        return inside_with_room() && spans_most() && grey >= 10 * std::max(white, 1L);
    }
};

Picture look_at(const Screenshot& s)
{
    Picture p;
    p.width = s.width;
    p.height = s.height;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t c = s.pixel(x, y);
            if (c == CLEAR) continue;
            p.left = std::min(p.left, x);
            p.right = std::max(p.right, x);
            p.top = std::min(p.top, y);
            p.bottom = std::max(p.bottom, y);
            if (is_road_grey(c)) ++p.grey;
            if (c == WHITE) ++p.white;
        }
    }
    return p;
}

// Screenshots until one is framed (the tilt eases toward the top view for a while), or the
// timeout; the last one's contents.
Picture wait_framed(const std::string& wid, const std::string& png,
                    std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    Picture p;
    while (true) {
        const Screenshot s = screenshot(wid, png);
        if (s.valid()) {
            p = look_at(s);
            if (p.framed()) return p;
        }
        if (std::chrono::steady_clock::now() > end) return p;
        std::this_thread::sleep_for(200ms);
    }
}

TEST(TracelayOverview, HomeFramesVelmoLoadedThroughTheMenu)
{
    TempDir dir;
    // A copy of the sample world, so that the captured output does not land in data/.
    fs::copy(fs::path(SOURCE_DIR) / "data", dir.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Program p(TRACELAY_BIN, {}, dir.path());
    const std::string wid = p.wait_window(WINDOW);
    ASSERT_FALSE(wid.empty());

    // Fichier > Importer, then the circuit's name on the console.
    click_in_window(wid, 60, 60, 3);
    const std::string top = wait_menu(1);
    ASSERT_FALSE(top.empty());
    hover_menu_row(top, 0);
    const std::string file_menu = wait_menu(2);
    ASSERT_FALSE(file_menu.empty());
    choose_menu_row(file_menu, 0);
    ASSERT_TRUE(p.wait_stdout(LOAD_PROMPT));
    p.write_stdin("Circuits/Velmo.cir\n");
    ASSERT_TRUE(p.wait_stdout("Chargement OK !", 20s));

    // Backspace twice: three-quarter, side, top; then Home.
    p.keys(wid, {"BackSpace", "BackSpace", "Home"});
    const Picture after = wait_framed(wid, dir.file("vue.png"), 15s);
    EXPECT_TRUE(after.inside_with_room()) << after.describe();
    EXPECT_TRUE(after.spans_most()) << after.describe();
    EXPECT_GE(after.grey, 10 * after.white) << after.describe();
    EXPECT_GT(after.white, 0) << after.describe();  // the border still shows

    p.keys(wid, {"Escape"});
    EXPECT_EQ(p.wait_exit(), 0);
}

}  // namespace
