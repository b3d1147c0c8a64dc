// Reading the file name typed on the console in answer to a menu prompt.
#include "tracelay/console_input.h"

#include "common/console_name.h"

namespace tracelay {

std::optional<std::string> ask_name(std::FILE* in)
{
    ConsoleName answer = read_console_name(in);
    switch (answer.status) {
    case ConsoleNameStatus::NAME: return std::move(answer.name);
    case ConsoleNameStatus::TOO_LONG:
        std::printf("\nNom de fichier trop long (51 caract\350res au plus) : op\351ration "
                    "annul\351e.\n");
        break;
    case ConsoleNameStatus::END_OF_INPUT:
        std::printf("\nFin de l'entr\351e standard : op\351ration annul\351e.\n");
        break;
    }
    std::fflush(stdout);
    return std::nullopt;
}

}  // namespace tracelay
