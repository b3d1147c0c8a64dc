#include "common/text_scanner.h"

#include "common/file_io.h"

#include <charconv>
#include <climits>
#include <cstdlib>

TextScanner::TextScanner(std::string text) : text_(std::move(text)) {}

std::optional<TextScanner> TextScanner::open(const std::string& path)
{
    auto bytes = read_whole_file(path);
    if (!bytes) return std::nullopt;
    return TextScanner(std::move(*bytes));
}

void TextScanner::rewind()
{
    pos_ = 0;
    eof_ = false;
}

int TextScanner::peek()
{
    if (pos_ < text_.size()) return static_cast<unsigned char>(text_[pos_]);
    eof_ = true;
    return -1;
}

void TextScanner::skip_space()
{
    while (is_scan_space(peek())) ++pos_;
}

bool TextScanner::read_word(std::string& word, std::size_t max, bool* truncated)
{
    skip_space();
    if (peek() < 0) return false;
    const std::size_t start = pos_;
    while (true) {
        const int c = peek();
        if (c < 0 || is_scan_space(c)) break;
        ++pos_;
    }
    const std::size_t length = pos_ - start;
    word.assign(text_, start, length < max ? length : max);
    if (truncated) *truncated = length > max;
    return true;
}

bool TextScanner::read_int(int& value)
{
    skip_space();
    std::size_t p = pos_;
    bool negative = false;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) negative = text_[p++] == '-';
    const std::size_t digits = p;
    // The magnitude grows in unsigned arithmetic and stops growing once it is past what an int
    // can hold, so that no number of digits can overflow it; the digits are consumed all the
    // same, as formatted input consumes them.
    constexpr unsigned long long cap = static_cast<unsigned long long>(INT_MAX) + 1;
    unsigned long long magnitude = 0;
    while (p < text_.size() && text_[p] >= '0' && text_[p] <= '9') {
        if (magnitude <= cap) magnitude = magnitude * 10 + static_cast<unsigned>(text_[p] - '0');
        ++p;
    }
    if (p == digits) return false;
    pos_ = p;
    peek();  // a number that ends the file sets the end-of-file indicator, as in C
    if (negative) {
        value = magnitude >= cap ? INT_MIN : -static_cast<int>(magnitude);
    } else {
        value = magnitude >= cap ? INT_MAX : static_cast<int>(magnitude);
    }
    return true;
}

bool TextScanner::read_float(float& value)
{
    skip_space();
    if (pos_ >= text_.size()) return false;
    const char* first = text_.data() + pos_;
    const char* last = text_.data() + text_.size();
    // from_chars takes no leading '+', which formatted input accepts.
    const bool plus = *first == '+';
    const char* start = plus ? first + 1 : first;
    if (plus && start < last && *start == '-') return false;
    float parsed = 0;
    const auto [end, error] = std::from_chars(start, last, parsed, std::chars_format::general);
    if (end == start) return false;
    // Out of range: formatted input gives the infinity or zero that strtof gives.
    if (error == std::errc::result_out_of_range) {
        parsed = std::strtof(std::string(start, end).c_str(), nullptr);
    }
    pos_ = static_cast<std::size_t>(end - text_.data());
    peek();
    value = parsed;
    return true;
}

bool TextScanner::read_line(std::string& line, std::size_t max)
{
    if (peek() < 0) return false;
    const std::size_t start = pos_;
    while (true) {
        const int c = peek();
        if (c < 0) break;
        ++pos_;
        if (c == '\n') break;
    }
    const std::size_t length = pos_ - start;
    line.assign(text_, start, length < max ? length : max);
    return true;
}

bool TextScanner::match(std::string_view literal)
{
    for (const char c : literal) {
        if (is_scan_space(static_cast<unsigned char>(c))) {
            skip_space();
            continue;
        }
        if (peek() != static_cast<unsigned char>(c)) return false;
        ++pos_;
    }
    return true;
}
