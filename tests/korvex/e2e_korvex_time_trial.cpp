// The time trial driven for real: two laps of a small ring with real key events,
// the record on the console and in the player's data folder, its chime after the lap's, the
// dashboard in its corner with --tableau and not without, and the ghost of the first lap in the
// second.
#include "common/circuit_file.h"
#include "tests/korvex/audio_analysis.h"
#include "tests/korvex/e2e_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <regex>
#include <thread>

using namespace korvex_e2e;

namespace {

namespace fs = std::filesystem;

constexpr int W = 640, H = 480;

int red(std::uint32_t p) { return static_cast<int>(p >> 16); }
int green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

// The dashboard's panel darkens the sky of the top-left corner to under half its brightness.
bool panel(std::uint32_t p) { return red(p) < 110 && green(p) < 110 && blue(p) < 130; }
bool white(std::uint32_t p) { return p == 0xFFFFFF; }
bool yellow(std::uint32_t p) { return red(p) > 200 && green(p) > 170 && blue(p) < 100; }
constexpr int CORNER_W = 240, CORNER_H = 110;

// The ghost, a red car seen through, tints the grey road red; nothing else on this circuit
// is red but the car itself.
bool tinted(std::uint32_t p) { return red(p) > green(p) + 35 && red(p) > blue(p) + 35; }

struct Box {
    int x0 = W, y0 = H, x1 = 0, y1 = 0;
};

// Where the car stands in the chase view (it does not move on screen), with a margin.
Box car_box(const Screenshot& s)
{
    Box b;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (tinted(s.pixel(x, y))) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            }
    constexpr int MARGIN = 12;
    return {b.x0 - MARGIN, b.y0 - MARGIN, b.x1 + MARGIN, b.y1 + MARGIN};
}

int ghost_pixels(const Screenshot& s, const Box& car)
{
    int n = 0;
    for (int y = CORNER_H; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const bool on_car = x >= car.x0 && x <= car.x1 && y >= car.y0 && y <= car.y1;
            n += !on_car && tinted(s.pixel(x, y)) ? 1 : 0;
        }
    return n;
}

class KorvexTimeTrial : public testing::Test {
protected:
    TempDir dir;
    void SetUp() override
    {
        // Records go to the test's own folder, never to the real one.
        setenv("XDG_DATA_HOME", dir.file("xdg").c_str(), 1);
        // What korvex plays goes into a file, through OpenAL Soft's wave-file backend.
        dir.write("alsoft.conf", "drivers = wave\n[wave]\nfile = " + dir.file("heard.wav") + "\n");
        setenv("ALSOFT_CONF", dir.file("alsoft.conf").c_str(), 1);
        if (const char* drivers = std::getenv("ALSOFT_DRIVERS")) saved_drivers = drivers;
        unsetenv("ALSOFT_DRIVERS");
        copy_world(dir, VEHICLES);
        dir.write("Circuits/Roue.cir", format_circuit_file(spokes()));
    }
    void TearDown() override
    {
        unsetenv("XDG_DATA_HOME");
        unsetenv("ALSOFT_CONF");
        if (!saved_drivers.empty()) setenv("ALSOFT_DRIVERS", saved_drivers.c_str(), 1);
    }
    std::size_t heard_samples() const { return audio::read_wav(dir.file("heard.wav")).mono.size(); }

private:
    std::string saved_drivers;
};

// When, in seconds from the start of the recording, the band lo..hi Hz is loudest between
// `from` and `to` seconds, and how loud it is there.
struct Loudest {
    double at = 0.0, peak = 0.0;
};
Loudest loudest(const audio::Wav& w, double from, double to, double lo, double hi)
{
    constexpr std::size_t N = 4096;
    Loudest best;
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * w.rate);
    const auto last = static_cast<std::size_t>(to * w.rate);
    for (std::size_t at = first; at <= last && at + N <= w.mono.size(); at += N / 8) {
        const double peak = audio::band_peak(w.mono, at, N, w.rate, lo, hi);
        if (peak > best.peak) best = {static_cast<double>(at + N / 2) / w.rate, peak};
    }
    return best;
}

