// The engine voices and the chimes, built sample by sample.
#include "korvex/engine_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace korvex {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// Deeper and rougher: a low firing note rich in harmonics, hiss and uneven firings.
const VoiceDesign FORMULA1_VOICE{
    55.0, 230.0, {1.0, 0.6, 0.5, 0.42, 0.3, 0.25, 0.18, 0.14, 0.1, 0.08}, 0.10, 0.35};
// Higher and thinner: few, mostly odd harmonics, little hiss, even firings.
const VoiceDesign MOTORBIKE_VOICE{
    95.0, 400.0, {1.0, 0.25, 0.45, 0.12, 0.22, 0.06, 0.1}, 0.04, 0.10};

// The samples are scaled to this share of full scale; OpenAL's gain does the rest.
constexpr double VOICE_PEAK = 0.8;
constexpr double CHIME_PEAK = 0.7;
// The noise is cross-faded over this many samples at the loop point.
constexpr std::size_t NOISE_FADE = 2048;

std::vector<std::int16_t> to_samples(const std::vector<double>& wave, double peak)
{
    double top = 0.0;
    for (const double v : wave) top = std::max(top, std::abs(v));
    const double scale = top > 0.0 ? peak * 32767.0 / top : 0.0;
    std::vector<std::int16_t> out(wave.size());
    for (std::size_t i = 0; i < wave.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(wave[i] * scale));
    return out;
}

// Low-passed white noise of `n` samples whose end runs on into its start.
std::vector<double> looped_noise(std::size_t n, std::mt19937& random)
{
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    std::vector<double> raw(n + NOISE_FADE);
    double low = 0.0;
    for (double& v : raw) {
        low += 0.2 * (white(random) - low);
        v = low;
    }
    // The first samples are faded from the ones after the end, so the last sample is
    // followed by the one that was generated after it.
    std::vector<double> out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < NOISE_FADE; ++i) {
        const double w = static_cast<double>(i) / NOISE_FADE;
        out[i] = raw[i] * w + raw[n + i] * (1.0 - w);
    }
    return out;
}

// A note of `seconds` at `hz` with a quick attack and a decay, ending at silence.
void add_note(std::vector<double>& wave, double start, double seconds, double hz)
{
    const auto first = static_cast<std::size_t>(start * SOUND_RATE);
    const auto count = static_cast<std::size_t>(seconds * SOUND_RATE);
    if (wave.size() < first + count) wave.resize(first + count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SOUND_RATE;
        const double attack = std::min(1.0, t / 0.005);
        const double release = std::min(1.0, (seconds - t) / 0.02);
        const double envelope = attack * release * std::exp(-3.0 * t / seconds);
        const double phase = TWO_PI * hz * t;
        wave[first + i] += envelope * (std::sin(phase) + 0.3 * std::sin(2.0 * phase));
    }
}

}  // namespace

const VoiceDesign& voice_design(VehicleKind kind)
{
    return kind == VEHICLE_FORMULA1 ? FORMULA1_VOICE : MOTORBIKE_VOICE;
}

SoundWave build_engine_wave(VehicleKind kind)
{
    const VoiceDesign& voice = voice_design(kind);
    // One second holds a whole number of firings when the idle note is a whole number of Hz.
    const std::size_t n = SOUND_RATE;
    const auto firings = static_cast<std::size_t>(std::lround(voice.idle_hz));
    std::mt19937 random(kind == VEHICLE_FORMULA1 ? 1u : 2u);  // the same voice every run

    // Each firing's loudness, eased from one firing into the next, the last into the first.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> firing_level(firings);
    for (double& level : firing_level) level = 1.0 - voice.roughness * unit(random);
    const std::vector<double> noise = looped_noise(n, random);

    std::vector<double> wave(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double cycles = static_cast<double>(firings) * static_cast<double>(i) / n;
        const auto k = static_cast<std::size_t>(cycles);
        const double within = cycles - static_cast<double>(k);
        const double ease = 0.5 - 0.5 * std::cos(std::numbers::pi * within);
        const double level =
            firing_level[k] * (1.0 - ease) + firing_level[(k + 1) % firings] * ease;
        double v = 0.0;
        for (std::size_t h = 0; h < voice.partials.size(); ++h)
            v += voice.partials[h] * std::sin(TWO_PI * static_cast<double>(h + 1) * cycles);
        // The hiss comes in puffs, one a firing.
        v += voice.noise * noise[i] * 4.0 * (0.6 + 0.4 * std::cos(TWO_PI * cycles));
        wave[i] = level * v;
    }
    return {to_samples(wave, VOICE_PEAK), static_cast<double>(firings)};
}

SoundWave build_lap_chime()
{
    std::vector<double> wave;
    add_note(wave, 0.0, 0.12, 880.0);
    add_note(wave, 0.11, 0.17, 1318.5);
    return {to_samples(wave, CHIME_PEAK), 0.0};
}

SoundWave build_record_chime()
{
    std::vector<double> wave;
    add_note(wave, 0.0, 0.11, 523.25);
    add_note(wave, 0.1, 0.11, 659.25);
    add_note(wave, 0.2, 0.11, 783.99);
    add_note(wave, 0.3, 0.45, 1046.5);
    return {to_samples(wave, CHIME_PEAK), 0.0};
}

}  // namespace korvex
