// Driving each vehicle in the real program: ENTER on it, a few presses of UP, the speed line
// on the console in the vehicle's format, ESC.
#include "common/file_io.h"
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string fixture(const std::string& name)
{
    return read_whole_file(std::string(TEST_FIXTURES) + "/korvex/vehicles/Objets/" + name)
        .value_or("");
}

// The texts between carriage returns after the first one: one per speed line. The last may
// still be being written, so it is left out.
std::vector<std::string> speed_lines(const std::string& out)
{
    std::vector<std::string> lines;
    std::size_t at = out.find('\r');
    while (at != std::string::npos) {
        const std::size_t next = out.find('\r', at + 1);
        if (next == std::string::npos) break;
        lines.push_back(out.substr(at + 1, next - at - 1));
        at = next;
    }
    return lines;
}

}  // namespace

TEST(DrivingVehicles, EachVehiclePrintsItsSpeedLineAndEscExits)
{
    struct Case {
        const char* name;
        std::vector<std::string> select;  // keys on the selection screen before ENTER
        const char* line_pattern;
        bool speed_must_show;  // the car's UP adds a fixed amount per event
    };
    const Case cases[] = {
        {"formula1", {}, R"(-?[0-9]+\.[0-9]{6} km/h)", true},
        {"motorbike", {"Tab"}, R"(-?[0-9]+\.[0-9] km/h)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const char* name : {"formula1.ogl", "piloteF1.ogl", "moto.ogl", "pilote.ogl"})
            dir.write(std::string("Objets/") + name, fixture(name));
        Program korvex(KORVEX_BIN, {}, dir.path());
        const std::string wid = korvex.wait_window("^Korvex$");
        ASSERT_FALSE(wid.empty());
        std::vector<std::string> keys = c.select;
        keys.push_back("Return");
        korvex.keys(wid, keys);
        ASSERT_TRUE(korvex.wait_stdout(" km/h\r")) << korvex.stdout_bytes();
        korvex.keys(wid, {"Up", "Up", "Up", "Up"});
        // Enough lines to judge, and the speed the car's UP shows.
        const auto shown = [&] {
            const std::vector<std::string> lines = speed_lines(korvex.stdout_bytes());
            bool moving = false;
            for (const std::string& line : lines) moving = moving || std::atof(line.c_str()) > 0;
            return lines.size() > 10 && (moving || !c.speed_must_show);
        };
        EXPECT_TRUE(wait_until(shown));
        korvex.keys(wid, {"Escape"});
        EXPECT_EQ(korvex.wait_exit(), 0);

        const std::string out = korvex.stdout_bytes();
        const std::vector<std::string> lines = speed_lines(out);
        ASSERT_GT(lines.size(), 10u) << "the line is rewritten at every step";
        const std::regex pattern(c.line_pattern);
        bool moved = false;
        for (const std::string& line : lines) {
            ASSERT_TRUE(std::regex_match(line, pattern)) << "line \"" << line << "\"";
            moved = moved || std::stod(line) > 0;
        }
        if (c.speed_must_show) {
            EXPECT_TRUE(moved) << "UP never showed a speed";
        }
        // Nothing after the last speed line but the line itself: no newline is added.
        EXPECT_EQ(out.find('\n', out.rfind('\r')), std::string::npos);
    }
}
