// Whole-file reads and crash-safe writes shared by every reader and writer of the suite.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The whole file as bytes, or nothing when it cannot be opened or read (errno then says why;
// a directory is no file: EISDIR; more than 256 MiB, or a device that never ends: EFBIG).
std::optional<std::string> read_whole_file(const std::string& path);

// Writes `bytes` to a temporary file beside `path`, then renames it over `path`, so that a
// failed write (disk full, no permission, a directory in the way) never destroys the file
// that was there. A symbolic link is followed: its target gets the new content, keeps its
// mode, and the link stays a link. A device or fifo is written in place, never replaced; a
// fifo that nobody reads and a directory are refused. Returns false, leaving the old file
// untouched, when any step fails (errno says why).
bool write_file_atomically(const std::string& path, std::string_view bytes);
