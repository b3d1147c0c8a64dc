// Why a file could not be read or written, in the words every program of the suite uses.
#pragma once

#include <string>

// What the file was wanted for: the same errno is said differently for a read and a write.
enum class FileUse {
    READ,   // a file named to a program: an object, a circuit, an image, a model
    KEPT,   // a file a program keeps for itself (korvex's records and ghosts), read back
    WRITE,  // any file written
};

// The French reason for `error`: an errno of the system, or one of read_whole_file's
// refusals (EISDIR for a folder, READ_NOT_REGULAR for a fifo, a socket or a device, EFBIG for
// a file beyond its limit).
std::string failure_reason(int error, FileUse use = FileUse::READ);
