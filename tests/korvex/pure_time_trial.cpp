// The time trial across runs: records kept by the circuit's content, the record's ghost, a
// damaged file set aside, a circuit changed while driving, and nothing kept until asked for.
#include "common/file_io.h"
#include "korvex/player_files.h"
#include "korvex/time_trial.h"
#include "tests/korvex/ring_drive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>

using namespace korvex;
using namespace ring_drive;

namespace fs = std::filesystem;

namespace {

const std::string K1 = circuit_key(format_circuit_file(ring_circuit()));
const std::string K2 = circuit_key(format_circuit_file(ring_circuit(1)));

class TimeTrialTest : public testing::Test {
protected:
    std::string home;
    std::string folder;  // where the records go

    void SetUp() override
    {
        std::string templ = (fs::temp_directory_path() / "korvex-trial-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(templ.data()));
        home = templ;
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        folder = home + "/data/korvex";
        time_trial = TimeTrial{};
    }
    void TearDown() override
    {
        time_trial = TimeTrial{};
        unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        fs::remove_all(home, ec);
    }

    // A new run of korvex: the time trial as the program starts it, on circuit `key`.
    std::string start_run(const std::string& key, bool tableau, bool formula1 = true)
    {
        time_trial = TimeTrial{};
        const char* argv_with[] = {"korvex", "--tableau"};
        const char* argv_without[] = {"korvex"};
        testing::internal::CaptureStdout();
        if (tableau) time_trial_from_command_line(2, const_cast<char**>(argv_with));
        else time_trial_from_command_line(1, const_cast<char**>(argv_without));
        time_trial_circuit(key, "Circuits/Anneau.cir", formula1);
        return testing::internal::GetCapturedStdout();
    }

    // Drives round the ring until `done` says so (or two minutes); what the time trial
    // printed meanwhile, and the lap times.
    struct Driven {
        std::string out;
        std::vector<double> lap_ms;
    };
    Driven drive(RingDrive& d, const std::function<bool(const Driven&)>& done)
    {
        Driven r;
        const double give_up = d.t_ms + 120000.0;
        testing::internal::CaptureStdout();
        while (!done(r) && d.t_ms < give_up) {
            const std::optional<Lap> lap = d.step(
                [](const LapState& before, const LapState& after, const std::optional<Lap>& l,
                   const GhostPose& pose) { time_trial_step(before, after, l, pose); });
            if (lap) r.lap_ms.push_back(lap->time_ms);
        }
        r.out = testing::internal::GetCapturedStdout();
        return r;
    }
    Driven drive_laps(RingDrive& d, std::size_t laps)
    {
        return drive(d, [&](const Driven& r) { return r.lap_ms.size() >= laps; });
    }
    Driven drive_for(RingDrive& d, double ms)
    {
        const double until = d.t_ms + ms;
        return drive(d, [&](const Driven&) { return d.t_ms >= until; });
    }

    std::string records() const
    {
        return read_whole_file(folder + "/records.txt").value_or("<absent>");
    }
    std::vector<std::string> set_aside_files(const std::string& name) const
    {
        std::vector<std::string> found;
        if (!fs::exists(folder)) return found;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind(name + ".abime-", 0) == 0)
                found.push_back(e.path().string());
        return found;
    }
};

std::string record_line(double ms) { return "Nouveau record : " + format_lap_time(ms) + "\n"; }

TEST_F(TimeTrialTest, RecordsLastAcrossRunsKeyedByTheCircuitsContent)
{
    ASSERT_NE(K1, K2);
    // First run: the first lap is the record, kept with its ghost.
    EXPECT_EQ(start_run(K1, true), "");
    RingDrive first(16.0);
    const Driven one = drive_laps(first, 1);
    ASSERT_EQ(one.lap_ms.size(), 1u);
    EXPECT_EQ(one.out, record_line(one.lap_ms[0]));
    const long long record_ms = std::llround(one.lap_ms[0]);
    const std::regex line(K1 + " formula1 " + std::to_string(record_ms) +
                          " ([0-9]{4})-([0-9]{2})-([0-9]{2})T[0-9:]{8} Circuits/Anneau.cir\n");
    std::smatch day;
    const std::string kept = records();
    ASSERT_TRUE(std::regex_search(kept, day, line)) << kept;
    EXPECT_TRUE(fs::is_regular_file(ghost_path(folder, K1, "formula1")));

    // Second run, slower: no record; the ghost of the record is there from the start.
    EXPECT_EQ(start_run(K1, true), "");
    ASSERT_TRUE(time_trial.ghost);
    EXPECT_EQ(std::llround(time_trial.ghost->time_ms), record_ms);
    RingDrive slower(16.0, 0.9);
    EXPECT_EQ(drive_laps(slower, 1).out, "");
    EXPECT_EQ(records(), kept);

    // Third run, faster: a new record, which names the one it beats.
    start_run(K1, true);
    RingDrive faster(33.0, 1.2);
    const Driven three = drive_laps(faster, 1);
    ASSERT_EQ(three.lap_ms.size(), 1u);
    EXPECT_EQ(three.out, "Nouveau record : " + format_lap_time(three.lap_ms[0]) +
                             " (ancien record : " + format_lap_time(record_ms) + ", le " +
                             day[3].str() + "/" + day[2].str() + "/" + day[1].str() + ")\n");
    EXPECT_NE(records().find(K1 + " formula1 " + std::to_string(std::llround(three.lap_ms[0]))),
              std::string::npos);
    EXPECT_EQ(decode_lap_records(records()).records->size(), 1u);

    // The motorbike has a record of its own on the same circuit.
    start_run(K1, true, false);
    EXPECT_FALSE(time_trial.ghost) << "the car's ghost is not the bike's";
    RingDrive bike(16.0, 0.9);
    EXPECT_EQ(drive_laps(bike, 1).out.rfind("Nouveau record : ", 0), 0u);

    // The circuit changed by the editor: a new circuit, its first lap a record again.
    start_run(K2, true);
    EXPECT_FALSE(time_trial.ghost);
    EXPECT_EQ(current_record(), nullptr);
    RingDrive changed(16.0, 0.9);
    EXPECT_EQ(drive_laps(changed, 1).out.rfind("Nouveau record : ", 0), 0u);
    EXPECT_EQ(decode_lap_records(records()).records->size(), 3u);
}

TEST_F(TimeTrialTest, NothingIsKeptOrPrintedUntilAskedForThenTheLapInProgressCounts)
{
    EXPECT_EQ(start_run(K1, false), "");
    RingDrive d(16.0);
    const Driven two = drive_laps(d, 2);
    EXPECT_EQ(two.lap_ms.size(), 2u);
    EXPECT_EQ(two.out, "");
    EXPECT_FALSE(fs::exists(home + "/data")) << "nothing written";
    EXPECT_FALSE(ghost_to_draw(d.laps));

    // h, half-way round the third lap: the dashboard shows, and that lap is the first record.
    drive_for(d, 3000.0);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(time_trial_key('h'));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(time_trial.dashboard_shown);
    EXPECT_FALSE(time_trial.ghost_shown) << "g shows the ghost, h does not";
    const Driven third = drive_laps(d, 1);
    ASSERT_EQ(third.lap_ms.size(), 1u);
    EXPECT_EQ(third.out, record_line(third.lap_ms[0]));
    EXPECT_NE(records().find(K1 + " formula1 "), std::string::npos);
    // Its ghost runs from the line, as it was recorded before h was pressed.
    ASSERT_TRUE(time_trial.ghost);
    EXPECT_DOUBLE_EQ(time_trial.ghost->time_ms, third.lap_ms[0]);
    EXPECT_NEAR(time_trial.ghost->poses.front().x, RADIUS, 0.5);
    EXPECT_NEAR(time_trial.ghost->poses.front().z, 0.0, 0.5);
    EXPECT_FALSE(ghost_to_draw(d.laps)) << "hidden until g";
    EXPECT_TRUE(time_trial_key('g'));
    EXPECT_TRUE(ghost_to_draw(d.laps));
    EXPECT_TRUE(time_trial_key('g'));
    EXPECT_FALSE(ghost_to_draw(d.laps));
    EXPECT_FALSE(time_trial_key('x'));
}

TEST_F(TimeTrialTest, TheGhostFollowsTheLapsRunningTimeAndEndsAtItsFinish)
{
    start_run(K1, true);
    RingDrive d(16.0);
    const Driven one = drive_laps(d, 1);
    ASSERT_EQ(one.lap_ms.size(), 1u);
    // Into the next lap, the ghost is where the record lap was at the same lap time.
    for (int i = 0; i < 3; ++i) {
        drive_for(d, 1000.0);
        const std::optional<GhostPose> ghost = ghost_to_draw(d.laps);
        ASSERT_TRUE(ghost);
        const double lap_ms = d.laps.clock_ms - d.laps.lap_start_ms;
        const GhostPose truth = path_pose(start_crossing_ms() + lap_ms);
        EXPECT_NEAR(ghost->x, truth.x, 0.5);
        EXPECT_NEAR(ghost->z, truth.z, 0.5);
    }
    // A slower lap outlasts the ghost, which is then gone until the next lap.
    RingDrive slow(16.0, 0.5);
    start_run(K1, true);
    drive_for(slow, 1000.0);
    ASSERT_TRUE(slow.laps.timing);
    EXPECT_TRUE(ghost_to_draw(slow.laps));
    drive_for(slow, one.lap_ms[0]);
    EXPECT_FALSE(ghost_to_draw(slow.laps));
}

TEST_F(TimeTrialTest, ADamagedOrUnreadableRecordsFileIsReportedOnceAndSetAside)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::string why;
    };
    const Case cases[] = {
        {"damaged",
         [](const std::string& p) {
             ASSERT_TRUE(write_kept_file(p, "# records\n" + K1 + " formula1 12\nn'importe quoi\n"));
         },
         "est ab\356m\351 (ligne 2)"},
        {"a folder", [](const std::string& p) { fs::create_directories(p + "/dedans"); },
         "est illisible (c'est un dossier)"},
        {"a fifo nobody writes",
         [](const std::string& p) {
             fs::create_directories(fs::path(p).parent_path());
             ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
         },
         "est illisible (ce n'est pas un fichier)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        const std::string path = folder + "/records.txt";
        c.make(path);
        const std::string out = start_run(K1, true);
        const std::vector<std::string> aside = set_aside_files("records.txt");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(out, "Le fichier des records " + path + " " + c.why +
                           " : il est mis de c\364t\351 sous " + aside[0] + ".\n");
        EXPECT_FALSE(fs::exists(path));

        // Driving goes on; the record is kept in a new file, and nothing more is said.
        RingDrive d(16.0);
        const Driven one = drive_laps(d, 2);
        EXPECT_EQ(one.out.rfind(record_line(one.lap_ms[0]), 0), 0u) << one.out;
        EXPECT_EQ(one.out.find("mis de c\364t\351"), std::string::npos);
        EXPECT_TRUE(decode_lap_records(records()).records);
        EXPECT_EQ(set_aside_files("records.txt").size(), 1u);
    }
    // The damaged file is kept as it was, for the player to look at.
    fs::remove_all(folder);
    ASSERT_TRUE(write_kept_file(folder + "/records.txt", "abc\n"));
    start_run(K1, true);
    EXPECT_EQ(read_whole_file(set_aside_files("records.txt").at(0)), "abc\n");
}

