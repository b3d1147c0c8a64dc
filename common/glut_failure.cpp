// The freeglut error handler that prints the program's own window-creation message.
#include "common/glut_failure.h"

#include <GL/freeglut.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

std::string failure_text;

void print_failure_and_exit(const char*, va_list)
{
    std::fputs(failure_text.c_str(), stdout);
    std::fflush(stdout);
    // A window that cannot be made is a failure: never report it with status 0. No clean-up
    // at exit: the GL library would only meet its own failed context again.
    std::_Exit(1);
}

}  // namespace

void set_glut_failure_text(std::string text)
{
    failure_text = std::move(text);
    glutInitErrorFunc(print_failure_and_exit);
}

void clear_glut_failure_text()
{
    glutInitErrorFunc(nullptr);
    failure_text.clear();
}
