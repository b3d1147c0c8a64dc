// The one place where common/ prints: messages on standard output, reasons on standard error.
#include "common/messages.h"

#include "common/failure_reason.h"
#include "common/file_io.h"

#include <cerrno>
#include <cstdio>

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
    if (error == EISDIR || error == READ_NOT_REGULAR) print_failure(name, failure_reason(error));
}

void print_failure(const std::string& name, const std::string& reason)
{
    std::fprintf(stderr, "%s: %s\n", name.c_str(), reason.c_str());
}
