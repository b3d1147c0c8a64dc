// Asking for the file name a menu command needs, and saying why a command is cancelled.
#include "facetor/console_prompt.h"

#include "common/console_name.h"
#include "facetor/object_model.h"

namespace facetor {

// The names read here fill the editor's name buffers.
static_assert(CONSOLE_NAME_MAX == NAME_SIZE - 1);

std::optional<std::string> ask_file_name(std::FILE* in)
{
    std::fputs("Entrez le nom du fichier: ", stdout);
    std::fflush(stdout);
    ConsoleName answer = read_console_name(in);
    switch (answer.status) {
    case ConsoleNameStatus::NAME: return std::move(answer.name);
    case ConsoleNameStatus::TOO_LONG:
        std::fputs("Nom de fichier trop long (51 caract\350res au plus) : commande annul\351e.\n",
                   stdout);
        break;
    case ConsoleNameStatus::END_OF_INPUT:
        std::fputs("\nFin de l'entr\351e standard : commande annul\351e.\n", stdout);
        break;
    }
    std::fflush(stdout);
    return std::nullopt;
}

}  // namespace facetor
