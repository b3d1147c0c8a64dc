// How the engine voice follows the vehicle: its note and loudness from the speed (and the
// motorbike's lean), the Formula 1 car's gear changes, and the fade of the sound key. Advanced
// by the physics step with the step's seconds, so the note is the same at any frame rate.
// Pure: the OpenAL glue (engine_sound.cpp) plays what this computes.
#pragma once

#include "korvex/vehicle.h"

namespace korvex {

// The speed the note reaches top_hz at: both vehicles' top speed.
constexpr float NOTE_TOP_SPEED = 600.0f;

struct EngineNote {
    bool started = false;
    float last_speed = 0.0f;
    float last_target_hz = 0.0f;
    float hz = 0.0f;         // the eased note, before the gear change's dip
    float shift_age = 1e9f;  // seconds since the latest gear change
    bool sound_on = true;    // the sound key's choice
    float level = 1.0f;      // 0 silent .. 1 full, eased toward sound_on
};

struct NoteOutput {
    float hz = 0.0f;    // the note the voice sounds at
    float gain = 0.0f;  // 0..1, for the source
};

// The note a steady speed settles on: the idle note at rest, rising steadily (in equal
// musical steps) to the top note at NOTE_TOP_SPEED. The bike's lean lowers it a little: the
// engine labours in a bend.
float steady_note_hz(VehicleKind kind, float speed, float lean);
// The Formula 1 car changes gear when its speed rises past these.
constexpr float GEAR_SHIFT_SPEEDS[] = {150.0f, 280.0f, 400.0f, 500.0f};

// One physics step of `dt` seconds at the vehicle's new speed and lean.
NoteOutput engine_note_step(EngineNote& note, VehicleKind kind, float speed, float lean, float dt);

// The sound key: fades out, or back in, over the next physics steps.
void toggle_note_sound(EngineNote& note);

}  // namespace korvex
