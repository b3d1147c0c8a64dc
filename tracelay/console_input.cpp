// Reading the file name typed on the console in answer to a menu prompt.
#include "tracelay/console_input.h"

#include <cctype>

namespace tracelay {

NameAnswer read_name(std::FILE* in)
{
    int c = std::fgetc(in);
    while (c != EOF && std::isspace(c)) c = std::fgetc(in);
    if (c == EOF) return {};

    NameAnswer answer{NameStatus::NAME, {}};
    while (c != EOF && !std::isspace(c)) {
        if (answer.name.size() < NAME_MAX_LENGTH) answer.name.push_back(static_cast<char>(c));
        else answer.status = NameStatus::TOO_LONG;  // keep reading: the rest is no new name
        c = std::fgetc(in);
    }
    if (c != EOF) std::ungetc(c, in);
    if (answer.status == NameStatus::TOO_LONG) answer.name.clear();
    return answer;
}

std::optional<std::string> ask_name(std::FILE* in)
{
    NameAnswer answer = read_name(in);
    switch (answer.status) {
    case NameStatus::NAME: return std::move(answer.name);
    case NameStatus::TOO_LONG:
        std::printf("\nNom de fichier trop long (51 caract\350res au plus) : op\351ration "
                    "annul\351e.\n");
        break;
    case NameStatus::END_OF_INPUT:
        std::printf("\nFin de l'entr\351e standard : op\351ration annul\351e.\n");
        break;
    }
    std::fflush(stdout);
    return std::nullopt;
}

}  // namespace tracelay
