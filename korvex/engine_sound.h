// The sound channel, through OpenAL: the engine voice while driving, the lap and record
// chimes, and the sound key. Silence is never an error: without an audio device every
// function here does nothing and nothing is printed (with --son, one line says why).
#pragma once

#include "korvex/sound_options.h"
#include "korvex/vehicle.h"

namespace korvex {

constexpr unsigned char KEY_SOUND = 'm';  // switches the sound off and on while driving

// The options for open_sound, taken out of argv first (main).
void set_sound_options(const SoundOptions& options);

// At start-up, after the banner: opens the default output device, silent until driving
// starts. Registers close_sound to run at exit. False when there is no sound.
bool open_sound();
// Driving starts with `kind`: its voice begins at the idle note.
void start_engine_sound(VehicleKind kind);
// Every physics step: the voice follows the one vehicle's speed and lean.
void step_engine_sound(float dt);
// The sound key.
void toggle_sound();
void play_lap_sound();
// For the lap records: a new best lap.
void play_record_sound();
// Fades the sources out, stops them and closes the device; the program ends at once after.
void close_sound();

}  // namespace korvex
