// Whole-file reads and writes through a temporary file renamed over the old one.
#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace {
// A name that exists but is no regular file: a fifo, a socket, a device or a folder.
bool is_special(const struct stat& info) { return !S_ISREG(info.st_mode); }

int special_errno(const struct stat& info)
{
    return S_ISDIR(info.st_mode) ? EISDIR : READ_NOT_REGULAR;
}

}  // namespace

std::optional<std::string> read_whole_file(const std::string& path, std::size_t max_bytes)
{
    errno = 0;
    // Without blocking: a fifo nobody writes would hold the open, and with it the program,
    // forever. What it is, is asked of the open file itself, so nothing can be swapped in
    // between the look and the read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0) {
        const int error = errno;
        // A socket cannot be opened at all (ENXIO): it is refused like every other special file.
        errno = stat(path.c_str(), &info) == 0 && is_special(info) ? special_errno(info) : error;
        return std::nullopt;
    }
    int refused = fstat(fd, &info) != 0 ? errno : 0;
    if (refused == 0 && is_special(info)) refused = special_errno(info);
    if (refused == 0 && static_cast<std::uint64_t>(info.st_size) > max_bytes) refused = EFBIG;
    if (refused != 0) {
        close(fd);
        errno = refused;
        return std::nullopt;
    }
    // One read of the whole size where the size is known: growing a buffer chunk by chunk
    // costs more than decoding what it holds. A file that grows meanwhile is read on to its
    // end, within the same bound.
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    bool failed = false;
    const auto read_some = [&](char* into, std::size_t room) {
        for (;;) {
            const ssize_t n = read(fd, into, room);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) {
                failed = true;
                return std::size_t{0};
            }
        }
    };
    for (std::size_t n = 1; done < bytes.size() && n > 0; done += n)
        n = read_some(bytes.data() + done, bytes.size() - done);
    bytes.resize(done);
    char buffer[1 << 16];
    for (std::size_t n = 1; !failed && n > 0 && bytes.size() <= max_bytes;) {
        n = read_some(buffer, sizeof buffer);
        bytes.append(buffer, n);
    }
    close(fd);
    if (failed || bytes.size() > max_bytes) {
        errno = failed ? EIO : EFBIG;
        return std::nullopt;
    }
    return bytes;
}

namespace {

// Where a write to `path` really lands: symbolic links followed (relative ones against the
// folder of the link), so that a save through a link updates the file the link points to and
// the link stays a link. A link to nothing resolves to the name it points to, which the save
// creates, as writing through it would. Empty after too many links (errno ELOOP).
std::string resolve_links(std::string path)
{
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t n = readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return {};
        target.resize(static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        if (target.front() != '/' && slash != std::string::npos)
            target = path.substr(0, slash + 1) + target;
        path = target;
    }
    errno = ELOOP;
    return {};
}

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A device or a fifo cannot be replaced by a file: it is written in place. A fifo nobody
// reads is refused rather than waited on.
bool write_in_place(const std::string& path, std::string_view bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const bool written = write_all(fd, bytes);
    return close(fd) == 0 && written;
}

// Where no new file can be put beside it, or where replacing it would break something, a
// regular file is written over in place, as careful editors do: its inode, owner, mode and
// other names stay. A failure on the way leaves it part written; only the rename is safe.
bool overwrite_in_place(const std::string& path, std::string_view bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = write_all(fd, bytes) &&
                         ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
    const int saved = errno;
    const bool closed = close(fd) == 0;
    if (!written) errno = saved;
    return written && closed;
}

// The failures of making or renaming a file in a folder the user may not write to.
bool folder_refused(int error) { return error == EACCES || error == EPERM; }

// A file with no name yet in `folder`, or -1 where the file system cannot make one: killed
// in the middle of a save, the program then leaves nothing behind.
int open_unnamed(const std::string& folder)
{
#ifdef O_TMPFILE
    return open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
    (void)folder;
    return -1;
#endif
}

// Gives the unnamed file a hidden name beside the target, ready to be renamed over it.
bool name_unnamed(int fd, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    return linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
}

}  // namespace

bool write_file_atomically(const std::string& path, std::string_view bytes)
{
    const std::string target = resolve_links(path);
    if (target.empty()) return false;
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (exists && !S_ISREG(old.st_mode)) return write_in_place(target, bytes);
    // A file with several names: a rename would give the new content to this name alone.
    if (exists && old.st_nlink > 1) return overwrite_in_place(target, bytes);

    // The new content is made beside the target, so that the rename stays on one file system,
    // under a hidden name (".c.cir.tmp-XXXXXX") the user's listings do not show.
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = (slash == std::string::npos ? "" : folder) + "." + base + ".tmp-XXXXXX";

    // The mode of the file replaced (and its owner, where allowed), or what a plain creation
    // would give.
    mode_t mode;
    if (exists) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }

    int fd = open_unnamed(folder);
    const bool unnamed = fd >= 0;
    if (!unnamed) fd = mkostemp(temp.data(), O_CLOEXEC);
    // A folder the user may not write to, holding a file the user may: written in place.
    if (fd < 0) return exists && folder_refused(errno) && overwrite_in_place(target, bytes);
    fchmod(fd, mode);
    if (exists && (fchown(fd, old.st_uid, old.st_gid) != 0)) fchmod(fd, mode & 0777);

    bool done = write_all(fd, bytes) && fsync(fd) == 0;
    if (done && unnamed) {
        // mkstemp only reserves a free name: the unnamed file takes it.
        int reserve = mkostemp(temp.data(), O_CLOEXEC);
        done = reserve >= 0;
        if (done) {
            close(reserve);
            unlink(temp.c_str());
            done = name_unnamed(fd, temp);
        }
    }
    done = close(fd) == 0 && done;
    if (done && std::rename(temp.c_str(), target.c_str()) == 0) {
        // The rename itself is made durable too.
        const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
        return true;
    }
    const int saved = errno;
    if (!unnamed || done) unlink(temp.c_str());
    // A sticky folder lets the user make a file but not replace another's (EPERM).
    if (done && exists && folder_refused(saved)) return overwrite_in_place(target, bytes);
    errno = saved;
    return false;
}
