// Reading one bounded file name from the console.
#include "common/console_name.h"

namespace {

bool is_word_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

ConsoleName read_console_name(std::FILE* in)
{
    int c = std::getc(in);
    while (c != EOF && is_word_space(c)) c = std::getc(in);
    if (c == EOF) return {};

    ConsoleName answer{ConsoleNameStatus::NAME, {}};
    for (; c != EOF && !is_word_space(c); c = std::getc(in)) {
        if (answer.name.size() < CONSOLE_NAME_MAX) answer.name.push_back(static_cast<char>(c));
        else answer.status = ConsoleNameStatus::TOO_LONG;
    }
    if (c != EOF) std::ungetc(c, in);  // the blank after the word stays unread, as with "%s"
    if (answer.status == ConsoleNameStatus::TOO_LONG) answer.name.clear();
    return answer;
}
