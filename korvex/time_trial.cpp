// Records and ghosts kept from run to run, their files, and the time trial's keys.
#include "korvex/time_trial.h"

#include "common/failure_reason.h"
#include "common/messages.h"
#include "common/suite_folders.h"
#include "korvex/circuit_watch.h"
#include "korvex/engine_sound.h"
#include "korvex/player_files.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace korvex {

TimeTrial time_trial;

namespace {

// The console shows the speed line while driving: a line printed then starts below it.
enum class Console { AT_LINE_START, AFTER_SPEED_LINE };

void say(const std::string& text, Console console)
{
    std::printf(console == Console::AFTER_SPEED_LINE ? "\n%s\n" : "%s\n", text.c_str());
    std::fflush(stdout);
}

// Each file is reported once a run, however often it is met.
bool first_report(const std::string& path)
{
    std::vector<std::string>& seen = time_trial.reported;
    if (std::find(seen.begin(), seen.end(), path) != seen.end()) return false;
    seen.push_back(path);
    return true;
}

// A file that cannot be used is renamed out of the way, so that the next write does not
// destroy what the player may want to look at; false when it could not be.
bool set_aside(const std::string& what, const std::string& path, const std::string& why,
               Console console)
{
    const std::string aside = set_file_aside(path, file_stamp(local_date_now()));
    if (!first_report(path)) return !aside.empty();
    if (!aside.empty())
        say(what + ' ' + path + ' ' + why + " : il est mis de c\364t\351 sous " + aside + '.',
            console);
    else
        say(what + ' ' + path + ' ' + why + " et n'a pas pu \352tre mis de c\364t\351 (" +
                failure_reason(errno, FileUse::WRITE) + ") : il est laiss\351 tel quel.",
            console);
    return !aside.empty();
}

// The records on disk; a damaged or unreadable file is set aside, and if it cannot be, no
// record is written over it this run.
std::vector<LapRecord> read_records(Console console)
{
    TimeTrial& tt = time_trial;
    const std::string path = records_path(tt.folder);
    const KeptFile file = read_kept_file(path, RECORDS_MAX_BYTES);
    if (file.state == KeptFileState::ABSENT) return {};
    std::string why;
    if (file.state == KeptFileState::READ) {
        RecordsDecode decoded = decode_lap_records(file.bytes);
        if (decoded.records) return std::move(*decoded.records);
        why = "est ab\356m\351 (ligne " + std::to_string(decoded.bad_line) + ")";
    } else {
        why = "est illisible (" + failure_reason(file.error, FileUse::KEPT) + ")";
    }
    if (!set_aside("Le fichier des records", path, why, console)) tt.records_writable = false;
    return {};
}

void save_records()
{
    TimeTrial& tt = time_trial;
    if (tt.folder.empty() || !tt.records_writable) return;
    // Another korvex may have kept records since this one read them: both are kept.
    std::vector<LapRecord> merged = read_records(Console::AT_LINE_START);
    if (!tt.records_writable) return;
    for (const LapRecord& r : tt.records) put_lap_record(merged, r);
    tt.records = std::move(merged);
    const std::string path = records_path(tt.folder);
    if (!write_kept_file(path, format_lap_records(tt.records)) && first_report(path))
        say("Impossible d'enregistrer le record dans " + path + " (" +
                failure_reason(errno, FileUse::WRITE) +
                ") : il reste valable jusqu'\340 la fin de la partie.",
            Console::AT_LINE_START);
}

void save_ghost(const GhostLap& lap)
{
    TimeTrial& tt = time_trial;
    if (tt.folder.empty()) return;
    const std::string path = ghost_path(tt.folder, tt.circuit_key, tt.vehicle);
    if (!write_kept_file(path, format_ghost_file({tt.circuit_key, tt.vehicle, lap})) &&
        first_report(path))
        say("Impossible d'enregistrer le fant\364me dans " + path + " (" +
                failure_reason(errno, FileUse::WRITE) + ").",
            Console::AT_LINE_START);
}

// The record's ghost on this version of the circuit, from its file.
void load_ghost(Console console)
{
    TimeTrial& tt = time_trial;
    tt.ghost.reset();
    const LapRecord* record = current_record();
    if (!record || tt.folder.empty()) return;
    const std::string path = ghost_path(tt.folder, tt.circuit_key, tt.vehicle);
    const KeptFile file = read_kept_file(path, GHOST_MAX_BYTES);
    if (file.state == KeptFileState::ABSENT) return;
    if (file.state == KeptFileState::UNREADABLE) {
        set_aside("Le fant\364me", path,
                  "est illisible (" + failure_reason(file.error, FileUse::KEPT) + ")", console);
        return;
    }
    std::optional<GhostFile> ghost = decode_ghost_file(file.bytes);
    if (!ghost) {
        set_aside("Le fant\364me", path, "est ab\356m\351", console);
        return;
    }
    // A ghost of another lap (a record file restored from elsewhere) is not this record's.
    if (ghost->circuit_key == tt.circuit_key && ghost->vehicle == tt.vehicle &&
        std::llround(ghost->lap.time_ms) == record->time_ms)
        tt.ghost = std::move(ghost->lap);
}

// The first time the trial is asked for in a run: where files live, the records, the ghost.
void start_time_trial(Console console)
{
    TimeTrial& tt = time_trial;
    tt.active = true;
    if (tt.started) return;
    tt.started = true;
    tt.folder = suite_data_folder();
    if (tt.folder.empty())
        say("Ni XDG_DATA_HOME ni HOME ne donnent de dossier o\371 garder les records : ils "
            "valent jusqu'\340 la fin de la partie.",
            console);
    else tt.records = read_records(console);
    if (!tt.circuit_key.empty()) load_ghost(console);
}

}  // namespace

