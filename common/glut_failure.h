// What a program prints when freeglut cannot give it a window. freeglut never hands back a bad
// window id: with no display or no usable GL driver it prints its own English message and
// ends the program. A handler installed here prints the program's own text instead.
#pragma once

#include <string>

// Until cleared, a fatal freeglut error prints `text` on standard output and ends the program
// with exit status 1. May be called before glutInit, whose own failures it then catches too.
void set_glut_failure_text(std::string text);
// Gives fatal errors back to freeglut's own handling, once the windows exist.
void clear_glut_failure_text();
