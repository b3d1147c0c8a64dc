// Findings of `ogltool check`: line counting, quoting of file bytes, text and JSON forms.
#include "ogltool/check_finding.h"

#include <algorithm>
#include <cstdio>

namespace ogltool {

namespace {

const char* kind_word(FindingKind kind)
{
    return kind == FindingKind::ERROR ? "erreur" : "attention";
}

}  // namespace

// Walks the text one sequence at a time, with n as the sequence length taken from its lead byte.
// The bytes C3 A9 pass, a lone E9 fails, and an empty text is valid.
bool is_utf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The second byte's range rules out overlong forms, surrogates and code points past
        // U+10FFFF; the others are continuation bytes.
        std::size_t n = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) n = 2;
        else if (c == 0xE0) n = 3, low = 0xA0;
        else if (c == 0xED) n = 3, high = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF) n = 3;
        else if (c == 0xF0) n = 4, low = 0x90;
        else if (c == 0xF4) n = 4, high = 0x8F;
        else if (c >= 0xF1 && c <= 0xF3) n = 4;
        // n stays 0 for a stray continuation byte and for C0, C1 and F5 upwards. The length test
        // must come before the reads below, as a sequence may be cut off by the end of the text.
        if (n == 0 || i + n > s.size()) return false;
        const auto second = static_cast<unsigned char>(s[i + 1]);
        if (second < low || second > high) return false;
        // Continuation bytes have 10 as their top two bits, so A9 shifted right by 6 gives 2.
        for (std::size_t k = 2; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// Control bytes become visible escapes, so a newline in a name is written \x0A and can't split a
// one-line message. Bytes from 0x80 up pass unchanged, whatever their encoding.
std::string escaped_name(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", u);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// Escapes what JSON forbids inside a string: the quote, the backslash and codes below 0x20. Other
// bytes are copied, so the caller must pass valid UTF-8.
void append_json_string(std::string& out, std::string_view utf8)
{
    out += '"';
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

// Can't fail: each input byte becomes one to three bytes of UTF-8. E9 keeps its code and gives C3
// A9, while 80 is looked up as 20AC and gives E2 82 AC.
std::string cp1252_to_utf8(std::string_view text)
{
    // 0x80 to 0x9F; 0 marks the five bytes the code page leaves undefined.
    static constexpr char16_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        char32_t code = u;
        // Only 0x80 to 0x9F need the table; from 0xA0 up the byte equals its code point. Undefined
        // bytes become U+FFFD, the replacement character.
        if (u >= 0x80 && u < 0xA0) code = high[u - 0x80] ? high[u - 0x80] : 0xFFFD;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// The message is written with its bytes as they are, whereas the JSON form converts it to UTF-8.
std::string format_finding_text(const Finding& finding)
{
    return escaped_name(finding.file) + ":" + std::to_string(finding.line) + ": " +
           kind_word(finding.kind) + ": " + finding.message + "\n";
}

std::string format_finding_json(const Finding& finding)
{
    std::string out = "{\"file\": ";
    // A name may come in either encoding, so it is converted only when it is not already UTF-8;
    // converting valid UTF-8 would garble its accents.
    append_json_string(out, is_utf8(finding.file) ? finding.file : cp1252_to_utf8(finding.file));
    out += ", \"line\": " + std::to_string(finding.line) + ", \"kind\": \"";
    out += kind_word(finding.kind);
    out += "\", \"message\": ";
    append_json_string(out, cp1252_to_utf8(finding.message));
    out += "}\n";
    return out;
}

}  // namespace ogltool
