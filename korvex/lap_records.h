// Lap records that last from run to run, free of GL and of the file system: the best lap of
// each circuit and vehicle, keyed by the circuit file's content, one line each in a small text
// file. A circuit changed by the editor has other bytes, so it is a new circuit with no record.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The vehicles a record can belong to, as they are written in the file.
constexpr char RECORD_FORMULA1[] = "formula1";
constexpr char RECORD_MOTORBIKE[] = "moto";

// Longer laps are not kept: the file says nothing useful about them, and the bound keeps every
// time that is read within what the dashboard can show.
constexpr long long RECORD_MAX_MS = 24LL * 3600 * 1000;

struct LapRecord {
    std::string circuit_key;   // circuit_key() of the circuit file's bytes
    std::string vehicle;       // RECORD_FORMULA1 or RECORD_MOTORBIKE
    long long time_ms = 0;     // whole milliseconds, 1 to RECORD_MAX_MS
    std::string date;          // local time of the lap, "2026-12-21T19:30:05"
    std::string circuit_name;  // the circuit as it was named when driven, for a reader's eyes
    bool operator==(const LapRecord&) const = default;
};

// The circuit's identity: a 64-bit FNV-1a hash of the file's bytes, as 16 lower-case hex
// digits. The one place the key is made: whoever reads the circuit hands its bytes here.
std::string circuit_key(std::string_view circuit_bytes);

// Whether `word` can be a key (16 lower-case hex digits): keys also name the ghost files.
bool is_circuit_key(std::string_view word);

struct RecordsDecode {
    std::optional<std::vector<LapRecord>> records;  // nothing when the text is damaged
    int bad_line = 0;                               // the first line that could not be read
};

// The records file's text. Blank lines and lines starting with '#' are skipped; any other line
// that is not a record makes the whole file damaged. Of two records of one circuit and vehicle
// the shorter lap is kept.
RecordsDecode decode_lap_records(std::string_view text);

// The exact text of a records file: a comment line, then one record a line in the order given.
// Control characters of the circuit name are written as '?', so a name cannot break a line.
std::string format_lap_records(const std::vector<LapRecord>& records);

// The record of this circuit and vehicle, or none.
const LapRecord* find_lap_record(const std::vector<LapRecord>& records, std::string_view key,
                                 std::string_view vehicle);

// Puts `record` in place of the one of its circuit and vehicle when it is faster (or there is
// none); true when it was put.
bool put_lap_record(std::vector<LapRecord>& records, const LapRecord& record);

// "2026-12-21T19:30:05" as "21/12/2026" for the console; the text as it is when it is no date.
std::string format_record_day(std::string_view date);

}  // namespace korvex
