// Lines and bytes of a file's text, for messages that name a line and quote what stands there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
