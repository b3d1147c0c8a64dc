// Reading the file name typed on the console in answer to a menu prompt.
#include "facetor/console_prompt.h"

namespace facetor {

namespace {

bool is_word_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

PromptAnswer read_prompt_word(std::FILE* in)
{
    int c = std::getc(in);
    while (c != EOF && is_word_space(c)) c = std::getc(in);
    if (c == EOF) return {PromptStatus::END_OF_INPUT, {}};

    PromptAnswer answer{PromptStatus::WORD, {}};
    for (; c != EOF && !is_word_space(c); c = std::getc(in)) {
        // A longer name is read to its end anyway, so its tail never answers the next prompt.
        if (answer.word.size() < PROMPT_NAME_MAX) answer.word.push_back(static_cast<char>(c));
        else answer.status = PromptStatus::TOO_LONG;
    }
    if (c != EOF) std::ungetc(c, in);  // the blank after the word stays unread, as with "%s"
    if (answer.status == PromptStatus::TOO_LONG) answer.word.clear();
    return answer;
}

std::optional<std::string> ask_file_name(std::FILE* in)
{
    std::fputs("Entrez le nom du fichier: ", stdout);
    std::fflush(stdout);
    PromptAnswer answer = read_prompt_word(in);
    switch (answer.status) {
    case PromptStatus::WORD: return std::move(answer.word);
    case PromptStatus::TOO_LONG:
        std::fputs("Nom de fichier trop long (51 caract\350res au plus) : commande annul\351"
                   "e.\n",
                   stdout);
        break;
    case PromptStatus::END_OF_INPUT:
        std::fputs("\nFin de l'entr\351"
                   "e standard : commande annul\351"
                   "e.\n",
                   stdout);
        break;
    }
    std::fflush(stdout);
    return std::nullopt;
}

}  // namespace facetor
