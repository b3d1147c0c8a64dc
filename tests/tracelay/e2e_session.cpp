// The circuit editor run for real on the X display, driven by key events.
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string WINDOW = "^Korvex - Editeur de circuit -$";
const std::string BANNER = "Korvex: Un editeur 3D de base mais alors de base en OpenGL...\n";

bool is_grey(std::uint32_t c)
{
    const int r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r == g && g == b && r > 40 && r < 160;
}

TEST(TracelaySession, ArrowsLayTrackStatusLinesAndEscapeExitsZero)
{
    TempDir dir;
    Program p(TRACELAY_BIN, {}, dir.path());
    const std::string wid = p.wait_window(WINDOW);
    ASSERT_FALSE(wid.empty());
    const WindowGeometry g = window_geometry(wid);
    EXPECT_EQ(g.width, 640);
    EXPECT_EQ(g.height, 480);

    // The empty circuit shows the clear colour only.
    Screenshot empty = wait_screenshot(wid, dir.file("empty.png"), [](const Screenshot& s) {
        return s.pixel(320, 240) == 0xCCCCFFu && s.pixel(10, 10) == 0xCCCCFFu;
    });
    ASSERT_TRUE(empty.valid());
    EXPECT_EQ(empty.pixel(320, 240), 0xCCCCFFu);
    EXPECT_EQ(empty.pixel(10, 10), 0xCCCCFFu);

    // Step back twice on the empty track, then lay four sections through the centre; the
    // top view (Backspace twice) looks straight down on them.
    p.keys(wid, {"Down", "Down", "Up", "Up", "Up", "Up", "BackSpace", "BackSpace"});
    Screenshot top = wait_screenshot(wid, dir.file("top.png"), [](const Screenshot& s) {
        return is_grey(s.pixel(320, 240)) && s.pixel(320, 20) == 0xCCCCFFu;
    });
    ASSERT_TRUE(top.valid());
    EXPECT_TRUE(is_grey(top.pixel(320, 240))) << std::hex << top.pixel(320, 240);
    EXPECT_EQ(top.pixel(320, 20), 0xCCCCFFu);

    p.keys(wid, {"a", "z", "o", "p", "p", "A"});
    EXPECT_TRUE(p.wait_stderr("\rAngle de rotation : 13\rAngle de rotation : 10       "));
    EXPECT_TRUE(p.wait_stdout("\rLargeur de la piste : 275     "));

    p.keys(wid, {"Escape"});
    EXPECT_EQ(p.wait_exit(), 0);
    const std::string out = p.stdout_bytes();
    EXPECT_EQ(out.rfind(BANNER, 0), 0u);
    EXPECT_NE(out.find("\n\n\rLargeur de la piste : 325     "
                       "\rLargeur de la piste : 300     "
                       "\rLargeur de la piste : 275     "),
              std::string::npos);
    // Nothing was saved.
    EXPECT_FALSE(dir.exists("piste.cir"));
}

}  // namespace
