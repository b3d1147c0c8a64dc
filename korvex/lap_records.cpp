// The records file's text, the circuit key and the rules of a record.
#include "korvex/lap_records.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace korvex {

namespace {

// Converts lap records to and from text and keeps the best lap for each pair of circuit and
// vehicle. Decoding passes every parsed line through put_lap_record, so duplicates in a file obey
// the same rule as a newly driven lap. The records live in the caller's vector; nothing is kept
// here between calls.
constexpr char HEADER[] = "# Records de korvex : circuit (empreinte de son fichier), v\351hicule, "
                          "temps en millisecondes, date, nom du circuit\n";
constexpr std::size_t DATE_LENGTH = 19;  // "2026-12-21T19:30:05"

// Checks the shape only, digits and separators in their places: a month of 99 passes.
bool is_date(std::string_view s)
{
    if (s.size() != DATE_LENGTH) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool ok = i == 4 || i == 7     ? c == '-'
                        : i == 10            ? c == 'T'
                        : i == 13 || i == 16 ? c == ':'
                                             : c >= '0' && c <= '9';
        if (!ok) return false;
    }
    return true;
}

// The next word of `line` from `at`, words being separated by single spaces.
std::string_view next_word(std::string_view line, std::size_t& at)
{
    const std::size_t end = std::min(line.find(' ', at), line.size());
    const std::string_view word = line.substr(at, end - at);
    // At the end of the line `at` stays at the size, so further calls return empty words, which
    // the field checks then refuse. Two spaces in a row also give an empty word.
    at = end < line.size() ? end + 1 : end;
    return word;
}

std::optional<LapRecord> decode_record(std::string_view line)
{
    std::size_t at = 0;
    LapRecord r;
    const std::string_view key = next_word(line, at);
    const std::string_view vehicle = next_word(line, at);
    const std::string_view time = next_word(line, at);
    const std::string_view date = next_word(line, at);
    if (!is_circuit_key(key)) return std::nullopt;
    if (vehicle != RECORD_FORMULA1 && vehicle != RECORD_MOTORBIKE) return std::nullopt;
    long long ms = 0;
    const auto [end, error] = std::from_chars(time.data(), time.data() + time.size(), ms);
    // A number too large for long long arrives here as an error, and trailing characters leave
    // `end` short of the word's end.
    if (error != std::errc{} || end != time.data() + time.size()) return std::nullopt;
    if (ms < 1 || ms > RECORD_MAX_MS) return std::nullopt;
    if (!is_date(date)) return std::nullopt;
    r.circuit_key = key;
    r.vehicle = vehicle;
    r.time_ms = ms;
    r.date = date;
    // The name comes last because it may contain spaces; it may also be empty.
    r.circuit_name = line.substr(at);
    return r;
}

}  // namespace

std::string circuit_key(std::string_view circuit_bytes)
{
    // Saved records are found by this value, so changing the constants or the order of the two
    // operations below would orphan them all.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : circuit_bytes) {
        // The cast keeps bytes from 0x80 up from being sign-extended: 0xE9 as a signed char would
        // also flip the upper 56 bits of the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    char text[17];
    // Zero padding keeps the key at the 16 digits is_circuit_key demands, even for a small hash.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

bool is_circuit_key(std::string_view word)
{
    if (word.size() != 16) return false;
    for (const char c : word)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

RecordsDecode decode_lap_records(std::string_view text)
{
    std::vector<LapRecord> records;
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Blank and comment lines count too, so bad_line matches the line number an editor shows,
        // starting at 1.
        ++number;
        // Accepts files saved with CR LF line ends; otherwise the CR would become part of the
        // circuit name.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::optional<LapRecord> record = decode_record(line);
        if (!record) return {std::nullopt, number};
        put_lap_record(records, *record);
    }
    return {std::move(records), 0};
}

std::string format_lap_records(const std::vector<LapRecord>& records)
{
    std::string out = HEADER;
    for (const LapRecord& r : records) {
        out +=
            r.circuit_key + ' ' + r.vehicle + ' ' + std::to_string(r.time_ms) + ' ' + r.date + ' ';
        // Without the cast, accented bytes could compare as negative and be replaced by '?'.
        for (const char c : r.circuit_name)
            out += static_cast<unsigned char>(c) < 0x20 || c == '\177' ? '?' : c;
        out += '\n';
    }
    return out;
}

// The result points into `records`, so adding to the vector may invalidate it.
const LapRecord* find_lap_record(const std::vector<LapRecord>& records, std::string_view key,
                                 std::string_view vehicle)
{
    for (const LapRecord& r : records)
        if (r.circuit_key == key && r.vehicle == vehicle) return &r;
    return nullptr;
}

bool put_lap_record(std::vector<LapRecord>& records, const LapRecord& record)
{
    for (LapRecord& r : records) {
        if (r.circuit_key != record.circuit_key || r.vehicle != record.vehicle) continue;
        // An equal time does not replace the record: the earlier holder keeps it.
        if (record.time_ms >= r.time_ms) return false;
        r = record;
        return true;
    }
    records.push_back(record);
    return true;
}

std::string format_record_day(std::string_view date)
{
    if (!is_date(date)) return std::string(date);
    return std::string(date.substr(8, 2)) + '/' + std::string(date.substr(5, 2)) + '/' +
           std::string(date.substr(0, 4));
}

}  // namespace korvex
