// korvex driven end to end, one table of runs. Each run starts korvex in a world (some of the
// test fixtures, or a copy of data/), picks a vehicle on the selection screen or names it on the
// command line, drives, and checks what the console, the state folder and the window show:
// each vehicle's speed line, the cameras, the chase distance preset on the selection screen,
// driving without a circuit, and every file of the sample world loading with the vehicle on
// its road. ESC ends every run with status 0.
#include "tests/korvex/e2e_world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

using namespace korvex_e2e;

namespace {

namespace fs = std::filesystem;

constexpr int W = 640, H = 480;
constexpr int AREA = W * H;

// ---------------------------------------------------------------------------------------
// What the console shows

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

// The value of the last complete speed line "\r<speed> km/h".
double last_speed(const std::string& out)
{
    const size_t end = out.rfind(" km/h");
    if (end == std::string::npos) return -1;
    const size_t start = out.rfind('\r', end);
    if (start == std::string::npos) return -1;
    return std::atof(out.substr(start + 1, end - start - 1).c_str());
}

const char* const MISSING = "Impossible d'ouvrir";

// ---------------------------------------------------------------------------------------
// What the window shows

int red(std::uint32_t p) { return static_cast<int>(p >> 16); }
int green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

// The sample world's road is drawn grey (greyish), its ground green.
bool grass(std::uint32_t p) { return green(p) > 2 * red(p) + 20 && green(p) > 2 * blue(p) + 20; }
bool sky(std::uint32_t p) { return p == SKY; }
bool not_sky_pixel(std::uint32_t p) { return p != SKY; }
// Beyond the road: neither road nor sky (the ground, the stand behind the grid).
bool scenery(std::uint32_t p) { return p != SKY && !greyish(p); }

// Every picture taken so far, by "run/picture": a run may compare with an earlier one.
using Shots = std::map<std::string, Screenshot>;
Shots shots;

using Measure = std::function<int(const Screenshot&)>;

struct Rule {
    const char* what;
    Measure measure;
    bool exactly;  // the measure equals the bound; otherwise it exceeds it
    int bound;
};

Rule more(const char* what, Measure measure, int bound) { return {what, measure, false, bound}; }
Rule none(const char* what, Measure measure) { return {what, measure, true, 0}; }

Measure pixels(int x0, int y0, int x1, int y1, bool (*kind)(std::uint32_t))
{
    return [=](const Screenshot& s) { return count_pixels(s, x0, y0, x1, y1, kind); };
}
Measure whole(bool (*kind)(std::uint32_t)) { return pixels(0, 0, W, H, kind); }
// The last 40 rows: under the vehicle in the chase view.
Measure bottom(bool (*kind)(std::uint32_t)) { return pixels(0, H - 40, W, H, kind); }
Measure changed_from(const std::string& earlier)
{
    return [=](const Screenshot& s) { return changed(shots.at(earlier), s, 0, 0, W, H); };
}
// The pixels of `kind`, less `times` those of the earlier picture.
Measure beyond(bool (*kind)(std::uint32_t), int times, const std::string& earlier)
{
    return [=](const Screenshot& s) {
        return count_pixels(s, 0, 0, W, H, kind) -
               times * count_pixels(shots.at(earlier), 0, 0, W, H, kind);
    };
}

bool holds(const Rule& r, const Screenshot& s)
{
    const int value = r.measure(s);
    return r.exactly ? value == r.bound : value > r.bound;
}

// Keys sent first, then the first picture in which every rule holds (the camera eases toward
// its place); each rule is then said on its own.
struct Picture {
    const char* name;
    std::vector<std::string> keys;
    std::vector<Rule> rules;
};

// ---------------------------------------------------------------------------------------
// The runs

enum class World {
    VEHICLES,              // the four vehicle files of the fixtures alone: no circuit
    VEHICLES_AND_CIRCUIT,  // with the fixtures' Circuits/Velmo.cir and its plot
    SAMPLE,                // a copy of data/
};

struct DriveCase {
    const char* name;
    World world = World::VEHICLES;
    std::vector<std::string> args = {};
    const char* after = nullptr;                // the run whose pictures this one compares with
    const char* checked = nullptr;              // a file `ogltool check` finds nothing to say about
    bool selection = true;                      // the selection screen first (no --vehicule)
    std::vector<Picture> selection_shots = {};  // of the selection screen
    std::vector<std::string> select = {};       // keys there before Return
    const char* first_line = " km/h";           // waited for when driving starts
    std::vector<std::string> read = {};         // object files the console says were read
    bool nothing_missing = false;               // no file failed to open, no texture refused
    const char* remembered = nullptr;           // the vehicle kept for the circuit editor
    std::vector<std::string> drive = {};        // keys while driving
    bool speed_shows = false;                   // the last speed line comes to show a speed
    const char* line_pattern = nullptr;         // every speed line, when set
    bool line_moves = false;                    // and one of them above 0
    std::vector<Picture> pictures = {};         // while driving
};

const std::vector<std::string> UP4 = {"Up", "Up", "Up", "Up"};
const char* const CAR_LINE = R"(-?[0-9]+\.[0-9]{6} km/h)";
const char* const BIKE_LINE = R"(-?[0-9]+\.[0-9] km/h)";

// The sample world's scenery, as its circuits place it.
const std::vector<std::string> VELMO_SCENERY = {"'Objets/tribune.ogl'", "'Objets/portique.ogl'",
                                                "'Objets/arbre.ogl'", "'Objets/stands.ogl'",
                                                "'Objets/pneus.ogl'"};
const std::vector<std::string> NEW_SCENERY = {"'Objets/tribune.ogl'", "'Objets/portique.ogl'",
                                              "'Objets/stands.ogl'", "'Objets/pneus.ogl'",
                                              "'Objets/sapin.ogl'"};

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The selection screen of the sample world: a vehicle either side of the middle.
const Picture BOTH_VEHICLES{
    "selection",
    {},
    {more("no car on the left", pixels(0, 0, W / 2, H / 2, not_sky_pixel), 1500),
     more("no bike on the right", pixels(W / 2, 0, W, H / 2, not_sky_pixel), 1500)}};

// The chase view at the start of the sample world: the road under the vehicle and to the
// bottom of the picture, and beyond it more than road and sky.
const Picture ON_VELMO_ROAD{
    "chase",
    {},
    {more("no road under the vehicle", bottom(greyish), W * 40 * 8 / 10),
     none("grass under the vehicle", bottom(grass)),
     more("nothing beyond the road", pixels(0, 0, W, H / 2 + 40, scenery), W * 20)}};
const Picture ON_NEW_ROAD{
    "chase", {}, {more("no road under the vehicle", bottom(greyish), W * 40 * 7 / 10)}};

DriveCase sample_drive(const char* name, std::vector<std::string> select, const char* body,
                       const char* driver, const char* remembered)
{
    return {.name = name,
            .world = World::SAMPLE,
            .selection_shots = {BOTH_VEHICLES},
            .select = std::move(select),
            .read = plus({std::string("'") + body + "'", std::string("'") + driver + "'"},
                         VELMO_SCENERY),
            .nothing_missing = true,
            .remembered = remembered,
            .pictures = {ON_VELMO_ROAD}};
}

// korvex --vehicule on each new circuit: no selection screen, driving from the start at once.
DriveCase at_once(const char* name, const char* circuit, const char* vehicle,
                  const char* first_line)
{
    return {.name = name,
            .world = World::SAMPLE,
            .args = {"--vehicule", vehicle, circuit},
            .checked = circuit,
            .selection = false,
            .first_line = first_line,
            .read = NEW_SCENERY,
            .nothing_missing = true,
            .remembered = vehicle,
            .pictures = {ON_NEW_ROAD}};
}

const DriveCase RUNS[] = {
    // Each vehicle's speed line, rewritten at every step in its own format; the car's UP adds
    // a fixed amount per event, so its speed shows. Without a circuit the car drives on the
    // clear colour alone: no ground, no road.
    {.name = "CarWithoutCircuit",
     .world = World::VEHICLES,
     .first_line = " km/h\r",
     .remembered = "f1",
     .drive = UP4,
     .speed_shows = true,
     .line_pattern = CAR_LINE,
     .line_moves = true,
     .pictures = {{"no_circuit",
                   {},
                   {none("ground or road drawn", whole(greenish)),
                    more("no car", whole(reddish), 500),
                    more("not the clear colour around the car", whole(sky), AREA / 2)}}}},
    {.name = "BikeWithoutCircuit",
     .world = World::VEHICLES,
     .select = {"Tab"},
     .first_line = " km/h\r",
     .remembered = "moto",
     .drive = UP4,
     .line_pattern = BIKE_LINE},
    // The circuit under the car, then TAB: the on-board view, the eye inside the car, the
    // driver left out.
    {.name = "CarViews",
     .world = World::VEHICLES_AND_CIRCUIT,
     .remembered = "f1",
     .pictures = {{"far",
                   {},
                   {more("no ground", whole(greenish), 5000), more("no car", whole(reddish), 500)}},
                  {"onboard",
                   {"Tab"},
                   {more("view unchanged", changed_from("CarViews/far"), AREA / 10)}}}},
    // The motorbike, which has no extra chase offset, at the start distance, then at the
    // distance preset by '+' three times: 90 / 1.5^3 instead of 90, several times the area.
    {.name = "BikeAtStartDistance",
     .world = World::VEHICLES_AND_CIRCUIT,
     .select = {"Tab"},
     .remembered = "moto",
     .pictures = {{"bike", {}, {more("no bike", whole(bluish), 300)}}}},
    {.name = "BikeAtPresetDistance",
     .world = World::VEHICLES_AND_CIRCUIT,
     .after = "BikeAtStartDistance",
     .select = {"Tab", "plus", "plus", "plus"},
     .remembered = "moto",
     .pictures = {{"bike",
                   {},
                   {more("not 4 times the bike's area at the start distance",
                         beyond(bluish, 4, "BikeAtStartDistance/bike"), 0)}}}},
    // The sample world: both vehicles on the selection screen, every placed object and
    // texture loading, each vehicle starting on the road; the vehicle remembered.
    sample_drive("SampleWorldFormula1", {}, "Objets/formula1.ogl", "Objets/piloteF1.ogl", "f1"),
    sample_drive("SampleWorldMotorbike", {"Tab"}, "Objets/moto.ogl", "Objets/pilote.ogl", "moto"),
    // Each new circuit with each vehicle, and ogltool finding nothing to say about it.
    at_once("FastaFormula1", "Circuits/Fasta.cir", "f1", "\r0.000000 km/h"),
    at_once("FastaMotorbike", "Circuits/Fasta.cir", "moto", "\r0.0 km/h"),
    at_once("ZephyrFormula1", "Circuits/Zephyr.cir", "f1", "\r0.000000 km/h"),
    at_once("ZephyrMotorbike", "Circuits/Zephyr.cir", "moto", "\r0.0 km/h"),
};

// ---------------------------------------------------------------------------------------
// One run

void make_world(const TempDir& dir, World world)
{
    switch (world) {
    case World::VEHICLES: copy_world(dir, VEHICLES); break;
    case World::VEHICLES_AND_CIRCUIT: copy_world(dir, plus(VEHICLES, CIRCUIT)); break;
    case World::SAMPLE:
        // A copy, so that the program's captured output does not land in data/.
        fs::copy(fs::path(SOURCE_DIR) / "data", dir.path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        break;
    }
}

void take(const DriveCase& run, const Picture& picture, Program& korvex, const std::string& wid,
          const TempDir& dir)
{
    SCOPED_TRACE(picture.name);
    if (!picture.keys.empty()) korvex.keys(wid, picture.keys);
    const Screenshot s = shoot(wid, dir, picture.name, [&](const Screenshot& x) {
        for (const Rule& r : picture.rules)
            if (!holds(r, x)) return false;
        return true;
    });
    ASSERT_TRUE(s.valid());
    for (const Rule& r : picture.rules) {
        if (r.exactly) {
            EXPECT_EQ(r.measure(s), r.bound) << r.what;
        } else {
            EXPECT_GT(r.measure(s), r.bound) << r.what;
        }
    }
    shots[std::string(run.name) + "/" + picture.name] = s;
}

void expect_speed_lines(const DriveCase& run, const std::string& out)
{
    const std::vector<std::string> lines = speed_lines(out);
    ASSERT_GT(lines.size(), 10u) << "the line is rewritten at every step";
    const std::regex pattern(run.line_pattern);
    bool moved = false;
    for (const std::string& line : lines) {
        ASSERT_TRUE(std::regex_match(line, pattern)) << "line \"" << line << "\"";
        moved = moved || std::stod(line) > 0;
    }
    if (run.line_moves) {
        EXPECT_TRUE(moved) << "UP never showed a speed";
    }
    // Nothing after the last speed line but the line itself: no newline is added.
    EXPECT_EQ(out.find('\n', out.rfind('\r')), std::string::npos);
}

void drive(const DriveCase& run)
{
    TempDir dir;
    make_world(dir, run.world);
    if (run.checked) {
        const int status = run_command("cd '" + dir.path() + "' && '" + OGLTOOL_BIN + "' check " +
                                       run.checked + " > check.out 2>&1");
        EXPECT_EQ(status, 0) << dir.read("check.out");
        EXPECT_EQ(dir.read("check.out"), "");
    }

    Program korvex(KORVEX_BIN, run.args, dir.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    if (run.selection) {
        // The selection screen has loaded what it could: its keys are handled from here on.
        ASSERT_TRUE(korvex.wait_stdout("'Objets/formula1.ogl'"));
        for (const Picture& p : run.selection_shots) take(run, p, korvex, wid, dir);
        korvex.keys(wid, plus(run.select, {"Return"}));
    }
    // The last object of the circuit, then the vehicle's first speed line.
    ASSERT_TRUE(korvex.wait_stdout(run.first_line, 20s)) << korvex.stdout_bytes();

    const std::string out = korvex.stdout_bytes();
    if (run.nothing_missing) {
        EXPECT_EQ(out.find(MISSING), std::string::npos) << out.substr(out.find(MISSING), 80);
        // The image reader reports on standard error any texture it cannot read.
        EXPECT_EQ(korvex.stderr_bytes().find(".rgb"), std::string::npos) << korvex.stderr_bytes();
    }
    for (const std::string& file : run.read)
        EXPECT_NE(out.find(file), std::string::npos) << file << " was not read";
    if (run.remembered) {
        // Programs started by the tests keep their state below their working directory.
        EXPECT_EQ(dir.read(".state/korvex/vehicule"), std::string(run.remembered) + "\n");
    }

    if (!run.drive.empty()) korvex.keys(wid, run.drive);
    if (run.speed_shows) {
        EXPECT_TRUE(wait_until([&] { return last_speed(korvex.stdout_bytes()) > 0.0; }));
    }
    if (run.line_pattern) {
        // Enough lines to judge, and the speed the car's UP shows.
        EXPECT_TRUE(wait_until([&] {
            const std::vector<std::string> lines = speed_lines(korvex.stdout_bytes());
            bool moving = false;
            for (const std::string& line : lines) moving = moving || std::atof(line.c_str()) > 0;
            return lines.size() > 10 && (moving || !run.line_moves);
        }));
    }
    for (const Picture& p : run.pictures) take(run, p, korvex, wid, dir);

    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
    if (run.line_pattern) expect_speed_lines(run, korvex.stdout_bytes());
}

// A failing case is named, not dumped as bytes.
void PrintTo(const DriveCase& run, std::ostream* os) { *os << run.name; }

class Driving : public testing::TestWithParam<DriveCase> {};

TEST_P(Driving, ConsoleStateAndWindowShowTheRun)
{
    const DriveCase& run = GetParam();
    if (run.after) {
        // Run alone (a filter), the run compared with comes first.
        const std::string baseline = std::string(run.after) + "/";
        bool taken = false;
        for (const auto& [name, shot] : shots) taken = taken || name.starts_with(baseline);
        for (const DriveCase& other : RUNS) {
            if (!taken && std::string(other.name) == run.after) {
                SCOPED_TRACE(other.name);
                drive(other);
            }
        }
    }
    drive(run);
}

INSTANTIATE_TEST_SUITE_P(Korvex, Driving, testing::ValuesIn(RUNS),
                         [](const testing::TestParamInfo<DriveCase>& info) {
                             return info.param.name;
                         });

}  // namespace
