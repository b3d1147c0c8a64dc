// korvex's sound, heard through OpenAL Soft's wave-file backend: the real program driven by
// real key events writes what a player would hear into a WAV file, read back and measured.
// With no audio device the console is the same as with one, and nothing is said about it
// unless --son asked for sound.
#include "tests/korvex/audio_analysis.h"
#include "tests/korvex/e2e_world.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace korvex_e2e;

namespace {

constexpr auto HOLD = std::chrono::seconds(3);
constexpr int RATE = 44100;

// The program started with the OpenAL Soft configuration `config` (ALSOFT_CONF) and nothing
// else of the user's choosing the output.
struct SoundRun {
    TempDir dir;
    std::unique_ptr<Program> korvex;
    std::string wid;
    std::string wav;

    SoundRun(const std::string& config, const std::vector<std::string>& args)
    {
        copy_world(dir, VEHICLES);
        copy_world(dir, CIRCUIT);
        wav = dir.file("heard.wav");
        std::string text = config;
        const std::size_t at = text.find("@WAV@");
        if (at != std::string::npos) text.replace(at, 5, wav);
        dir.write("alsoft.conf", text);
        const char* drivers = std::getenv("ALSOFT_DRIVERS");
        const std::string saved = drivers ? drivers : "";
        unsetenv("ALSOFT_DRIVERS");
        setenv("ALSOFT_CONF", dir.file("alsoft.conf").c_str(), 1);
        korvex = std::make_unique<Program>(KORVEX_BIN, args, dir.path());
        unsetenv("ALSOFT_CONF");
        if (drivers) setenv("ALSOFT_DRIVERS", saved.c_str(), 1);
        wid = korvex->wait_window("^Korvex$");
        korvex->wait_stdout("'Objets/formula1.ogl'");
    }

    audio::Wav heard() const { return audio::read_wav(wav); }
    std::size_t heard_samples() const { return heard().mono.size(); }

    // Waits until the last `seconds` written to the file satisfy `quiet` (rms below) or
    // `loud` (rms above) `level`.
    bool wait_tail(bool quiet, double level, double seconds = 0.2) const
    {
        const auto n = static_cast<std::size_t>(seconds * RATE);
        return wait_until(
            [&] {
                const audio::Wav w = heard();
                if (w.mono.size() < n) return false;
                const double r = audio::rms(w.mono, w.mono.size() - n, n);
                return quiet ? r < level : r > level;
            },
            10s);
    }
};

const std::string WAVE_CONFIG = "drivers = wave\n[wave]\nfile = @WAV@\n";
// A device that exists nowhere: the ALSA backend fails to open it, as on a machine without
// a sound card, and ALSA and OpenAL Soft print their complaints on standard error.
const std::string NO_DEVICE_CONFIG = "drivers = alsa\n[alsa]\ndevice = korvex_test_no_such_pcm\n";

constexpr std::size_t WINDOW = 8192;

// The value of the last complete speed line "\r<speed> km/h"; -1 before the first.
double last_speed(const std::string& out)
{
    const std::size_t end = out.rfind(" km/h");
    const std::size_t start = end == std::string::npos ? end : out.rfind('\r', end);
    if (start == std::string::npos) return -1;
    return std::atof(out.substr(start + 1, end - start - 1).c_str());
}

// What the console showed before the first speed line.
std::string before_driving(const std::string& out) { return out.substr(0, out.find('\r')); }

// Where in the recording the selection screen ended and UP was held.
struct Held {
    bool done = false;
    std::size_t selection_end = 0, hold_start = 0, hold_end = 0;
};

// `keys` on the selection screen start driving; then UP is held for HOLD.
Held drive_holding_up(SoundRun& run, const std::vector<std::string>& keys)
{
    Held held;
    run.korvex->keys(run.wid, {keys.begin(), keys.end() - 1});
    if (!run.wait_tail(true, 1e-6, 0.5)) return held;  // the selection screen is silent
    held.selection_end = run.heard_samples();
    run.korvex->keys(run.wid, {keys.back()});
    if (!run.korvex->wait_stdout(" km/h\r")) return held;
    if (!run.wait_tail(false, 0.01)) return held;  // driving starts the engine
    if (run_command("xdotool windowfocus --sync " + run.wid + " 2>/dev/null") != 0) return held;
    held.hold_start = run.heard_samples();
    if (run_command("xdotool keydown Up") != 0) return held;
    std::this_thread::sleep_for(HOLD);  // the length of the hold itself
    if (run_command("xdotool keyup Up") != 0) return held;
    held.hold_end = run.heard_samples();
    held.done = true;
    return held;
}

// The note every quarter second from `from` to `to`.
std::vector<double> notes_between(const audio::Wav& w, std::size_t from, std::size_t to)
{
    std::vector<double> notes;
    for (std::size_t at = from; at + WINDOW <= to; at += RATE / 4)
        notes.push_back(audio::fundamental_hz(w.mono, at, WINDOW, RATE));
    return notes;
}

std::string trace(const std::vector<double>& notes)
{
    std::string text;
    for (const double hz : notes) text += std::to_string(static_cast<int>(hz)) + " ";
    return text;
}

}  // namespace

