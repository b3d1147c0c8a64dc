// -geometry WxH+X+Y places each program's main window, the usual size and place standing
// where it gives none; facetor's palette keeps its usual size inside a window of any size.
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Program_ {
    const char* name;
    const char* binary;
    const char* window;  // its main window's title, as a pattern
    int width, height;   // usual size, at the usual place (20, 20)
};

class Geometry : public testing::TestWithParam<Program_> {};

// The screen of the test's X server is 1280 x 1024.
TEST_P(Geometry, TheOptionSetsTheMainWindowsSizeAndPlace)
{
    const Program_& t = GetParam();
    const struct {
        std::vector<std::string> args;
        WindowGeometry expected;
    } cases[] = {
        {{}, {20, 20, t.width, t.height}},
        {{"-geometry", "800x600+300+200"}, {300, 200, 800, 600}},
        {{"-geometry", "500x400-10-20"}, {1280 - 500 - 10, 1024 - 400 - 20, 500, 400}},
        {{"-geometry", "+700+30"}, {700, 30, t.width, t.height}},
        {{"-geometry", "320x240"}, {20, 20, 320, 240}},
    };
    for (const auto& c : cases) {
        const std::string shown = c.args.empty() ? "(none)" : c.args[1];
        SCOPED_TRACE(shown);
        TempDir dir;
        Program p(t.binary, c.args, dir.path());
        const std::string wid = p.wait_window(t.window);
        ASSERT_FALSE(wid.empty());
        WindowGeometry g;
        EXPECT_TRUE(wait_until([&] {
            g = window_geometry(wid);
            return g.width == c.expected.width && g.height == c.expected.height;
        }));
        EXPECT_EQ(g.x, c.expected.x);
        EXPECT_EQ(g.y, c.expected.y);
        EXPECT_EQ(g.width, c.expected.width);
        EXPECT_EQ(g.height, c.expected.height);
        p.keys(wid, {"Escape"});
        EXPECT_EQ(p.wait_exit(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, Geometry,
                         testing::Values(Program_{"korvex", KORVEX_BIN, "^Korvex$", 640, 480},
                                         Program_{"facetor", FACETOR_BIN, "^Facetor$", 700, 480},
                                         Program_{"tracelay", TRACELAY_BIN,
                                                  "^Korvex - Editeur de circuit -$", 640, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr std::uint32_t LAVENDER = 0xCCCCFF;   // the edit window's clear colour
constexpr std::uint32_t DARK_GREY = 0x393939;  // the palette's (0.223, 0.223, 0.223)

TEST(FacetorGeometry, PaletteKeepsItsOwnSizeInAnyWindow)
{
    for (const char* geometry : {"900x700+100+50", "400x300+0+0"}) {
        SCOPED_TRACE(geometry);
        TempDir dir;
        Program p(FACETOR_BIN, {"-geometry", geometry}, dir.path());
        const std::string wid = p.wait_window("^Facetor$");
        ASSERT_FALSE(wid.empty());
        // Below its swatches the palette shows its own clear colour, 60 x 480 from the corner.
        const Screenshot s = wait_screenshot(wid, dir.file("shot.png"), [](const Screenshot& s) {
            return s.valid() && s.pixel(30, std::min(s.height, 480) - 1) == DARK_GREY;
        });
        ASSERT_TRUE(s.valid());
        const int bottom = std::min(s.height, 480) - 1;
        EXPECT_EQ(s.pixel(0, bottom), DARK_GREY);
        EXPECT_EQ(s.pixel(59, bottom), DARK_GREY);
        EXPECT_EQ(s.pixel(60, bottom), LAVENDER) << "the palette ends 60 pixels in";
        if (s.height > 480) {
            EXPECT_EQ(s.pixel(30, 480), LAVENDER) << "the palette ends 480 pixels down";
            EXPECT_EQ(s.pixel(30, s.height - 1), LAVENDER);
        }
        EXPECT_EQ(s.pixel(s.width - 1, s.height - 1), LAVENDER);
        p.keys(wid, {"Escape"});
        EXPECT_EQ(p.wait_exit(), 0);
    }
}

}  // namespace
