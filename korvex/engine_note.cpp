// The engine's note and loudness, stepped on the physics clock.
#include "korvex/engine_note.h"

#include "korvex/engine_voice.h"

#include <algorithm>
#include <cmath>

namespace korvex {

namespace {

// The note eases toward the speed's with this time constant: the car's speed moves in steps
// of a key event, the note glides.
constexpr float NOTE_EASE_SECONDS = 0.08f;
// A gear change drops the note by this share, which comes back with this time constant.
constexpr float SHIFT_DROP = 0.2f;
constexpr float SHIFT_RECOVERY_SECONDS = 0.12f;
// The sound key fades over this long: no click.
constexpr float FADE_SECONDS = 0.06f;
// Loudness at rest and at top speed.
constexpr float IDLE_GAIN = 0.5f;
constexpr float TOP_GAIN = 1.0f;
// The bike's lean: the note falls by up to this share, reached at this lean.
constexpr float LEAN_DROP = 0.06f;
constexpr float LEAN_FULL_DEGREES = 45.0f;
// Beyond top speed (the car reaches 605) the note keeps rising, up to this share of it.
constexpr float MAX_SPEED_SHARE = 1.1f;

float speed_share(float speed) { return std::clamp(speed / NOTE_TOP_SPEED, 0.0f, MAX_SPEED_SHARE); }

// Seconds into the step at which the speed passed `mark` going up, or a negative number.
float rise_past(float from, float to, float mark, float dt)
{
    if (!(from < mark && to >= mark)) return -1.0f;
    return dt * (mark - from) / (to - from);
}

}  // namespace

float steady_note_hz(VehicleKind kind, float speed, float lean)
{
    const VoiceDesign& voice = voice_design(kind);
    const double share = speed_share(speed);
    double hz = voice.idle_hz * std::pow(voice.top_hz / voice.idle_hz, share);
    if (kind == VEHICLE_MOTORBIKE)
        hz *= 1.0 - LEAN_DROP * std::min(std::abs(lean), LEAN_FULL_DEGREES) / LEAN_FULL_DEGREES;
    return static_cast<float>(hz);
}

NoteOutput engine_note_step(EngineNote& note, VehicleKind kind, float speed, float lean, float dt)
{
    const float target = steady_note_hz(kind, speed, lean);
    dt = std::max(dt, 0.0f);
    if (!note.started) {
        note.started = true;
        note.hz = target;
        note.last_target_hz = target;
        note.last_speed = speed;
    }

    // The exact answer of the easing for a target moving in a straight line over the step,
    // so that steps of any length give the same note at the same moment.
    const float from = note.last_target_hz;
    const float a = std::exp(-dt / NOTE_EASE_SECONDS);
    const float slope = dt > 0.0f ? (target - from) / dt : 0.0f;
    note.hz = target - slope * NOTE_EASE_SECONDS + (note.hz - from + slope * NOTE_EASE_SECONDS) * a;
    note.last_target_hz = target;

    // A gear change starts where, within the step, the speed passed the change point.
    note.shift_age += dt;
    if (kind == VEHICLE_FORMULA1) {
        for (const float mark : GEAR_SHIFT_SPEEDS) {
            const float at = rise_past(note.last_speed, speed, mark, dt);
            if (at >= 0.0f) note.shift_age = dt - at;
        }
    }
    note.last_speed = speed;
    const float dip = std::exp(-note.shift_age / SHIFT_RECOVERY_SECONDS);

    const float fade = dt / FADE_SECONDS;
    note.level =
        note.sound_on ? std::min(1.0f, note.level + fade) : std::max(0.0f, note.level - fade);

    const float share = speed_share(speed);
    const float loudness = IDLE_GAIN + (TOP_GAIN - IDLE_GAIN) * std::min(share, 1.0f);
    return {note.hz * (1.0f - SHIFT_DROP * dip), loudness * (1.0f - 0.3f * dip) * note.level};
}

void toggle_note_sound(EngineNote& note) { note.sound_on = !note.sound_on; }

}  // namespace korvex
