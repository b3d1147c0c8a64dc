// The engine voices and how they follow the vehicle, listened to without an audio device: the
// voice is played back at the note's pitch as OpenAL plays a looped buffer, and its
// fundamental is measured with an FFT.
#include "korvex/engine_note.h"
#include "korvex/engine_voice.h"
#include "korvex/sound_options.h"

#include "tests/korvex/audio_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace korvex;

namespace {

constexpr std::size_t FFT_SIZE = 16384;  // 2.7 Hz bins at 44.1 kHz

// The looped wave played at `pitch` (linear interpolation, as OpenAL's resampler), -1..1.
std::vector<float> play(const SoundWave& wave, double pitch, std::size_t n)
{
    std::vector<float> out(n);
    const std::size_t size = wave.samples.size();
    double at = 0.0;
    for (float& v : out) {
        const auto i = static_cast<std::size_t>(at);
        const double f = at - static_cast<double>(i);
        v = static_cast<float>(
            (wave.samples[i % size] * (1.0 - f) + wave.samples[(i + 1) % size] * f) / 32768.0);
        at += pitch;
        if (at >= static_cast<double>(size)) at -= static_cast<double>(size);
    }
    return out;
}

// The note and loudness a steady speed settles on, through the stepped note.
NoteOutput settled(VehicleKind kind, float speed)
{
    EngineNote note;
    NoteOutput out{};
    for (int i = 0; i < 200; ++i) out = engine_note_step(note, kind, speed, 0.0f, 0.01f);
    return out;
}

double measured_hz(const SoundWave& wave, double hz)
{
    return audio::fundamental_hz(play(wave, hz / wave.base_hz, FFT_SIZE), 0, FFT_SIZE, SOUND_RATE);
}

const char* name(VehicleKind kind) { return kind == VEHICLE_FORMULA1 ? "Formula 1" : "motorbike"; }

}  // namespace

TEST(EngineVoice, TheFundamentalRisesWithTheSpeedAndDiffersBetweenTheVehicles)
{
    const float speeds[] = {0, 25, 50, 100, 150, 200, 300, 400, 500, 600};
    std::vector<double> heard[2];
    for (const VehicleKind kind : {VEHICLE_MOTORBIKE, VEHICLE_FORMULA1}) {
        const SoundWave wave = build_engine_wave(kind);
        for (const float speed : speeds) {
            const double hz = settled(kind, speed).hz;
            const double measured = measured_hz(wave, hz);
            // What is heard is the note computed: the voice's strongest partial is its first.
            EXPECT_NEAR(measured, hz, 0.01 * hz) << name(kind) << " at " << speed;
            if (!heard[kind].empty()) {
                EXPECT_GT(measured, heard[kind].back()) << name(kind);
            }
            heard[kind].push_back(measured);
        }
        std::printf("%s: %.1f Hz at rest, %.1f Hz at top speed (%.0f km/h)\n", name(kind),
                    heard[kind].front(), heard[kind].back(), NOTE_TOP_SPEED / 4.0);
    }
    // The car is the deeper at every speed, by more than a whole tone.
    for (std::size_t i = 0; i < std::size(speeds); ++i)
        EXPECT_GT(heard[VEHICLE_MOTORBIKE][i], 1.25 * heard[VEHICLE_FORMULA1][i]) << speeds[i];
    // Louder with speed.
    EXPECT_LT(settled(VEHICLE_FORMULA1, 0).gain, settled(VEHICLE_FORMULA1, 600).gain);
    EXPECT_LT(settled(VEHICLE_MOTORBIKE, 0).gain, settled(VEHICLE_MOTORBIKE, 300).gain);
}

