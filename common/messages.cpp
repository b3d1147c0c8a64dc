// The one place where common/ prints: messages on standard output, reasons on standard error.
#include "common/messages.h"

#include "common/file_io.h"

#include <cerrno>
#include <cstdio>

std::string read_failure_reason(int error)
{
    switch (error) {
    case ENOENT: return REASON_MISSING;
    case EACCES:
    case EPERM: return "lecture interdite";
    case EISDIR: return REASON_DIRECTORY;
    case READ_NOT_REGULAR: return REASON_NOT_REGULAR;
    case ENOTDIR: return "chemin invalide";
    default: return "erreur de lecture";
    }
}

void print_message(const char* message, const std::string& name)
{
    std::printf(message, name.c_str());
    std::fflush(stdout);
}

void print_text(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

void print_read_refusal(const std::string& name, int error)
{
    if (error == EISDIR || error == READ_NOT_REGULAR)
        print_failure(name, read_failure_reason(error));
}

void print_failure(const std::string& name, const std::string& reason)
{
    std::fprintf(stderr, "%s: %s\n", name.c_str(), reason.c_str());
}
