// Line counting by offsets, and file bytes quoted safely inside a message.
#include "common/text_lines.h"

#include <algorithm>
#include <cstdio>

int LineCounter::line_at(std::size_t offset)
{
    if (offset > text_.size()) offset = text_.size();
    // Either way only the bytes between the last offset asked for and this one are counted.
    if (offset < offset_) {
        line_ -= static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(offset),
                                             text_.begin() + static_cast<std::ptrdiff_t>(offset_),
                                             '\n'));
    } else {
        line_ +=
            static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(offset_),
                                        text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    }
    offset_ = offset;
    return line_;
}

std::string quoted_bytes(std::string_view bytes, std::size_t max)
{
    std::string out = "\253 ";
    const bool cut = bytes.size() > max;
    if (cut) bytes = bytes.substr(0, max);
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", u);
            out += escape;
        } else {
            out += c;
        }
    }
    if (cut) out += "...";
    out += " \273";
    return out;
}
