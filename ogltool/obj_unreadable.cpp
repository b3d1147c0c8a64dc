// The statements that make an OBJ file unreadable, by the rules of the loader the import was
// first built on, kept so that the same files are refused: a line read as a C string (up to
// a NUL byte), its indices with atoi, its numbers with the loader's own decimal grammar.
#include "ogltool/obj_unreadable.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace ogltool {

namespace {

bool ends_statement(char c) { return c == '\r' || c == '\n' || c == '\0'; }

// One corner of an "l" or "p" statement: v, v/t, v//n or v/t/n, none of them 0 as atoi
// reads it. `at` moves past it.
bool corner_readable(const char*& at)
{
    constexpr const char* STOPS = "/ \t\r";
    if (std::atoi(at) == 0) return false;
    at += std::strcspn(at, STOPS);
    if (*at != '/') return true;
    ++at;
    if (*at == '/') ++at;  // v//n
    else {
        if (std::atoi(at) == 0) return false;
        at += std::strcspn(at, STOPS);
        if (*at != '/') return true;
        ++at;
    }
    if (std::atoi(at) == 0) return false;
    at += std::strcspn(at, STOPS);
    return true;
}

// The loader's decimal number over [s, end): a sign, digits, a fraction, an exponent; what
// follows a number that has begun is left unread. Nothing when no number begins there.
std::optional<double> loader_number(const char* s, const char* end)
{
    if (s >= end) return std::nullopt;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    double mantissa = 0;
    int exponent = 0;
    char sign = '+', exponent_sign = '+';
    const char* at = s;
    bool leading_dot = false;
    if (*at == '+' || *at == '-') {
        sign = *at++;
        leading_dot = at != end && *at == '.';
    } else if (*at == '.') {
        leading_dot = true;
    } else if (!digit(*at)) {
        return std::nullopt;
    }
    bool more = at != end;
    if (!leading_dot) {
        int read = 0;
        for (; more && digit(*at); ++at, ++read, more = at != end)
            mantissa = mantissa * 10 + (*at - '0');
        if (read == 0) return std::nullopt;
    }
    if (more && (*at == '.' || *at == 'e' || *at == 'E')) {
        if (*at == '.') {
            static const double tenths[] = {1.0,    0.1,     0.01,     0.001,
                                            0.0001, 0.00001, 0.000001, 0.0000001};
            int read = 1;
            for (++at, more = at != end; more && digit(*at); ++at, ++read, more = at != end)
                mantissa += (*at - '0') * (read < 8 ? tenths[read] : std::pow(10.0, -read));
        }
        if (more && (*at == 'e' || *at == 'E')) {
            ++at;
            more = at != end;
            if (more && (*at == '+' || *at == '-')) exponent_sign = *at++;
            else if (!digit(*at)) return std::nullopt;
            // The last digit may pass the integers' end: it wraps, as it does in the loader.
            unsigned wrapped = 0;
            int read = 0;
            for (more = at != end; more && digit(*at); ++at, ++read, more = at != end) {
                if (wrapped > std::numeric_limits<int>::max() / 10) return std::nullopt;
                wrapped = wrapped * 10 + static_cast<unsigned>(*at - '0');
            }
            if (read == 0) return std::nullopt;
            if (exponent_sign == '-') wrapped = 0u - wrapped;
            exponent = static_cast<int>(wrapped);
        }
    }
    return (sign == '+' ? 1 : -1) *
           (exponent ? std::ldexp(mantissa * std::pow(5.0, exponent), exponent) : mantissa);
}

}  // namespace

bool corners_readable(const std::string& statement)
{
    const char* at = statement.c_str() + 2;
    while (!ends_statement(*at)) {
        if (!corner_readable(at)) return false;
        at += std::strspn(at, " \t\r");
    }
    return true;
}

bool joints_readable(const std::string& statement)
{
    const char* at = statement.c_str() + 3;
    at += std::strspn(at, " \t");
    at += std::strcspn(at, " \t\r");  // the vertex
    const auto next_real = [&](double absent) {
        at += std::strspn(at, " \t");
        const char* end = at + std::strcspn(at, " \t\r");
        const float value = static_cast<float>(loader_number(at, end).value_or(absent));
        at = end;
        return value;
    };
    while (!ends_statement(*at)) {
        if (next_real(-1) < 0) return false;
        next_real(0);  // its weight
        at += std::strspn(at, " \t\r");
    }
    return true;
}

}  // namespace ogltool
