// The -geometry option: its value read by the X rules, and the main window's size and place
// made from it and the usual ones.
#include "common/window_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks -geometry in three stages: parse_geometry turns the text into optional parts,
// main_window_place fills the gaps from the usual window and the screen size, and
// find_geometry_option picks the value out of the command line. Text that breaks the rules gives
// no request at all, which places the window just as if the option were absent.
struct ParseCase {
    const char* text;
    bool valid;
    // Empty means the part was not given, or was dropped for want of its other half; it differs
    // from a given 0.
    std::optional<int> width{}, height{}, x{}, y{};
    // The offsets are kept without their sign, so these flags alone tell -0 from +0.
    bool from_right = false, from_bottom = false;
};

TEST(WindowGeometry, ValuesReadByTheXRules)
{
    const std::vector<ParseCase> cases = {
        {"800x600+300+200", true, 800, 600, 300, 200},
        {"=800X600+0+0", true, 800, 600, 0, 0},
        {"800x600", true, 800, 600, {}, {}},
        {"+300+200", true, {}, {}, 300, 200},
        {"500x400-10-20", true, 500, 400, 10, 20, true, true},
        {"500x400+10-0", true, 500, 400, 10, 0, false, true},
        {"", true, {}, {}, {}, {}},
        // A part without its other half is no size or no place, as freeglut takes it.
        {"800", true, {}, {}, {}, {}},
        {"x600+1+2", true, {}, {}, 1, 2},
        {"800x600+5", true, 800, 600, {}, {}},
        {"0x600+1+2", true, {}, {}, 1, 2},
        // Not the rules: nothing at all.
        {"800x", false},
        {"800x600+", false},
        {"800x600+1+2+3", false},
        {"800*600", false},
        {"large", false},
        {" 800x600", false},
        {"99999x600", false},
        {"800x600+32768+0", false},
        {"32767x32767+32767-32767", true, 32767, 32767, 32767, 32767, false, true},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<GeometryRequest> r = parse_geometry(c.text);
        ASSERT_EQ(r.has_value(), c.valid);
        // A refused value has no parts to compare.
        if (!r) continue;
        EXPECT_EQ(r->width, c.width);
        EXPECT_EQ(r->height, c.height);
        EXPECT_EQ(r->x, c.x);
        EXPECT_EQ(r->y, c.y);
        EXPECT_EQ(r->x_from_right, c.from_right);
        EXPECT_EQ(r->y_from_bottom, c.from_bottom);
    }
}

// On a 1280 x 1024 screen, -10-20 with 500x400 puts the left edge at 1280 - 500 - 10 = 770 and the
// top at 1024 - 400 - 20 = 604. With -0-0 the usual 640 x 480 is what gets subtracted, giving 640
// and 544.
TEST(WindowGeometry, MainWindowTakesWhatIsGivenAndTheUsualRest)
{
    const WindowPlace usual{20, 20, 640, 480};
    const struct {
        const char* geometry;  // nullptr: no option
        WindowPlace place;
    } cases[] = {
        {nullptr, {20, 20, 640, 480}},
        {"800x600+300+200", {300, 200, 800, 600}},
        {"800x600", {20, 20, 800, 600}},
        {"+700+20", {700, 20, 640, 480}},
        {"500x400-10-20", {1280 - 500 - 10, 1024 - 400 - 20, 500, 400}},
        {"-0-0", {1280 - 640, 1024 - 480, 640, 480}},
        {"nonsense", {20, 20, 640, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.geometry ? c.geometry : "(none)");
        const std::optional<GeometryRequest> request =
            c.geometry ? parse_geometry(c.geometry) : std::nullopt;
        EXPECT_EQ(main_window_place(request, usual, 1280, 1024), c.place);
    }
}

TEST(WindowGeometry, TheLastGeometryOfTheCommandLineCounts)
{
    const char* none[] = {"korvex", "Circuits/Essai.cir"};
    EXPECT_EQ(find_geometry_option(2, none), std::nullopt);
    // The count passed includes the program's name. The later 9x9 replaces 1x1+0+0 entirely; the
    // earlier place is not merged in.
    const char* two[] = {"facetor", "-geometry", "1x1+0+0", "-iconic", "-geometry", "9x9", "a.ogl"};
    EXPECT_EQ(find_geometry_option(7, two), "9x9");
    const char* cut[] = {"tracelay", "-geometry"};  // no value: freeglut ignores it too
    EXPECT_EQ(find_geometry_option(2, cut), std::nullopt);
}

}  // namespace
