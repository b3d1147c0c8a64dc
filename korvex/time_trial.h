// The time trial: lap records kept from run to run, the ghost of the record lap, and whether
// the dashboard and the ghost are shown. It starts when asked for (--tableau, or h or g while
// driving); until then korvex keeps, prints and draws nothing more than without it, and only
// the lap in progress is recorded in memory, so that it counts once the trial is asked for.
#pragma once

#include "korvex/ghost_lap.h"
#include "korvex/lap_records.h"

#include <optional>
#include <string>
#include <vector>

namespace korvex {

constexpr char OPTION_DASHBOARD[] = "--tableau";
constexpr unsigned char KEY_DASHBOARD = 'h';
constexpr unsigned char KEY_GHOST = 'g';

constexpr char RECORDS_FILE[] = "records.txt";
// A new record stays announced on the dashboard this long, in driving time.
constexpr double RECORD_BANNER_MS = 5000.0;
// The records file and a ghost are small; larger files are damaged ones.
constexpr std::size_t RECORDS_MAX_BYTES = 4u << 20;
constexpr std::size_t GHOST_MAX_BYTES = 16u << 20;

struct TimeTrial {
    bool active = false;           // asked for: --tableau, or h or g while driving
    bool dashboard_shown = false;  // h flips it
    bool ghost_shown = false;      // g flips it
    bool started = false;          // records and ghost read for this run
    std::string folder;            // where records and ghosts live; empty: nothing is kept
    bool records_writable = true;  // false once a damaged file could not be set aside
    std::vector<LapRecord> records;
    std::string circuit_key;  // of the bytes the driven circuit was read from; empty: none
    std::string circuit_name;
    std::string vehicle;            // RECORD_FORMULA1 or RECORD_MOTORBIKE
    std::optional<GhostLap> ghost;  // the record lap on this version of the circuit
    GhostRecorder recorder;
    bool lap_spans_versions = false;  // the lap in progress began on another version
    std::optional<double> last_lap_ms;
    double record_banner_until_ms = -1.0;  // on the laps' clock
    std::vector<std::string> reported;     // files already reported damaged or unwritable
};

extern TimeTrial time_trial;  // defined in time_trial.cpp

// --tableau on the command line: the dashboard and the ghost are shown from the start.
void time_trial_from_command_line(int argc, char** argv);

// The driven circuit was read, at the start of driving or again after a change on disk:
// `key` is circuit_key() of the bytes it was read from, empty when it could not be read. A new
// key is a new circuit: its own record and ghost, and the lap in progress does not count.
void time_trial_circuit(const std::string& key, const std::string& name, bool formula1);

// After every lap step: records the ghost, and a completed lap that beats the record becomes
// the record.
void time_trial_step(const LapState& before, const LapState& after, const std::optional<Lap>& lap,
                     const GhostPose& pose);

// h and g while driving; false for any other key.
bool time_trial_key(unsigned char key);

// The ghost's pose at the lap time of `laps`, when the ghost is to be drawn.
std::optional<GhostPose> ghost_to_draw(const LapState& laps);

// The record of the circuit and vehicle driven, if any.
const LapRecord* current_record();

// Where a new record is established, called once per record, after its lap line: prints the
// record line and plays the record's sound. The place for anything else a new record sets off.
void record_established(const LapRecord& record, const LapRecord* previous);

// "Nouveau record : 0 min 07,900 s (ancien record : 0 min 08,123 s, le 21/12/2026)".
std::string format_record_line(const LapRecord& record, const LapRecord* previous);

// The files of the time trial in `folder`.
std::string records_path(const std::string& folder);
std::string ghost_path(const std::string& folder, const std::string& key,
                       const std::string& vehicle);

}  // namespace korvex