TEST(EngineSound, ARisingNoteWhileUpIsHeldAndAQuietStretchAfterTheSoundKey)
{
    SoundRun run(WAVE_CONFIG, {});
    ASSERT_FALSE(run.wid.empty());
    // The motorbike: its note has no gear changes.
    const Held held = drive_holding_up(run, {"Tab", "Return"});
    ASSERT_TRUE(held.done);
    const std::size_t selection_end = held.selection_end;
    const std::size_t hold_start = held.hold_start;
    const std::size_t hold_end = held.hold_end;

    // The sound key, by the same path as the held key: the engine fades out...
    ASSERT_EQ(run_command("xdotool key m"), 0);
    EXPECT_TRUE(run.wait_tail(true, 1e-4));
    const std::size_t quiet_seen = run.heard_samples();
    // ...and comes back.
    ASSERT_EQ(run_command("xdotool key m"), 0);
    EXPECT_TRUE(run.wait_tail(false, 0.01));
    ASSERT_EQ(run_command("xdotool key Escape"), 0);
    EXPECT_EQ(run.korvex->wait_exit(), 0);
    EXPECT_EQ(run.korvex->stderr_bytes(), "");

    const audio::Wav w = run.heard();
    ASSERT_EQ(w.rate, RATE);
    ASSERT_GT(w.mono.size(), hold_end + WINDOW);
    EXPECT_LT(audio::rms(w.mono, 0, selection_end), 1e-6) << "sound before driving";

    // The note through the hold, every quarter second: it never falls, and rises clearly.
    const std::vector<double> notes = notes_between(w, hold_start, hold_end);
    ASSERT_GE(notes.size(), 8u);
    const std::string trace = ::trace(notes);
    for (std::size_t i = 1; i < notes.size(); ++i) EXPECT_GE(notes[i], notes[i - 1] - 1.0) << trace;
    EXPECT_NEAR(notes.front(), 95.0, 3.0) << "the idle note: " << trace;
    EXPECT_GT(notes.back(), 1.15 * notes.front()) << trace;
    std::printf("motorbike, UP held %lld s: %s Hz\n", static_cast<long long>(HOLD.count()),
                trace.c_str());

    // A quiet stretch after the key, with the engine still running round it.
    EXPECT_LT(audio::rms(w.mono, quiet_seen - RATE / 5, RATE / 5), 1e-4);
    // ESC: the sound ends in a fade, not a click.
    const std::size_t tail = RATE / 5;
    float jump = 0.0f;
    for (std::size_t i = w.mono.size() - tail; i < w.mono.size(); ++i)
        jump = std::max(jump, std::abs(w.mono[i] - w.mono[i - 1]));
    EXPECT_LT(jump, 0.05f);
    EXPECT_LT(audio::rms(w.mono, w.mono.size() - RATE / 100, RATE / 100), 1e-3);
}

