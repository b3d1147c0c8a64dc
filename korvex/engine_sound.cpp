// The OpenAL glue of the sound channel: device, sources and buffers; engine_note.cpp and
// engine_voice.cpp compute what is played.
#include "korvex/engine_sound.h"

#include "korvex/engine_note.h"
#include "korvex/engine_voice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace korvex {

namespace {

constexpr char NO_DEVICE_TEXT[] =
    "Pas de son : aucune sortie audio n'a pu \352tre ouverte (OpenAL).\n";
constexpr char NO_CONTEXT_TEXT[] = "Pas de son : OpenAL n'a pas pu d\351marrer la sortie audio.\n";
constexpr char NO_SOURCE_TEXT[] = "Pas de son : OpenAL n'a pas pu cr\351er ses sources.\n";

constexpr float CHIME_GAIN = 0.7f;
// The fade at exit: so many steps over so long...
constexpr int EXIT_FADE_STEPS = 8;
constexpr auto EXIT_FADE_STEP = std::chrono::milliseconds(6);
// ...then the time the device takes to play what was mixed before the gain reached 0: this
// many of its updates (OpenAL Soft queues three by default), within these bounds.
constexpr int QUEUED_UPDATES = 4;
constexpr int QUEUE_MS_LEAST = 20;
constexpr int QUEUE_MS_MOST = 250;

// How long the device's queue plays, from its update rate.
std::chrono::milliseconds queued_time(ALCdevice* device)
{
    ALCint refresh = 0;
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    const int ms = refresh > 0 ? QUEUED_UPDATES * 1000 / refresh : QUEUE_MS_MOST;
    return std::chrono::milliseconds(std::clamp(ms, QUEUE_MS_LEAST, QUEUE_MS_MOST));
}

struct EngineSound {
    SoundOptions options;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint engine_source = 0, chime_source = 0;
    ALuint engine_buffer = 0, lap_buffer = 0, record_buffer = 0;
    bool driving = false;
    VehicleKind kind = VEHICLE_FORMULA1;
    double base_hz = 1.0;
    EngineNote note;
    float gain = 0.0f;  // the engine source's latest gain
};

EngineSound sound;

// The backends tried while opening (ALSA, PulseAudio, ...) print their own failures on
// standard error; no device is no fault of korvex's, so they are kept off the console.
class QuietStderr {
public:
    QuietStderr()
    {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr()
    {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

bool fail(const char* text)
{
    if (sound.options.asked) {
        std::fputs(text, stdout);
        std::fflush(stdout);
    }
    return false;
}

ALuint make_buffer(const SoundWave& wave)
{
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, wave.samples.data(),
                 static_cast<ALsizei>(wave.samples.size() * sizeof wave.samples[0]), SOUND_RATE);
    return buffer;
}

bool chime_allowed(ALuint buffer)
{
    return sound.driving && buffer != 0 && sound.note.level > 0.0f;
}

// The chimes go through the source's queue, so that one can follow another.
void play_chime(ALuint buffer)
{
    if (!chime_allowed(buffer)) return;
    alSourceStop(sound.chime_source);
    alSourcei(sound.chime_source, AL_BUFFER, 0);  // empties the queue
    alSourceQueueBuffers(sound.chime_source, 1, &buffer);
    alSourcef(sound.chime_source, AL_GAIN, CHIME_GAIN * sound.note.level);
    alSourcePlay(sound.chime_source);
}

// After the chime that is sounding, or at once when none is.
void follow_chime(ALuint buffer)
{
    if (!chime_allowed(buffer)) return;
    ALint state = AL_STOPPED;
    alGetSourcei(sound.chime_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) return play_chime(buffer);
    alSourceQueueBuffers(sound.chime_source, 1, &buffer);
}

}  // namespace

void set_sound_options(const SoundOptions& options) { sound.options = options; }

bool open_sound()
{
    if (sound.context) return true;
    {
        const QuietStderr quiet;
        sound.device = alcOpenDevice(nullptr);
        if (sound.device) sound.context = alcCreateContext(sound.device, nullptr);
    }
    if (!sound.device) return fail(NO_DEVICE_TEXT);
    if (!sound.context || !alcMakeContextCurrent(sound.context)) {
        if (sound.context) alcDestroyContext(sound.context);
        sound.context = nullptr;
        alcCloseDevice(sound.device);
        sound.device = nullptr;
        return fail(NO_CONTEXT_TEXT);
    }
    alGetError();
    ALuint sources[2] = {0, 0};
    alGenSources(2, sources);
    if (alGetError() != AL_NO_ERROR) {
        close_sound();
        return fail(NO_SOURCE_TEXT);
    }
    sound.engine_source = sources[0];
    sound.chime_source = sources[1];
    // Both sources sit on the listener: no panning, no distance.
    for (const ALuint source : sources) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    sound.note.sound_on = !sound.options.start_muted;
    sound.note.level = sound.note.sound_on ? 1.0f : 0.0f;
    std::atexit(close_sound);
    return true;
}

void start_engine_sound(VehicleKind kind)
{
    if (!sound.context || sound.driving) return;
    sound.kind = kind;
    const SoundWave voice = build_engine_wave(kind);
    sound.base_hz = voice.base_hz;
    sound.engine_buffer = make_buffer(voice);
    sound.lap_buffer = make_buffer(build_lap_chime());
    sound.record_buffer = make_buffer(build_record_chime());
    alSourcei(sound.engine_source, AL_BUFFER, static_cast<ALint>(sound.engine_buffer));
    alSourcei(sound.engine_source, AL_LOOPING, AL_TRUE);
    alSourcef(sound.engine_source, AL_GAIN, 0.0f);
    alSourcePlay(sound.engine_source);
    sound.driving = true;
    step_engine_sound(0.0f);
}

void step_engine_sound(float dt)
{
    if (!sound.driving) return;
    const NoteOutput out =
        engine_note_step(sound.note, sound.kind, vehicle_state.speed, vehicle_state.lean, dt);
    sound.gain = out.gain;
    alSourcef(sound.engine_source, AL_PITCH, static_cast<float>(out.hz / sound.base_hz));
    alSourcef(sound.engine_source, AL_GAIN, out.gain);
}

void toggle_sound()
{
    if (sound.driving) toggle_note_sound(sound.note);
}

void play_lap_sound() { play_chime(sound.lap_buffer); }

// A record is set as its lap ends: its notes follow the lap's two instead of cutting them short.
void play_record_sound() { follow_chime(sound.record_buffer); }

void close_sound()
{
    if (!sound.device) return;
    if (sound.context && sound.driving) {
        // Stopping a sounding source cuts its wave mid-swing, which clicks.
        float chime_gain = 0.0f;
        alGetSourcef(sound.chime_source, AL_GAIN, &chime_gain);
        for (int i = EXIT_FADE_STEPS - 1; i >= 0; --i) {
            const float share = static_cast<float>(i) / EXIT_FADE_STEPS;
            alSourcef(sound.engine_source, AL_GAIN, sound.gain * share);
            alSourcef(sound.chime_source, AL_GAIN, chime_gain * share);
            std::this_thread::sleep_for(EXIT_FADE_STEP);
        }
        std::this_thread::sleep_for(queued_time(sound.device));
    }
    if (sound.context) {
        const ALuint sources[2] = {sound.engine_source, sound.chime_source};
        alSourceStopv(2, sources);
        alDeleteSources(2, sources);
        const ALuint buffers[3] = {sound.engine_buffer, sound.lap_buffer, sound.record_buffer};
        for (const ALuint buffer : buffers)
            if (buffer) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(sound.context);
    }
    alcCloseDevice(sound.device);
    sound = EngineSound{};
}

}  // namespace korvex
