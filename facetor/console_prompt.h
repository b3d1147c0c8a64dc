// File names typed on the console in answer to a menu command's prompt.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace facetor {

// Prints "Entrez le nom du fichier: ", reads the answer from `in` (read_console_name) and
// returns it. A name that is too long, or the end of the input, cancels the command: a message
// says so and nothing is returned.
std::optional<std::string> ask_file_name(std::FILE* in = stdin);

}  // namespace facetor
