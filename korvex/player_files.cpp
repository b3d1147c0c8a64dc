// Where the player's files live, and reading, writing and setting them aside.
#include "korvex/player_files.h"

#include "common/file_io.h"
#include "common/suite_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace korvex {

KeptFile read_kept_file(const std::string& path, std::size_t max_bytes)
{
    KeptFile kept;
    std::optional<std::string> bytes = read_whole_file(path, max_bytes);
    if (!bytes) {
        // Copied at once, since later library calls may overwrite errno; the choice of state below
        // rests on this copy.
        kept.error = errno;
        // No folder where one is expected holds no file either: there is nothing to set aside.
        const bool absent = kept.error == ENOENT || kept.error == ENOTDIR;
        kept.state = absent ? KeptFileState::ABSENT : KeptFileState::UNREADABLE;
        return kept;
    }
    kept.bytes = std::move(*bytes);
    kept.state = KeptFileState::READ;
    return kept;
}

std::string set_file_aside(const std::string& path, const std::string& stamp)
{
    const std::string base = path + ".abime-" + stamp;
    // For stamp 20261221-193005 the first name tried ends in .abime-20261221-193005, the next adds
    // -2, and so on up to -99.
    for (int n = 1; n < 100; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        struct stat info {};
        // rename would silently replace an existing file, so a taken name is skipped; lstat also
        // counts a dangling symbolic link as taken.
        if (lstat(aside.c_str(), &info) == 0) continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
        return "";
    }
    // All 99 names are taken; errno is set by hand because the last lstat succeeded and gave no
    // reason.
    errno = EEXIST;
    return "";
}

bool write_kept_file(const std::string& path, std::string_view bytes)
{
    if (!make_suite_folders(std::filesystem::path(path).parent_path().string())) return false;
    return write_file_atomically(path, bytes);
}

std::string local_date_now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

std::string file_stamp(const std::string& date)
{
    std::string out;
    for (const char c : date) {
        // Each T becomes a dash and other non-digits drop out, so the stamp holds only digits and
        // dashes.
        if (c == 'T') out += '-';
        else if (c >= '0' && c <= '9') out += c;
    }
    return out;
}

}  // namespace korvex
