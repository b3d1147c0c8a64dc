// korvex on other circuits: one named on the command line (from its world and from any
// folder), the driven circuit replaced on disk while driving, and a lap driven with real keys.
#include "common/circuit_file.h"
#include "common/file_io.h"
#include "tests/korvex/audio_analysis.h"
#include "tests/korvex/e2e_world.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <regex>
#include <thread>

using namespace korvex_e2e;

namespace {

namespace fs = std::filesystem;

constexpr int W = 640, H = 480;
constexpr char RELOADED[] = "Circuit Circuits/Velmo.cir recharg\351.\n";

void copy_sample_world(const TempDir& dir)
{
    fs::copy(fs::path(SOURCE_DIR) / "data", dir.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

int red(std::uint32_t p) { return static_cast<int>(p >> 16); }
int green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }
bool road(std::uint32_t p)
{
    return std::abs(red(p) - green(p)) < 12 && std::abs(green(p) - blue(p)) < 12 && red(p) > 40;
}
bool grass(std::uint32_t p) { return green(p) > 2 * red(p) + 20 && green(p) > 2 * blue(p) + 20; }

// The band below the vehicle in the chase view at the start.
int road_under_vehicle(const Screenshot& s) { return count_pixels(s, 0, H - 40, W, H, road); }
constexpr int BAND = W * 40;

// A straight road far from the usual start point, 300 wide, running along +z from
// (-6000, -6000), with a grandstand and a tree of the sample world beside it.
Circuit elsewhere()
{
    Circuit c;
    for (int i = 0; i <= 10; ++i)
        c.sections.push_back({{-6150, 50, -6000 + 200 * i}, {-5850, 50, -6000 + 200 * i}, 90});
    c.objects.push_back({1, "Objets/tribune.ogl", {-6500, 50, -5000}, 1.0f, 90});
    c.objects.push_back({2, "Objets/arbre.ogl", {-5600, 50, -5600}, 1.0f, 0});
    return c;
}

// Waits until the window shows what `pred` asks for; false after `timeout`.
bool wait_shot(const std::string& wid, const TempDir& dir, std::chrono::milliseconds timeout,
               const std::function<bool(const Screenshot&)>& pred)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const Screenshot s = screenshot(wid, dir.file("poll.png"));
        if (s.valid() && pred(s)) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(100ms);
    }
}

