// Reading text the way C formatted input (fscanf, fgets) reads a stream opened in text mode.
//
// The object and circuit formats are defined by the white-space rules of formatted input, so
// every reader goes through this one scanner. The file is read into memory once; reads are
// bounded, and the end-of-file indicator behaves like a C stream's: it is set when a read
// needs a character beyond the last one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class TextScanner {
public:
    // Longest word kept by read_word, as in a 52-byte buffer.
    static constexpr std::size_t WORD_MAX = 51;
    // Longest line kept by read_line, as in a 100-byte buffer.
    static constexpr std::size_t LINE_LENGTH_MAX = 99;

    explicit TextScanner(std::string text);
    // Nothing when the file cannot be opened.
    static std::optional<TextScanner> open(const std::string& path);

    // The end-of-file indicator.
    bool at_end() const { return eof_; }
    // Offset of the next character to read: lets a checker tell the line a word stands on.
    std::size_t position() const { return pos_; }
    void rewind();

    // A white-space directive: skips any run of blanks, tabs, line ends and carriage returns.
    void skip_space();
    // "%s": skips white space, then reads one word. A word longer than `max` keeps its first
    // `max` characters; the rest of it is consumed and dropped (`truncated` tells), so that an
    // overlong word never turns into two words.
    bool read_word(std::string& word, std::size_t max = WORD_MAX, bool* truncated = nullptr);
    // "%d": a signed decimal integer; values beyond 32 bits saturate. Nothing is consumed but
    // the leading white space when no number stands there.
    bool read_int(int& value);
    // "%f": any decimal notation (fraction and exponent optional), into a float.
    bool read_float(float& value);
    // fgets: up to and including the next line end, at most `max` characters kept; the rest
    // of an overlong line is consumed and dropped. False at the end of the file.
    bool read_line(std::string& line, std::size_t max = LINE_LENGTH_MAX);
    // Literal text of a format: white space in `literal` matches any run of white space
    // (including none), other characters must match exactly. Stops at the first mismatch.
    bool match(std::string_view literal);

private:
    int peek();  // next character, or -1 (and the end-of-file indicator set)

    std::string text_;
    std::size_t pos_ = 0;
    bool eof_ = false;
};

inline bool is_scan_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