TEST(EngineVoice, LoopsWithoutASeamAndTheCarIsTheRougher)
{
    for (const VehicleKind kind : {VEHICLE_MOTORBIKE, VEHICLE_FORMULA1}) {
        const SoundWave wave = build_engine_wave(kind);
        const std::vector<std::int16_t>& s = wave.samples;
        ASSERT_EQ(s.size(), static_cast<std::size_t>(SOUND_RATE)) << name(kind);
        int largest_step = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
        // The loop point is no louder a step than any within the wave.
        EXPECT_LE(std::abs(s.front() - s.back()), largest_step) << name(kind);
        // The same voice every run.
        EXPECT_EQ(build_engine_wave(kind).samples, s);
    }
    // Rougher: the car's firings vary more in loudness from one to the next.
    const auto spread = [](VehicleKind kind) {
        const SoundWave wave = build_engine_wave(kind);
        std::vector<float> mono(wave.samples.begin(), wave.samples.end());
        const auto period = static_cast<std::size_t>(SOUND_RATE / wave.base_hz);
        double lo = 1e9, hi = 0;
        for (std::size_t at = 0; at + period <= mono.size(); at += period) {
            const double r = audio::rms(mono, at, period);
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        return hi / lo;
    };
    EXPECT_GT(spread(VEHICLE_FORMULA1), spread(VEHICLE_MOTORBIKE));
}

// The note is stepped with the physics step's seconds: the same drive heard at 1, 16 and 33 ms
// frames gives the same note and loudness at the same moments, gear changes and the sound key
// included.
TEST(EngineNote, FollowsThePhysicsClockNotTheFrames)
{
    // Speed and lean at time t: full throttle to 605 in 5.28 s, held, then braking; the bike
    // leans into a bend and out of it. Corners fall on every frame grid (multiples of 528 ms).
    const auto speed_at = [](double t) {
        if (t < 5.28) return 605.0 * t / 5.28;
        if (t < 6.336) return 605.0;
        return std::max(0.0, 605.0 - 150.0 * (t - 6.336));
    };
    const auto lean_at = [](double t) {
        return t < 2.112 ? 15.0 * t : std::max(0.0, 31.68 - 15.0 * (t - 2.112));
    };
    constexpr double END = 10.56;
    constexpr double SAMPLE = 0.528;
    for (const VehicleKind kind : {VEHICLE_MOTORBIKE, VEHICLE_FORMULA1}) {
        std::vector<NoteOutput> runs[3];
        const int frames_ms[] = {1, 16, 33};
        for (int r = 0; r < 3; ++r) {
            EngineNote note;
            const int ms = frames_ms[r];
            const int per_sample = static_cast<int>(std::lround(SAMPLE * 1000.0)) / ms;
            int step = 0;
            for (double t = 0.0; t < END - 1e-9;) {
                t = static_cast<double>(++step) * ms / 1000.0;
                const NoteOutput out =
                    engine_note_step(note, kind, static_cast<float>(speed_at(t)),
                                     static_cast<float>(lean_at(t)), ms / 1000.0f);
                if (step % per_sample == 0) runs[r].push_back(out);
                // The sound key pressed at 7.392 s and again at 8.448 s.
                if (step * ms == 7392 || step * ms == 8448) toggle_note_sound(note);
            }
        }
        ASSERT_EQ(runs[0].size(), 20u);
        for (int r = 1; r < 3; ++r) {
            ASSERT_EQ(runs[r].size(), runs[0].size());
            for (std::size_t i = 0; i < runs[0].size(); ++i) {
                EXPECT_NEAR(runs[r][i].hz, runs[0][i].hz, 0.002 * runs[0][i].hz)
                    << name(kind) << " frames of " << frames_ms[r] << " ms, at " << (i + 1) * SAMPLE
                    << " s";
                EXPECT_NEAR(runs[r][i].gain, runs[0][i].gain, 0.005)
                    << name(kind) << " frames of " << frames_ms[r] << " ms, at " << (i + 1) * SAMPLE
                    << " s";
            }
        }
        // The sound key: silent at 7.92 s (between the two presses), back at 8.976 s.
        EXPECT_EQ(runs[0][14].gain, 0.0f);
        EXPECT_GT(runs[0][16].gain, 0.3f);
    }
}

TEST(EngineNote, TheCarChangesGearAndTheBikeDoesNot)
{
    for (const VehicleKind kind : {VEHICLE_MOTORBIKE, VEHICLE_FORMULA1}) {
        EngineNote note;
        float speed = 140.0f;
        NoteOutput before{}, lowest{};
        for (int i = 0; i < 100; ++i) before = engine_note_step(note, kind, speed, 0, 0.01f);
        lowest = before;
        // Past 150 in a tenth of a second, then steady: the car's note drops and comes back.
        for (int i = 0; i < 60; ++i) {
            speed = std::min(160.0f, speed + 2.0f);
            const NoteOutput out = engine_note_step(note, kind, speed, 0, 0.01f);
            if (out.hz < lowest.hz) lowest = out;
        }
        const NoteOutput after = engine_note_step(note, kind, speed, 0, 0.01f);
        if (kind == VEHICLE_FORMULA1) {
            EXPECT_LT(lowest.hz, 0.85f * before.hz);
            EXPECT_LT(lowest.gain, before.gain);
        } else {
            EXPECT_GE(lowest.hz, before.hz);
        }
        EXPECT_NEAR(after.hz, steady_note_hz(kind, speed, 0), 0.01f * after.hz) << name(kind);
    }
}

TEST(EngineNote, TheBikesNoteFallsAsItLeans)
{
    EXPECT_LT(steady_note_hz(VEHICLE_MOTORBIKE, 300, 30),
              steady_note_hz(VEHICLE_MOTORBIKE, 300, 0));
    EXPECT_EQ(steady_note_hz(VEHICLE_MOTORBIKE, 300, -30),
              steady_note_hz(VEHICLE_MOTORBIKE, 300, 30));
    EXPECT_GT(steady_note_hz(VEHICLE_MOTORBIKE, 300, 60),
              0.9f * steady_note_hz(VEHICLE_MOTORBIKE, 300, 0));
}

TEST(EngineNote, TheSoundKeyFadesOutAndBackWithoutAJump)
{
    EngineNote note;
    NoteOutput out = engine_note_step(note, VEHICLE_FORMULA1, 200, 0, 0.5f);
    const float full = out.gain;
    toggle_note_sound(note);
    float previous = full;
    for (int i = 0; i < 6; ++i) {
        out = engine_note_step(note, VEHICLE_FORMULA1, 200, 0, 0.01f);
        EXPECT_LT(out.gain, previous);
        EXPECT_GT(out.gain, previous - 0.25f * full);  // a fade, not a cut
        previous = out.gain;
    }
    EXPECT_EQ(out.gain, 0.0f);
    toggle_note_sound(note);
    for (int i = 0; i < 6; ++i) out = engine_note_step(note, VEHICLE_FORMULA1, 200, 0, 0.01f);
    EXPECT_FLOAT_EQ(out.gain, full);
    // Started silent (--muet): the key brings the sound in.
    EngineNote muted;
    muted.sound_on = false;
    muted.level = 0.0f;
    EXPECT_EQ(engine_note_step(muted, VEHICLE_MOTORBIKE, 100, 0, 1.0f).gain, 0.0f);
}

TEST(Chimes, ShortBrightAndStartingAndEndingInSilence)
{
    for (const SoundWave& wave : {build_lap_chime(), build_record_chime()}) {
        const std::vector<std::int16_t>& s = wave.samples;
        ASSERT_FALSE(s.empty());
        EXPECT_LT(s.size(), static_cast<std::size_t>(SOUND_RATE));
        EXPECT_LT(std::abs(s.front()), 200);
        EXPECT_LT(std::abs(s.back()), 200);
        std::vector<float> mono(s.begin(), s.end());
        mono.resize(8192, 0.0f);
        // Well above every engine note, so it is heard over the engine.
        EXPECT_GT(audio::fundamental_hz(mono, 0, 8192, SOUND_RATE, 30, 4000), 500.0);
    }
    EXPECT_NE(build_lap_chime().samples, build_record_chime().samples);
}

TEST(SoundOptions, TakenOutOfTheCommandLineLeavingTheRest)
{
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> left;
        bool asked, muted;
    };
    const Case cases[] = {
        {{}, {}, false, false},
        {{"--son"}, {}, true, false},
        {{"--muet", "mon.cir"}, {"mon.cir"}, false, true},
        {{"-geometry", "--son", "--muet", "--son"}, {"-geometry", "--son"}, true, true},
        {{"--help", "--son"}, {"--help"}, true, false},
        {{"-display", ":1", "x.cir", "--sons"},
         {"-display", ":1", "x.cir", "--sons"},
         false,
         false},
        {{"-display"}, {"-display"}, false, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = c.words;
        words.insert(words.begin(), "korvex");
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(words.size());
        const SoundOptions options = take_sound_options(argc, argv.data());
        std::vector<std::string> left(argv.begin() + 1, argv.begin() + argc);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
        EXPECT_EQ(options.asked, c.asked);
        EXPECT_EQ(options.start_muted, c.muted);
    }
}
