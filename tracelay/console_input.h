// File names typed on the console in answer to a menu prompt.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace tracelay {

// Longest name accepted, as in a 52-byte buffer.
constexpr std::size_t NAME_MAX_LENGTH = 51;

enum class NameStatus {
    NAME,      // a name was read
    TOO_LONG,  // more than NAME_MAX_LENGTH characters; the whole word was consumed
    END_OF_INPUT,
};

struct NameAnswer {
    NameStatus status = NameStatus::END_OF_INPUT;
    std::string name;
};

// One word as "%s" reads it: leading white space skipped, the word ends at white space
// (left unread) or at the end of the input. Never keeps more than NAME_MAX_LENGTH characters.
NameAnswer read_name(std::FILE* in);

// read_name, and on a name too long or the end of the input a message saying the command is
// cancelled; nothing is returned then.
std::optional<std::string> ask_name(std::FILE* in);

}  // namespace tracelay
