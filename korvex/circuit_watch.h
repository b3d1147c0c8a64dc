// Noticing that the circuit file changed on disk: a stat every CIRCUIT_CHECK_MS of driving
// time, compared with the previous one. A save by the circuit editor renames a complete file
// into place, which changes the file's inode even within one clock tick.
#pragma once

#include <string>

namespace korvex {

constexpr double CIRCUIT_CHECK_MS = 500.0;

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
    FileStamp seen;  // the stamp the current circuit (or the last report) answers to
    double since_check_ms = 0.0;
};

void start_watch(CircuitWatch& watch, const std::string& path);

// Every idle step: true when a check is due and the file's stamp differs from the one seen,
// which then becomes the one seen (so each change is answered once).
bool watch_step(CircuitWatch& watch, double elapsed_ms);

// Why a file could not be read, in French, for the console (Windows-1252).
std::string read_failure_reason(int error);

}  // namespace korvex