std::string records_path(const std::string& folder) { return folder + '/' + RECORDS_FILE; }

std::string ghost_path(const std::string& folder, const std::string& key,
                       const std::string& vehicle)
{
    return folder + "/fantome-" + key + '-' + vehicle + ".txt";
}

void time_trial_from_command_line(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == OPTION_DASHBOARD) {
            time_trial.active = true;
            time_trial.dashboard_shown = true;
            time_trial.ghost_shown = true;
        }
}

void time_trial_circuit(const std::string& key, const std::string& name, bool formula1)
{
    TimeTrial& tt = time_trial;
    tt.circuit_name = name;
    tt.vehicle = formula1 ? RECORD_FORMULA1 : RECORD_MOTORBIKE;
    const bool first = !tt.started;
    if (!first && key == tt.circuit_key) return;
    if (key != tt.circuit_key && tt.recorder.recording) tt.lap_spans_versions = true;
    tt.circuit_key = key;
    tt.ghost.reset();
    if (!tt.active) return;
    if (first) start_time_trial(Console::AT_LINE_START);
    else if (!key.empty()) load_ghost(Console::AT_LINE_START);
}

void time_trial_step(const LapState& before, const LapState& after, const std::optional<Lap>& lap,
                     const GhostPose& pose)
{
    TimeTrial& tt = time_trial;
    std::optional<GhostLap> recorded =
        ghost_record_step(tt.recorder, before, after, lap.has_value(), pose);
    if (!lap) return;
    tt.last_lap_ms = lap->time_ms;
    const bool spans_versions = tt.lap_spans_versions;
    tt.lap_spans_versions = false;
    if (!tt.active || spans_versions || tt.circuit_key.empty()) return;

    const LapRecord record{tt.circuit_key, tt.vehicle, std::llround(lap->time_ms), local_date_now(),
                           tt.circuit_name};
    if (record.time_ms < 1 || record.time_ms > RECORD_MAX_MS) return;
    const LapRecord* found = current_record();
    const std::optional<LapRecord> previous =
        found ? std::optional<LapRecord>(*found) : std::nullopt;
    if (!put_lap_record(tt.records, record)) return;

    record_established(record, previous ? &*previous : nullptr);
    tt.record_banner_until_ms = after.clock_ms + RECORD_BANNER_MS;
    // The lap recorded whole since its start is the new ghost; one begun before the trial
    // was asked for is whole too, since recording never stops.
    if (recorded) {
        tt.ghost = std::move(*recorded);
        save_ghost(*tt.ghost);
    } else {
        tt.ghost.reset();
    }
    save_records();
}

bool time_trial_key(unsigned char key)
{
    TimeTrial& tt = time_trial;
    if (key == KEY_DASHBOARD) tt.dashboard_shown = !tt.dashboard_shown;
    else if (key == KEY_GHOST) tt.ghost_shown = !tt.ghost_shown;
    else return false;
    start_time_trial(Console::AFTER_SPEED_LINE);
    return true;
}

std::optional<GhostPose> ghost_to_draw(const LapState& laps)
{
    const TimeTrial& tt = time_trial;
    if (!tt.active || !tt.ghost_shown || !tt.ghost || !laps.timing) return std::nullopt;
    return ghost_pose_at(*tt.ghost, laps.clock_ms - laps.lap_start_ms);
}

const LapRecord* current_record()
{
    const TimeTrial& tt = time_trial;
    if (tt.circuit_key.empty()) return nullptr;
    return find_lap_record(tt.records, tt.circuit_key, tt.vehicle);
}

void record_established(const LapRecord& record, const LapRecord* previous)
{
    say(format_record_line(record, previous), Console::AT_LINE_START);
    play_record_sound();
}

std::string format_record_line(const LapRecord& record, const LapRecord* previous)
{
    std::string line = "Nouveau record : " + format_lap_time(static_cast<double>(record.time_ms));
    if (previous)
        line += " (ancien record : " + format_lap_time(static_cast<double>(previous->time_ms)) +
                ", le " + format_record_day(previous->date) + ")";
    return line;
}

}  // namespace korvex
