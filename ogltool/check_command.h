// `ogltool check FILE...`: object files, circuit files and SGI images, chosen by extension.
#pragma once

#include "ogltool/check_context.h"
#include "ogltool/check_finding.h"

#include <string>
#include <vector>

enum class CheckedFormat { NONE, OBJECT, CIRCUIT, SGI };

// By extension, whatever its case: .ogl, .cir, .rgb .sgi .bw .rgba.
CheckedFormat checked_format(const std::string& file);

// The findings for one file's bytes.
Findings check_bytes(const std::string& bytes, const std::string& file, CheckedFormat format,
                     CheckContext& context);

// Exit status: 0 when nothing was found, 1 when something was, 2 for a usage error or a file
// that cannot be read (the other files are still checked).
constexpr int CHECK_CLEAN = 0;
constexpr int CHECK_FOUND = 1;
constexpr int CHECK_USAGE = 2;

// `args` are the words after "check".
int run_check(const std::vector<std::string>& args);
