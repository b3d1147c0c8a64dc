// File stamps and the watch of the driven circuit: when a changed file may be read.
#include "korvex/circuit_watch.h"

#include <sys/stat.h>

#include <cerrno>

namespace korvex {

// Decides from successive stat results when a changed file may be read. Idle steps add their time
// through look_due; once it returns true, the caller passes a fresh stamp to judge_look, and after
// READ it stamps the file again and asks read_held_still. The CircuitWatch carries the state
// between these calls.
FileStamp stamp_file(const std::string& path)
{
    struct stat info {};
    // The fallback keeps a failed stat from carrying error 0, which would pass for success.
    if (stat(path.c_str(), &info) != 0) return FileStamp{errno == 0 ? ENOENT : errno};
    FileStamp s;
    s.device = static_cast<unsigned long long>(info.st_dev);
    s.inode = static_cast<unsigned long long>(info.st_ino);
    s.size = static_cast<long long>(info.st_size);
    s.mtime_ns = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    s.ctime_ns = static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec;
    return s;
}

void start_watch(CircuitWatch& watch, const std::string& path, const FileStamp& read_at)
{
    watch = CircuitWatch{};
    watch.active = true;
    watch.path = path;
    watch.answered = read_at;
}

bool look_due(CircuitWatch& watch, double elapsed_ms)
{
    if (!watch.active) return false;
    watch.since_look_ms += elapsed_ms;
    return watch.since_look_ms >= (watch.settling ? CIRCUIT_SETTLE_MS : CIRCUIT_CHECK_MS);
}

WatchVerdict judge_look(CircuitWatch& watch, const FileStamp& now)
{
    const double held_ms = watch.since_look_ms;
    watch.since_look_ms = 0.0;
    if (now == watch.answered) {
        watch.settling.reset();  // back as it was: nothing to answer
        return WatchVerdict::NONE;
    }
    if (now.error != 0) {
        watch.settling.reset();
        // Storing the failed stamp makes GONE come once; a different errno later is a new change.
        watch.answered = now;
        return WatchVerdict::GONE;
    }
    // A new stamp seen at a 500 ms look starts settling; the same stamp 200 ms later gives READ.
    if (watch.settling && *watch.settling == now && held_ms >= CIRCUIT_SETTLE_MS) {
        watch.settling.reset();
        return WatchVerdict::READ;
    }
    watch.settling = now;  // new, or still changing: looked at again before it is read
    return WatchVerdict::NONE;
}

bool read_held_still(CircuitWatch& watch, const FileStamp& looked, const FileStamp& after)
{
    if (after != looked) {
        watch.settling = after;
        watch.since_look_ms = 0.0;
        return false;
    }
    // Answered here, not at READ, so a read that the file changed under is never counted.
    watch.answered = looked;
    return true;
}

}  // namespace korvex
