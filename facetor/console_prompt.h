// File names typed on the console in answer to a menu command's prompt.
#pragma once

#include "facetor/object_model.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace facetor {

// Longest name a prompt accepts: the names it feeds live in buffers of NAME_SIZE bytes.
constexpr std::size_t PROMPT_NAME_MAX = NAME_SIZE - 1;

enum class PromptStatus {
    WORD,          // a name was read
    TOO_LONG,      // the name had more than PROMPT_NAME_MAX characters; all of it was consumed
    END_OF_INPUT,  // the input ended before any character of a name
};

struct PromptAnswer {
    PromptStatus status = PromptStatus::END_OF_INPUT;
    std::string word;  // the name when status is WORD
};

// Reads one word as "%s" does (leading white space skipped, the word ends at white space or
// at the end of the input), without ever keeping more than PROMPT_NAME_MAX characters. The rest of
// the line stays unread, as after "%s".
PromptAnswer read_prompt_word(std::FILE* in);

// Prints "Entrez le nom du fichier: ", reads the answer from `in` and returns it. A name that
// is too long, or the end of the input, cancels the command: a message says so and nothing
// is returned.
std::optional<std::string> ask_file_name(std::FILE* in = stdin);

}  // namespace facetor