TEST(EngineSound, TheCarsDeeperNoteRisesThroughItsGears)
{
    SoundRun run(WAVE_CONFIG, {});
    ASSERT_FALSE(run.wid.empty());
    // The Formula 1 car, selected at start.
    const Held held = drive_holding_up(run, {"Return"});
    ASSERT_TRUE(held.done);
    ASSERT_EQ(run_command("xdotool key Escape"), 0);
    EXPECT_EQ(run.korvex->wait_exit(), 0);
    const audio::Wav w = run.heard();
    const std::vector<double> notes = notes_between(w, held.hold_start, held.hold_end);
    ASSERT_GE(notes.size(), 8u);
    EXPECT_NEAR(notes.front(), 55.0, 3.0) << "the idle note: " << trace(notes);
    // Some 90 km/h after the hold: well over an octave up, past at least one gear change,
    // where the note fell back for a moment.
    EXPECT_GT(notes.back(), 2.0 * notes.front()) << trace(notes);
    // The dip lasts a few tenths of a second: followed every 25 ms through shorter windows.
    std::vector<double> fine;
    for (std::size_t at = held.hold_start; at + WINDOW / 2 <= held.hold_end; at += RATE / 40)
        fine.push_back(audio::fundamental_hz(w.mono, at, WINDOW / 2, RATE));
    bool fell = false;
    for (std::size_t i = 1; i < fine.size(); ++i) fell = fell || fine[i] < fine[i - 1] - 5.0;
    EXPECT_TRUE(fell) << trace(fine);
    std::printf("Formula 1, UP held %lld s: %s Hz\n", static_cast<long long>(HOLD.count()),
                trace(notes).c_str());
}

TEST(EngineSound, SilentWithMuetAndTheSameConsole)
{
    SoundRun run(WAVE_CONFIG, {"--muet"});
    ASSERT_FALSE(run.wid.empty());
    run.korvex->keys(run.wid, {"Return"});
    ASSERT_TRUE(run.korvex->wait_stdout(" km/h\r"));
    run.korvex->keys(run.wid, {"Up", "Up", "Up", "Up", "Up"});
    ASSERT_TRUE(wait_until([&] { return last_speed(run.korvex->stdout_bytes()) > 10.0; }));
    // A second of driving written to the file.
    const std::size_t driving = run.heard_samples();
    EXPECT_TRUE(wait_until([&] { return run.heard_samples() > driving + RATE; }));
    run.korvex->keys(run.wid, {"Escape"});
    EXPECT_EQ(run.korvex->wait_exit(), 0);
    const audio::Wav w = run.heard();
    ASSERT_GT(w.mono.size(), static_cast<std::size_t>(RATE));
    float peak = 0.0f;
    for (const float v : w.mono) peak = std::max(peak, std::abs(v));
    EXPECT_EQ(peak, 0.0f);
    EXPECT_EQ(run.korvex->stderr_bytes(), "");

    // No device: the same console, byte for byte, and nothing on standard error...
    SoundRun none(NO_DEVICE_CONFIG, {});
    ASSERT_FALSE(none.wid.empty());
    none.korvex->keys(none.wid, {"Return"});
    ASSERT_TRUE(none.korvex->wait_stdout(" km/h\r"));
    none.korvex->keys(none.wid, {"m", "Escape"});
    EXPECT_EQ(none.korvex->wait_exit(), 0);
    EXPECT_EQ(before_driving(none.korvex->stdout_bytes()),
              before_driving(run.korvex->stdout_bytes()));
    EXPECT_EQ(none.korvex->stderr_bytes(), "");
    EXPECT_FALSE(none.dir.exists("heard.wav"));

    // ...unless --son asked for sound: then one line says why, after the credits.
    SoundRun asked(NO_DEVICE_CONFIG, {"--son"});
    ASSERT_FALSE(asked.wid.empty());
    asked.korvex->keys(asked.wid, {"Return"});
    ASSERT_TRUE(asked.korvex->wait_stdout(" km/h\r"));
    asked.korvex->keys(asked.wid, {"Escape"});
    EXPECT_EQ(asked.korvex->wait_exit(), 0);
    std::string expected = before_driving(run.korvex->stdout_bytes());
    const std::string credits_end = "Korvex.\n\n";
    expected.insert(expected.find(credits_end) + credits_end.size(),
                    "Pas de son : aucune sortie audio n'a pu \352tre ouverte (OpenAL).\n");
    EXPECT_EQ(before_driving(asked.korvex->stdout_bytes()), expected);
    EXPECT_EQ(asked.korvex->stderr_bytes(), "");
}
