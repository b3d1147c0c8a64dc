// The files korvex keeps for the player (lap records, ghosts), in suite_data_folder(): reading them
// without blocking on whatever stands in their place, writing them crash-safely, and setting a
// damaged one aside.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvex {

enum class KeptFileState { ABSENT, READ, UNREADABLE };

struct KeptFile {
    KeptFileState state = KeptFileState::ABSENT;
    std::string bytes;
    int error = 0;  // errno of an unreadable file (EFBIG: larger than the limit)
};

// Reads a regular file of at most `max_bytes` through read_whole_file; absent also when a folder
// on the way is none. A fifo, a device or a folder in its place is unreadable (READ_NOT_REGULAR,
// EISDIR) and is never waited on.
KeptFile read_kept_file(const std::string& path, std::size_t max_bytes);

// Renames a damaged file out of the way, to "<path>.abime-<stamp>" (numbered when that is
// taken); its new name, or empty when it could not be renamed (errno says why).
std::string set_file_aside(const std::string& path, const std::string& stamp);

// Makes the file's folders as needed, then writes through the crash-safe writer.
bool write_kept_file(const std::string& path, std::string_view bytes);

// Local time as "2026-12-21T19:30:05": the records' dates.
std::string local_date_now();
// The same as "20261221-193005": the names of files set aside.
std::string file_stamp(const std::string& date);

}  // namespace korvex
