// What `ogltool check` reports: one finding per fault, in the FILE:LINE form that editors and
// CI logs link to, or as one JSON object per line.
#pragma once

#include "common/text_lines.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ogltool {

enum class FindingKind { ERROR, WARNING };

struct Finding {
    std::string file;
    int line = 1;
    FindingKind kind = FindingKind::ERROR;
    std::string message;  // Windows-1252
};

using Findings = std::vector<Finding>;

// Shared with common's strict circuit reading.
using ::LineCounter;
using ::quoted_bytes;

// "FILE:LINE: erreur: MESSAGE\n" or "FILE:LINE: attention: MESSAGE\n", FILE escaped.
std::string format_finding_text(const Finding& finding);
// {"file": ..., "line": N, "kind": "erreur"|"attention", "message": ...}\n, in valid UTF-8
// whatever the bytes: a name that is not UTF-8 is read as Windows-1252.
std::string format_finding_json(const Finding& finding);

// Strictly valid UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
bool is_utf8(std::string_view text);

// A file's name for the console: control bytes as \xNN, so that a name cannot drive the
// terminal.
std::string escaped_name(std::string_view name);

// Windows-1252 to UTF-8; bytes the code page leaves undefined become U+FFFD.
std::string cp1252_to_utf8(std::string_view text);

}  // namespace ogltool
