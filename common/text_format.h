// printf-style formatting appended to a string, whole, however long the text comes out: the
// writers print floats with "%f", and a float near its largest value has 39 digits.
#pragma once

#include <string>

// Appends the text printf would print for `format` and its arguments to `out`.
void append_format(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