TEST_F(TimeTrialTest, ADamagedGhostIsSetAsideAndTheRecordStands)
{
    start_run(K1, true);
    RingDrive d(16.0);
    drive_laps(d, 1);
    const std::string ghost = ghost_path(folder, K1, "formula1");
    std::string bytes = read_whole_file(ghost).value();
    ASSERT_TRUE(write_kept_file(ghost, bytes.substr(0, bytes.size() / 2)));

    const std::string out = start_run(K1, true);
    const std::vector<std::string> aside = set_aside_files(fs::path(ghost).filename().string());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(out, "Le fant\364me " + ghost + " est ab\356m\351 : il est mis de c\364t\351 sous " +
                       aside[0] + ".\n");
    EXPECT_FALSE(time_trial.ghost);
    EXPECT_NE(current_record(), nullptr);

    // A ghost of another lap than the record's is not shown, and not reported either.
    GhostFile other{K1, "formula1", {12345.0, {{0, 0, 0, 0}}}};
    ASSERT_TRUE(write_kept_file(ghost, format_ghost_file(other)));
    EXPECT_EQ(start_run(K1, true), "");
    EXPECT_FALSE(time_trial.ghost);
}

TEST_F(TimeTrialTest, ACircuitChangedWhileDrivingNeverShowsTheOtherVersionsGhost)
{
    start_run(K1, true);
    RingDrive d(16.0);
    drive_laps(d, 1);
    drive_for(d, 2000.0);
    ASSERT_TRUE(ghost_to_draw(d.laps));

    // Saved again by the editor, mid-lap: the ghost goes, and the lap that spans the two
    // versions is no record of the new one.
    testing::internal::CaptureStdout();
    time_trial_circuit(K2, "Circuits/Anneau.cir", true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(ghost_to_draw(d.laps));
    EXPECT_EQ(current_record(), nullptr);
    const Driven spanning = drive_laps(d, 1);
    EXPECT_EQ(spanning.out, "");
    EXPECT_FALSE(ghost_to_draw(d.laps));
    // The next lap is all on the new version: its first record.
    const Driven next = drive_laps(d, 1);
    EXPECT_EQ(next.out, record_line(next.lap_ms.at(0)));
    drive_for(d, 1000.0);
    const std::optional<GhostPose> k2_ghost = ghost_to_draw(d.laps);
    ASSERT_TRUE(k2_ghost);

    // Back to the first version: its record and ghost again; an unchanged save changes nothing.
    time_trial_circuit(K1, "Circuits/Anneau.cir", true);
    ASSERT_TRUE(time_trial.ghost);
    EXPECT_EQ(std::llround(time_trial.ghost->time_ms), current_record()->time_ms);
    const GhostLap k1_ghost = *time_trial.ghost;
    time_trial_circuit(K1, "Circuits/Anneau.cir", true);
    EXPECT_DOUBLE_EQ(time_trial.ghost->time_ms, k1_ghost.time_ms);
    // A circuit that cannot be read any more has no record and no ghost.
    time_trial_circuit("", "Circuits/Anneau.cir", true);
    EXPECT_FALSE(ghost_to_draw(d.laps));
    EXPECT_EQ(current_record(), nullptr);
}

TEST_F(TimeTrialTest, WithNowhereToKeepThemRecordsLastTheRun)
{
    // A file where the folder should be: the write fails, once reported.
    ASSERT_TRUE(write_kept_file(home + "/data/korvex", "x"));
    start_run(K1, true);
    RingDrive d(16.0);
    const Driven laps = drive_laps(d, 3);
    const std::string failure =
        "Impossible d'enregistrer le record dans " + folder + "/records.txt (";
    const auto at = laps.out.find(failure);
    ASSERT_NE(at, std::string::npos) << laps.out;
    EXPECT_EQ(laps.out.find(failure, at + 1), std::string::npos) << "said once";
    EXPECT_NE(current_record(), nullptr) << "the record holds for the run";

    // No variable names a folder: said once when the trial starts.
    unsetenv("XDG_DATA_HOME");
    const char* saved_home = std::getenv("HOME");
    const std::string home_value = saved_home ? saved_home : "";
    unsetenv("HOME");
    const std::string out = start_run(K1, true);
    if (saved_home) setenv("HOME", home_value.c_str(), 1);
    EXPECT_EQ(out, "Ni XDG_DATA_HOME ni HOME ne donnent de dossier o\371 garder les records : ils "
                   "valent jusqu'\340 la fin de la partie.\n");
    RingDrive again(16.0);
    EXPECT_EQ(drive_laps(again, 1).out.rfind("Nouveau record : ", 0), 0u);
}

}  // namespace
