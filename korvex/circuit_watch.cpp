// File stamps and the watch of the driven circuit.
#include "korvex/circuit_watch.h"

#include "common/messages.h"

#include <sys/stat.h>

#include <cerrno>

namespace korvex {

FileStamp stamp_file(const std::string& path)
{
    struct stat info {};
    // A failed stat always yields a nonzero error, because 0 is kept for success. The other fields
    // stay at zero, so two failures with the same errno compare equal and a file that stays
    // missing counts as one change.
    if (stat(path.c_str(), &info) != 0) return FileStamp{errno == 0 ? ENOENT : errno};
    FileStamp s;
    s.device = static_cast<unsigned long long>(info.st_dev);
    s.inode = static_cast<unsigned long long>(info.st_ino);
    s.size = static_cast<long long>(info.st_size);
    // Seconds and fraction become one count of nanoseconds: 2 s and 5 ns give 2000000005.
    s.mtime_ns = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    s.ctime_ns = static_cast<long long>(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec;
    return s;
}

void start_watch(CircuitWatch& watch, const std::string& path)
{
    watch.active = true;
    watch.path = path;
    watch.seen = stamp_file(path);
    watch.since_check_ms = 0.0;
}

bool watch_step(CircuitWatch& watch, double elapsed_ms)
{
    if (!watch.active) return false;
    watch.since_check_ms += elapsed_ms;
    if (watch.since_check_ms < CIRCUIT_CHECK_MS) return false;
    // The excess is dropped, not carried over: a single step of 1700 ms leads to one check, not
    // three.
    watch.since_check_ms = 0.0;
    const FileStamp now = stamp_file(watch.path);
    if (now == watch.seen) return false;
    // Stored before the caller reacts, so a reload that fails is not tried again until the stamp
    // changes once more.
    watch.seen = now;
    return true;
}

std::string read_failure_reason(int error)
{
    switch (error) {
    case ENOENT: return REASON_MISSING;
    case EACCES:
    case EPERM: return "lecture interdite";
    case EISDIR: return REASON_DIRECTORY;
    case ENOTDIR: return "chemin invalide";
    default: return "erreur de lecture";
    }
}

}  // namespace korvex
