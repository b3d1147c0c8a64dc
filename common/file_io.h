// Whole-file reads and crash-safe writes shared by every reader and writer of the suite.
#pragma once

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// errno of a name that is neither a regular file nor a directory (a fifo, a socket, a device).
constexpr int READ_NOT_REGULAR = ENODEV;

// Far beyond any object, circuit or texture, and small enough to hold in memory: a larger file,
// or a device that never ends (/dev/zero named as a texture), is refused instead of read.
constexpr std::size_t READ_MAX_BYTES = std::size_t{256} << 20;

// The whole file as bytes, or nothing when it cannot be opened or read (errno then says why).
// The file is opened without blocking and only a regular file is read: a directory gives
// EISDIR, a fifo, a socket or a device READ_NOT_REGULAR, more than `max_bytes` EFBIG. Every
// reader of the suite goes through here, so none of them can be held by a fifo nobody writes.
std::optional<std::string> read_whole_file(const std::string& path,
                                           std::size_t max_bytes = READ_MAX_BYTES);

// Writes `bytes` to a temporary file beside `path`, then renames it over `path`, so that a
// failed write (disk full, no permission, a directory in the way) never destroys the file
// that was there. A symbolic link is followed: its target gets the new content, keeps its
// mode, and the link stays a link. A device or fifo is written in place, never replaced; a
// fifo that nobody reads and a directory are refused. Returns false, leaving the old file
// untouched, when any step fails (errno says why). Where no file can be made beside it (a
// folder the user may not write to) or the file has several hard links, an existing regular
// file the user may write is written over in place instead; no temporary file is left behind.
bool write_file_atomically(const std::string& path, std::string_view bytes);
