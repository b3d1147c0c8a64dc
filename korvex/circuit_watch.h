// Noticing that the circuit file changed on disk, and telling when it may be read: a stat every
// CIRCUIT_CHECK_MS of driving time; a changed stamp must then hold still for CIRCUIT_SETTLE_MS
// (a file written in place, caught mid-write, keeps changing) before the file is read. The
// decision is pure: it is fed with stamps and the driving time that passed.
#pragma once

#include <optional>
#include <string>

namespace korvex {

constexpr double CIRCUIT_CHECK_MS = 500.0;
constexpr double CIRCUIT_SETTLE_MS = 200.0;

// What stat says of a path; two stamps differ when the file was replaced, written, removed
// or made unreadable in between.
struct FileStamp {
    int error = 0;  // errno of a failed stat (ENOENT: no file); 0 when it succeeded
    unsigned long long device = 0, inode = 0;
    long long size = 0, mtime_ns = 0, ctime_ns = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp stamp_file(const std::string& path);

struct CircuitWatch {
    bool active = false;  // only the driven circuit is watched
    std::string path;
    // The stamp last answered: the circuit shown was read at it, or what was wrong with the
    // file at it was told. Each change is answered once.
    FileStamp answered;
    std::optional<FileStamp> settling;  // a new stamp, looked at again before it is read
    double since_look_ms = 0.0;
};

enum class WatchVerdict {
    NONE,  // nothing to do yet
    READ,  // the file changed and held still: read it (then read_held_still)
    GONE,  // the file cannot be looked at (removed, a folder on its path made unreadable)
};

// `read_at` is the stamp taken just before the circuit shown was read.
void start_watch(CircuitWatch& watch, const std::string& path, const FileStamp& read_at);

// Every idle step: true when a look at the file is due (every CIRCUIT_CHECK_MS, every
// CIRCUIT_SETTLE_MS while a change settles).
bool look_due(CircuitWatch& watch, double elapsed_ms);

// What a look that was due finds, from the stamp it took. GONE is answered at once.
WatchVerdict judge_look(CircuitWatch& watch, const FileStamp& now);

// After READ: `after` is the stamp taken once the bytes were read. True when the file held
// still through the read (the bytes are the file at `looked`, which is then answered); false
// when it changed meanwhile, and it settles again.
bool read_held_still(CircuitWatch& watch, const FileStamp& looked, const FileStamp& after);

}  // namespace korvex