TEST(KorvexCircuits, NamedCircuitLaidElsewhereFromItsWorldAndFromAnyFolder)
{
    TempDir world;
    copy_sample_world(world);
    ASSERT_TRUE(write_circuit_file(world.file("Circuits/Other.cir"), elsewhere()));
    TempDir elsewhere_folder;

    struct Case {
        const char* what;
        std::string workdir, argument, tribune;
    };
    const Case cases[] = {
        {"in the world folder", world.path(), "Circuits/Other.cir", "'Objets/tribune.ogl'"},
        {"from an empty folder", elsewhere_folder.path(), world.file("Circuits/Other.cir"),
         world.file("Objets/tribune.ogl'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program korvex(KORVEX_BIN, {c.argument}, c.workdir);
        const std::string wid = korvex.wait_window("^Korvex$");
        ASSERT_FALSE(wid.empty());
        ASSERT_TRUE(korvex.wait_stdout("formula1.ogl'"));
        korvex.keys(wid, {"Return"});
        ASSERT_TRUE(korvex.wait_stdout(" km/h", 20s)) << korvex.stdout_bytes();

        const std::string out = korvex.stdout_bytes();
        EXPECT_EQ(out.find("Impossible"), std::string::npos) << out;
        EXPECT_NE(out.find(c.tribune), std::string::npos) << out;
        EXPECT_EQ(out.find("portique.ogl"), std::string::npos) << "Velmo's objects were loaded";
        EXPECT_EQ(korvex.stderr_bytes(), "") << "a texture or the world was not found";
        // The vehicle starts on the new road, at its first section, the road running ahead of
        // it (to the left in the chase view), not on the grass at the usual start point.
        const Screenshot s = shoot(
            wid, world, std::string("other-") + (&c == cases ? "0" : "1"), [](const Screenshot& x) {
                return count_pixels(x, 0, H - 40, W / 2, H, road) > BAND / 2 * 8 / 10 &&
                       count_pixels(x, 0, H - 40, W / 2, H, grass) == 0;
            });
        EXPECT_GT(count_pixels(s, 0, H - 40, W / 2, H, road), BAND / 2 * 8 / 10);
        EXPECT_EQ(count_pixels(s, 0, H - 40, W / 2, H, grass), 0);
        korvex.keys(wid, {"Escape"});
        EXPECT_EQ(korvex.wait_exit(), 0);
    }
}

// A named circuit that cannot be driven ends the program with status 1 before its window
// opens, on one line saying why; without a name, a missing Velmo still drives on nothing.
TEST(KorvexCircuits, UnreadableNamedCircuitEndsTheProgramBeforeItsWindow)
{
    TempDir world;
    copy_sample_world(world);
    ASSERT_EQ(mkfifo(world.file("Circuits/Tube.cir").c_str(), 0600), 0);
    world.write("Circuits/Moitie.cir", "DONNEES D'UN CIRCUIT\nLe Circuit\nPoint gauche : \n");
    struct Case {
        const char* argument;
        const char* line;
    };
    const Case cases[] = {
        {"Circuits/Absent.cir",
         "Impossible de lire le circuit Circuits/Absent.cir (fichier absent) !\n"},
        {"Circuits/Tube.cir",
         "Impossible de lire le circuit Circuits/Tube.cir (pas un fichier ordinaire) !\n"},
        {"Circuits/Moitie.cir", "Impossible de lire le circuit Circuits/Moitie.cir (ligne 3 : "
                                "section coup\351e par la fin du fichier : elle est "
                                "ignor\351e) !\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        Program korvex(KORVEX_BIN, {c.argument}, world.path());
        EXPECT_EQ(korvex.wait_exit(), 1);
        const std::string out = korvex.stdout_bytes();
        EXPECT_TRUE(out.ends_with(c.line)) << out;
        EXPECT_EQ(out.find("Objets/"), std::string::npos) << "no vehicle was loaded";
    }
}

TEST(KorvexCircuits, SavedOverWhileDrivingShowsWithinThreeSeconds)
{
    TempDir world;
    copy_sample_world(world);
    const std::string velmo = world.file("Circuits/Velmo.cir");
    const std::string original = world.read("Circuits/Velmo.cir");
    // The same track moved 5000 away: grass under the vehicle.
    Circuit moved = *read_circuit_file(velmo);
    for (CircuitSection& s : moved.sections) s.left.z += 5000, s.right.z += 5000;
    moved.objects.clear();

    Program korvex(KORVEX_BIN, {}, world.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(korvex.wait_stdout("'Objets/formula1.ogl'"));
    korvex.keys(wid, {"Return"});
    ASSERT_TRUE(korvex.wait_stdout(" km/h", 20s));
    ASSERT_GT(road_under_vehicle(
                  shoot(wid, world, "before",
                        [](const Screenshot& s) { return road_under_vehicle(s) > BAND * 8 / 10; })),
              BAND * 8 / 10);

    // Saved as the circuit editor saves: a complete file renamed into place.
    const auto replace = [&](const std::string& bytes) {
        const std::string temporary = world.file("Circuits/.Velmo.cir.new");
        ASSERT_TRUE(write_file_atomically(temporary, bytes));
        fs::rename(temporary, velmo);
    };
    replace(format_circuit_file(moved));
    EXPECT_TRUE(wait_shot(wid, world, 3s, [](const Screenshot& s) {
        return count_pixels(s, 0, H - 40, W, H, grass) > BAND * 8 / 10;
    })) << "the moved circuit is not shown";
    EXPECT_TRUE(korvex.wait_stdout(RELOADED, 1s));

    replace(original);
    EXPECT_TRUE(wait_shot(wid, world, 3s, [](const Screenshot& s) {
        return road_under_vehicle(s) > BAND * 8 / 10;
    })) << "the original circuit is not shown again";
    const auto reloads = [&] {
        const std::string out = korvex.stdout_bytes();
        int n = 0;
        for (auto at = out.find(RELOADED); at != std::string::npos; at = out.find(RELOADED, at + 1))
            ++n;
        return n;
    };
    for (const auto end = std::chrono::steady_clock::now() + 2s;
         reloads() < 2 && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(reloads(), 2) << "one rebuild per save";
    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
}

// What an editor leaves on disk while it works, or what a mistake puts in place of the
// circuit: written slowly in place and paused half-way, cut short, garbage, a fifo, gone.
// None of it is shown: the circuit on screen stays, one line says why for each change, and
// the program still answers ESC. Only the file once whole is taken, once.
TEST(KorvexCircuits, OnlyAWholeFileIsTakenWhileDriving)
{
    TempDir world;
    copy_sample_world(world);
    const std::string velmo = world.file("Circuits/Velmo.cir");
    // The same track moved 5000 away: grass under the vehicle once it is shown.
    Circuit moved = *read_circuit_file(velmo);
    for (CircuitSection& s : moved.sections) s.left.z += 5000, s.right.z += 5000;
    moved.objects.clear();
    const std::string whole = format_circuit_file(moved);

    Program korvex(KORVEX_BIN, {}, world.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(korvex.wait_stdout("'Objets/formula1.ogl'"));
    korvex.keys(wid, {"Return"});
    ASSERT_TRUE(korvex.wait_stdout(" km/h", 20s));
    const auto road_shown = [](const Screenshot& s) {
        return road_under_vehicle(s) > BAND * 8 / 10;
    };
    ASSERT_TRUE(road_shown(shoot(wid, world, "start", road_shown)));

    const std::string refused = "\nImpossible de relire le circuit Circuits/Velmo.cir (";
    const auto said = [&](const std::string& text) {
        const std::string out = korvex.stdout_bytes();
        std::size_t n = 0;
        for (auto at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
        return n;
    };
    const auto in_place = [&](const std::string& bytes, std::ios::openmode mode) {
        std::ofstream out(velmo, std::ios::binary | mode);
        out << bytes;
    };

    // Written in place by an editor, a line at a time, then paused half-way: while it pauses,
    // refused with the line where the file stops, and not reloaded.
    const std::size_t half = whole.find("Point gauche", whole.size() / 2);
    in_place("", std::ios::trunc);
    for (std::size_t at = 0; at < half;) {
        const std::size_t end = std::min(half, whole.find('\n', at) + 1);
        in_place(whole.substr(at, end - at), std::ios::app);
        at = end;
    }
    ASSERT_TRUE(korvex.wait_stdout(refused + "ligne ", 5s)) << korvex.stdout_bytes();
    EXPECT_EQ(said(RELOADED), 0u) << "a half-written file was taken";
    // Finished: taken once, the moved track under the vehicle.
    in_place(whole.substr(half), std::ios::app);
    ASSERT_TRUE(korvex.wait_stdout(RELOADED, 5s)) << korvex.stdout_bytes();
    const auto grass_shown = [](const Screenshot& s) {
        return count_pixels(s, 0, H - 40, W, H, grass) > BAND * 8 / 10;
    };
    ASSERT_TRUE(wait_shot(wid, world, 3s, grass_shown));

    struct Broken {
        const char* what;
        std::function<void()> make;
        std::string line;
    };
    const Broken broken[] = {
        {"cut short", [&] { in_place(whole.substr(0, whole.size() / 3), std::ios::trunc); },
         refused + "ligne "},
        {"garbage", [&] { in_place("garbage", std::ios::trunc); }, refused + "ligne 1 : "},
        {"a fifo",
         [&] {
             fs::remove(velmo);
             mkfifo(velmo.c_str(), 0600);
         },
         refused + "pas un fichier ordinaire) : "},
        {"gone", [&] { fs::remove(velmo); },
         "\nLe circuit Circuits/Velmo.cir a disparu : le circuit affich\351 reste en place.\n"},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.what);
        const std::size_t before = said(b.line);
        b.make();
        EXPECT_TRUE(wait_until([&] { return said(b.line) > before; }, 5s)) << korvex.stdout_bytes();
        EXPECT_TRUE(grass_shown(shoot(wid, world, "kept"))) << "the circuit shown was dropped";
    }
    EXPECT_EQ(said(RELOADED), 1u);
    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
}

TEST(KorvexCircuits, ALapDrivenWithRealKeys)
{
    TempDir dir;
    copy_world(dir, VEHICLES);
    dir.write("Circuits/Roue.cir", format_circuit_file(spokes()));
    // What korvex plays is recorded by OpenAL Soft's wave-file backend.
    dir.write("alsoft.conf", "drivers = wave\n[wave]\nfile = " + dir.file("heard.wav") + "\n");
    setenv("ALSOFT_CONF", dir.file("alsoft.conf").c_str(), 1);
    Program korvex(KORVEX_BIN, {"Circuits/Roue.cir"}, dir.path());
    unsetenv("ALSOFT_CONF");
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(korvex.wait_stdout("'Objets/formula1.ogl'"));
    korvex.keys(wid, {"Return"});
    ASSERT_TRUE(korvex.wait_stdout(" km/h"));
    ASSERT_EQ(run_command("xdotool windowfocus --sync " + wid), 0);

    hold("Left", 3000ms);                 // standing still, the wheels turn fully left
    hold("Up", 1500ms);                   // off round the hub
    run_command("xdotool keydown Left");  // and keep the wheels turned
    const bool lapped = korvex.wait_stdout("\nTour 1 : ", 40s);
    const std::size_t lap_heard = audio::read_wav(dir.file("heard.wav")).mono.size();
    run_command("xdotool keyup Left");
    ASSERT_TRUE(lapped) << korvex.stdout_bytes().substr(0, 300);
    ASSERT_TRUE(korvex.wait_stdout(")\n"));

    // The lap line stands on a line of its own between two speed lines.
    const std::string out = korvex.stdout_bytes();
    const std::regex line(
        "km/h\nTour 1 : 0 min ([0-9]{2}),([0-9]{3}) s \\(meilleur tour : 0 min \\1,\\2 s\\)\n\r");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, line)) << out.substr(out.find("\nTour"), 80);
    const int seconds = std::stoi(m[1]);
    EXPECT_GE(seconds, 2);
    EXPECT_LE(seconds, 30);
    // The chime written out before the end: the mixer may run behind the console under load, so
    // wait for a good second of sound past the lap line.
    EXPECT_TRUE(wait_until(
        [&] { return audio::read_wav(dir.file("heard.wav")).mono.size() > lap_heard + 66150; }));
    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);

    // The lap's chime rings over the engine about when the lap line shows: its second note,
    // 1318.5 Hz, stands far above what the engine alone gave there a little before. The chime is
    // looked for in windows around the moment the line was seen, since the console and the
    // mixer are not in step to the tenth of a second.
    const audio::Wav w = audio::read_wav(dir.file("heard.wav"));
    constexpr std::size_t N = 8192;
    const std::size_t second = static_cast<std::size_t>(w.rate);
    ASSERT_GT(lap_heard, 3 * second);
    ASSERT_GE(w.mono.size(), lap_heard + second + N);
    const auto loudest = [&](std::size_t from, std::size_t to) {
        double peak = 0.0;
        for (std::size_t at = from; at <= to; at += N / 4)
            peak = std::max(peak, audio::band_peak(w.mono, at, N, w.rate, 1300, 1340));
        return peak;
    };
    const double ringing = loudest(lap_heard - second, lap_heard + second);
    const double engine = loudest(lap_heard - 3 * second, lap_heard - 2 * second);
    EXPECT_GT(ringing, 10.0 * engine) << ringing << " against " << engine;
}

}  // namespace
