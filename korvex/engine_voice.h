// The sounds korvex plays, synthesised at start from numbers, so that no sample file ships:
// each vehicle's looped engine voice (harmonics of its firing frequency, a little noise and a
// firing-to-firing roughness) and the two short chimes of a completed lap and of a new record.
// Pure: no OpenAL here, so tests measure the very samples the player hears.
#pragma once

#include "korvex/vehicle.h"

#include <cstdint>
#include <vector>

namespace korvex {

constexpr int SOUND_RATE = 44100;  // samples a second, mono

struct SoundWave {
    std::vector<std::int16_t> samples;
    // For a looped voice, the firing frequency the samples hold, Hz: played at pitch p it
    // sounds at p * base_hz. 0 for the chimes.
    double base_hz = 0.0;
};

// What makes one engine sound like itself.
struct VoiceDesign {
    double idle_hz;                // the note at rest
    double top_hz;                 // the note at top speed
    std::vector<double> partials;  // amplitude of harmonic 1, 2, ...; the first is the loudest
    double noise;                  // level of the intake and exhaust hiss
    double roughness;              // firing-to-firing variation of the loudness, 0..1
};

const VoiceDesign& voice_design(VehicleKind kind);

// One second of the voice at its idle note, looping without a seam: whole periods of the
// firing frequency, the noise and roughness cross-faded over the loop point.
SoundWave build_engine_wave(VehicleKind kind);

// A completed lap: two bright rising notes, under a third of a second.
SoundWave build_lap_chime();
// A new record: a rising three-note arpeggio ending on a held octave.
SoundWave build_record_chime();

}  // namespace korvex
