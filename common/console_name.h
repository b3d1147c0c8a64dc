// File names typed on the console in answer to a program's prompt: one word as "%s" reads it,
// never kept longer than the programs' name buffers hold. Each program words its own prompt and
// its own cancelling messages around it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Longest name accepted: the names typed fill buffers of 52 bytes.
constexpr std::size_t CONSOLE_NAME_MAX = 51;

enum class ConsoleNameStatus {
    NAME,          // a name was read
    TOO_LONG,      // more than CONSOLE_NAME_MAX characters; the whole word was consumed
    END_OF_INPUT,  // the input ended before any character of a name
};

struct ConsoleName {
    ConsoleNameStatus status = ConsoleNameStatus::END_OF_INPUT;
    std::string name;  // the name when status is NAME, empty otherwise
};

// Reads one word as "%s" does: leading white space skipped, the word ends at white space (left
// unread) or at the end of the input. A longer word is read to its end anyway, so that its tail
// never answers the next prompt. White space is the C locale's, whatever the locale: names are
// Windows-1252 bytes.
ConsoleName read_console_name(std::FILE* in);