TEST_F(KorvexTimeTrial, TwoLapsWithTheDashboardTheRecordAndTheGhost)
{
    Program korvex(KORVEX_BIN, {"--tableau", "Circuits/Roue.cir"}, dir.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(korvex.wait_stdout("'Objets/formula1.ogl'"));
    korvex.keys(wid, {"Return"});
    ASSERT_TRUE(korvex.wait_stdout(" km/h"));

    // The dashboard from the start, in its corner: a dark panel with white text.
    const Screenshot start = shoot(wid, dir, "start", [](const Screenshot& s) {
        return count_pixels(s, 0, 0, CORNER_W, CORNER_H, panel) > 8000;
    });
    EXPECT_GT(count_pixels(start, 0, 0, CORNER_W, CORNER_H, panel), 8000);
    EXPECT_GT(count_pixels(start, 0, 0, CORNER_W, CORNER_H, white), 300);
    EXPECT_EQ(count_pixels(start, CORNER_W + 20, 0, W, CORNER_H, panel), 0) << "only the corner";
    const Box car = car_box(start);
    ASSERT_LT(car.x0, car.x1) << "no car in the picture";
    EXPECT_EQ(ghost_pixels(start, car), 0) << "no record yet, no ghost";

    ASSERT_EQ(run_command("xdotool windowfocus --sync " + wid), 0);
    hold("Left", 3000ms);                 // standing still, the wheels turn fully left
    hold("Up", 1500ms);                   // off round the hub
    run_command("xdotool keydown Left");  // and keep the wheels turned
    const bool lapped = korvex.wait_stdout("\nNouveau record : ", 40s);
    const std::size_t record_heard = heard_samples();
    ASSERT_TRUE(lapped) << korvex.stdout_bytes().substr(0, 300);

    // The new record shows on the dashboard for a while.
    const Screenshot banner = shoot(wid, dir, "banner", [](const Screenshot& s) {
        return count_pixels(s, 0, 0, CORNER_W, CORNER_H + 20, yellow) > 50;
    });
    EXPECT_GT(count_pixels(banner, 0, 0, CORNER_W, CORNER_H + 20, yellow), 50);
    // The second lap: the ghost of the first runs beside the car.
    const Screenshot with_ghost = wait_screenshot(
        wid, dir.file("ghost.png"), [&](const Screenshot& s) { return ghost_pixels(s, car) > 150; },
        15s);
    EXPECT_GT(ghost_pixels(with_ghost, car), 150) << "no ghost in the second lap";
    // The second lap driven to its end: the car has slowed, so it is given speed again. X
    // repeats only the last key pressed, so Left is pressed again after Up to keep turning.
    run_command("xdotool keyup Left");
    hold("Up", 1000ms);
    run_command("xdotool keydown Left");
    const bool second = korvex.wait_stdout("\nTour 2 : ", 60s);
    run_command("xdotool keyup Left");
    EXPECT_TRUE(second) << "no second lap";
    // g hides the ghost.
    korvex.keys(wid, {"g"});
    const Screenshot hidden = wait_screenshot(
        wid, dir.file("hidden.png"), [&](const Screenshot& s) { return ghost_pixels(s, car) == 0; },
        5s);
    EXPECT_EQ(ghost_pixels(hidden, car), 0);
    // The sound of the first lap's end written out: the mixer may run behind the console.
    EXPECT_TRUE(wait_until([&] { return heard_samples() > record_heard + 88200; }));
    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);

    // On the console, the record stands below its lap line, with the same time.
    const std::string out = korvex.stdout_bytes();
    const std::regex record(
        "km/h\nTour 1 : 0 min ([0-9]{2}),([0-9]{3}) s \\(meilleur tour : 0 min \\1,\\2 s\\)\n"
        "Nouveau record : 0 min \\1,\\2 s\n\r");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, record)) << out.substr(out.find("\nTour"), 120);

    // And in the player's data folder, keyed by the circuit's bytes, with its ghost.
    const std::string records = dir.read("xdg/korvex/records.txt");
    const std::regex line("\n([0-9a-f]{16}) formula1 [0-9]+ [0-9T:-]{19} Circuits/Roue.cir\n");
    std::smatch kept;
    ASSERT_TRUE(std::regex_search(records, kept, line)) << records;
    EXPECT_TRUE(dir.exists("xdg/korvex/fantome-" + kept[1].str() + "-formula1.txt"));

    // The lap's two notes (880 and 1318.5 Hz, 0.28 s), then the record's four, the last (1046.5
    // Hz) 0.3 s into them: each last note rings far above the engine, and the record's follows
    // the lap's whole (about 0.48 s apart), rather than cutting it short (about 0.2 s).
    const audio::Wav w = audio::read_wav(dir.file("heard.wav"));
    ASSERT_GT(w.rate, 0);
    const double line_at = static_cast<double>(record_heard) / w.rate;
    const Loudest lap = loudest(w, line_at - 1.5, line_at + 1.5, 1300, 1340);
    const Loudest chime = loudest(w, line_at - 1.5, line_at + 2.0, 1030, 1065);
    const double engine = std::max(loudest(w, line_at - 3.5, line_at - 2.5, 1300, 1340).peak,
                                   loudest(w, line_at - 3.5, line_at - 2.5, 1030, 1065).peak);
    EXPECT_GT(lap.peak, 10.0 * engine) << "the lap's chime: " << lap.peak << " against " << engine;
    EXPECT_GT(chime.peak, 10.0 * engine) << "the record's: " << chime.peak << " against " << engine;
    EXPECT_GT(chime.at - lap.at, 0.35) << "lap at " << lap.at << " s, record at " << chime.at;
    EXPECT_LT(chime.at - lap.at, 0.8) << "lap at " << lap.at << " s, record at " << chime.at;
}

TEST_F(KorvexTimeTrial, WithoutTheOptionTheCornerIsLeftAlone)
{
    Program korvex(KORVEX_BIN, {"Circuits/Roue.cir"}, dir.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(korvex.wait_stdout("'Objets/formula1.ogl'"));
    korvex.keys(wid, {"Return"});
    ASSERT_TRUE(korvex.wait_stdout(" km/h"));
    const Screenshot s = shoot(wid, dir, "plain", [](const Screenshot& x) {
        return count_pixels(x, 0, 0, W, H, reddish) > 500;  // the car is drawn
    });
    EXPECT_EQ(count_pixels(s, 0, 0, CORNER_W, CORNER_H, panel), 0);
    EXPECT_EQ(count_pixels(s, 0, 0, CORNER_W, CORNER_H, white), 0);

    // h shows it.
    korvex.keys(wid, {"h"});
    const Screenshot shown = shoot(wid, dir, "shown", [](const Screenshot& x) {
        return count_pixels(x, 0, 0, CORNER_W, CORNER_H, panel) > 8000;
    });
    EXPECT_GT(count_pixels(shown, 0, 0, CORNER_W, CORNER_H, panel), 8000);
    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
    EXPECT_FALSE(dir.exists("xdg/korvex/records.txt")) << "no lap, no record";
}

}  // namespace
