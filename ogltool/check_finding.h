// What `ogltool check` reports: one finding per fault, in the FILE:LINE form that editors and
// CI logs link to, or as one JSON object per line.
#pragma once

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

// The line an offset of a text stands on, counted from the offset asked for before, so that
// a walk through the file in order counts each byte once.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text_(text) {}
    int line_at(std::size_t offset);
    void rewind() { offset_ = 0, line_ = 1; }

private:
    std::string_view text_;
    std::size_t offset_ = 0;
    int line_ = 1;
};

// Bytes from a file shown inside a message: control characters become \xNN, so a hostile
// word cannot drive the terminal; long ones are cut.
std::string quoted_bytes(std::string_view bytes, std::size_t max = 60);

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
