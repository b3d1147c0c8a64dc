// End-to-end helpers of the korvex tests: a working directory holding some of the world
// fixtures, the running program's window, what its screenshots show, a small ring to drive
// round and keys held as a player holds them.
#pragma once

#include "common/circuit_file.h"
#include "common/file_io.h"
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace korvex_e2e {

constexpr std::uint32_t SKY = 0xCCCCFF;  // the clear colour (0.8, 0.8, 1.0)

const std::vector<std::string> VEHICLES = {"Objets/moto.ogl", "Objets/formula1.ogl",
                                           "Objets/pilote.ogl", "Objets/piloteF1.ogl"};
const std::vector<std::string> CIRCUIT = {"Circuits/Velmo.cir", "Objets/plot.ogl"};

inline std::string fixture_bytes(const std::string& relative)
{
    return read_whole_file(std::string(TEST_FIXTURES) + "/korvex/world/" + relative).value_or("");
}

// The listed world files, copied into the directory the program starts in.
inline void copy_world(const TempDir& dir, const std::vector<std::string>& files)
{
    for (const auto& f : files) dir.write(f, fixture_bytes(f));
}

// The first screenshot that shows what `shows` asks for (any drawn frame when nothing is
// asked), the window raised first.
inline Screenshot shoot(const std::string& wid, const TempDir& dir, const std::string& name,
                        const std::function<bool(const Screenshot&)>& shows = nullptr)
{
    run_command("xdotool windowraise " + wid);
    return wait_screenshot(wid, dir.file(name + ".png"),
                           [&](const Screenshot& s) { return !shows || shows(s); });
}

// Pixels of the rectangle for which `pred` holds.
inline int count_pixels(const Screenshot& s, int x0, int y0, int x1, int y1,
                        const std::function<bool(std::uint32_t)>& pred)
{
    int n = 0;
    for (int y = y0; y < y1 && y < s.height; ++y)
        for (int x = x0; x < x1 && x < s.width; ++x) n += pred(s.pixel(x, y)) ? 1 : 0;
    return n;
}

inline int not_sky(const Screenshot& s, int x0, int y0, int x1, int y1)
{
    return count_pixels(s, x0, y0, x1, y1, [](std::uint32_t p) { return p != SKY; });
}

// Pixels that differ between two shots, within the rectangle.
inline int changed(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1 && y < a.height && y < b.height; ++y)
        for (int x = x0; x < x1 && x < a.width && x < b.width; ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// Spokes round a hub 191 units to the left of the usual start point, the first one through
// that point: the Formula 1 car, steered fully left before it moves, circles the hub and
// crosses every spoke in order, whatever its exact speed.
inline Circuit spokes()
{
    constexpr double HUB_X = 3300, HUB_Z = 1200 - 191;
    Circuit c;
    for (int i = 0; i <= 12; ++i) {
        // Clockwise seen from above (+z up), the way a left turn goes round from +x.
        const double a = (90.0 - 30.0 * (i % 12)) * std::numbers::pi / 180.0;
        const auto at = [&](double r) {
            return CircuitPoint{static_cast<int>(std::lround(HUB_X + r * std::cos(a))), 50,
                                static_cast<int>(std::lround(HUB_Z + r * std::sin(a)))};
        };
        c.sections.push_back({at(20), at(1000), 0});
    }
    return c;
}

// Holds a key down for a while: auto-repeat sends it as a player's held key does.
inline void hold(const std::string& key, std::chrono::milliseconds how_long)
{
    run_command("xdotool keydown " + key);
    std::this_thread::sleep_for(how_long);
    run_command("xdotool keyup " + key);
}

inline bool reddish(std::uint32_t p)
{
    const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF),
              b = static_cast<int>(p & 0xFF);
    return r > 50 && r > 3 * g && r > 3 * b;
}

inline bool bluish(std::uint32_t p)
{
    const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF),
              b = static_cast<int>(p & 0xFF);
    return b > 60 && b > 2 * r && b > 2 * g;
}

inline bool greenish(std::uint32_t p)
{
    const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF),
              b = static_cast<int>(p & 0xFF);
    return g > 80 && r < 40 && b < 40;
}

// The road is drawn grey.
inline bool greyish(std::uint32_t p)
{
    const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF),
              b = static_cast<int>(p & 0xFF);
    return std::abs(r - g) < 12 && std::abs(g - b) < 12 && r > 40;
}

// The road under the vehicle: grey across a third of the window's bottom row at least.
inline bool road_across(const Screenshot& s)
{
    int road = 0;
    for (int x = 0; x < s.width; ++x) road += greyish(s.pixel(x, s.height - 10)) ? 1 : 0;
    return road > s.width / 3;
}

}  // namespace korvex_e2e
