// The line-by-line reading of OBJ texts, and of MTL texts for their lines.
#include "ogltool/obj_lines.h"

#include "ogltool/obj_unreadable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace ogltool {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Calls `visit(line_number, line)` for every line, without its line end. memchr finds the
// line feeds; carriage returns are looked for inside each line only when the text has one.
template <typename Visit>
void for_each_line(std::string_view text, Visit visit)
{
    std::uint32_t number = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool has_cr = std::memchr(at, '\r', text.size()) != nullptr;
    while (at < end) {
        const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
        const char* line_end = found ? static_cast<const char*>(found) : end;
        const char* cr = nullptr;
        // A lone carriage return ends a line too; "\r\n" is one line end.
        while (has_cr &&
               (cr = static_cast<const char*>(
                    std::memchr(at, '\r', static_cast<std::size_t>(line_end - at)))) &&
               cr + 1 < line_end) {
            visit(++number, std::string_view(at, static_cast<std::size_t>(cr - at)));
            at = cr + 1;
        }
        const char* content_end = cr ? cr : line_end;
        visit(++number, std::string_view(at, static_cast<std::size_t>(content_end - at)));
        at = line_end + 1;
    }
}

std::string_view trim_front(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && is_blank(s[i])) ++i;
    return s.substr(i);
}

// The words of `s`, split at blanks.
template <typename Visit>
void for_each_word(std::string_view s, Visit visit)
{
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_blank(s[i])) ++i;
        std::size_t end = i;
        while (end < s.size() && !is_blank(s[end])) ++end;
        if (end > i) visit(s.substr(i, end - i));
        i = end;
    }
}

bool starts_statement(std::string_view s, std::string_view keyword)
{
    if (s.size() <= keyword.size() || !is_blank(s[keyword.size()])) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        if (s[i] != keyword[i]) return false;
    return true;
}

// Far beyond any count, and small enough that v * 10 + 9 never overflows.
constexpr long long INDEX_SATURATION = 100'000'000'000'000'000LL;

// An OBJ index: an optional minus sign and decimal digits, nothing else. Saturates, so that
// a huge index stays huge.
bool parse_index(std::string_view field, long long& value)
{
    std::size_t i = 0;
    const bool negative = !field.empty() && field[0] == '-';
    if (negative) i = 1;
    if (i == field.size()) return false;
    long long v = 0;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c < '0' || c > '9') return false;
        if (v < INDEX_SATURATION) v = v * 10 + (c - '0');
    }
    value = negative ? -v : v;
    return true;
}

enum class Number { OK, NOT_A_NUMBER, NOT_FINITE };

// A decimal number as exporters write it, the whole field; infinities, NaNs and numbers
// beyond a double are no coordinates.
Number parse_number(std::string_view field, double& value)
{
    if (!field.empty() && field[0] == '+') field.remove_prefix(1);
    if (field.empty() || field[0] == '+') return Number::NOT_A_NUMBER;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value,
                                              std::chars_format::general);
    if (end != field.data() + field.size()) return Number::NOT_A_NUMBER;
    if (error == std::errc::result_out_of_range) {
        // Beyond a double is infinite; a number too small for one is 0.
        bool tiny = false;
        const std::size_t e = field.find_first_of("eE");
        if (e != std::string_view::npos) tiny = field.substr(e + 1).starts_with('-');
        if (!tiny) return Number::NOT_FINITE;
        value = 0;
        return Number::OK;
    }
    if (error != std::errc()) return Number::NOT_A_NUMBER;
    return std::isfinite(value) ? Number::OK : Number::NOT_FINITE;
}

struct Counts {
    long long v = 0, vt = 0, vn = 0;
    long long& of(char element) { return element == 'v' ? v : element == 't' ? vt : vn; }
    long long of(char element) const { return element == 'v' ? v : element == 't' ? vt : vn; }
};

// One pass over the text. A positive index may reach forward, as far as the whole file's
// count, which is known only at the end: without `totals` the pass only notes the largest
// positive index of each element, and a second pass with the totals finds the lines.
struct Pass {
    ObjLines& out;
    const Counts* totals;
    Counts counts;
    Counts largest;

    // The element an index reaches (from 0), when it is good.
    std::uint32_t check(std::string_view field, char element, std::uint32_t line,
                        std::string_view token)
    {
        long long value = 0;
        const bool number = parse_index(field, value);
        const long long so_far = counts.of(element);
        if (number && value < 0 && -value <= so_far)
            return static_cast<std::uint32_t>(so_far + value);
        if (number && value > 0) {
            // Beyond 32 bits it reaches beyond the file, and the second pass says so.
            const auto reached = static_cast<std::uint32_t>(value - 1);
            if (!totals) {
                largest.of(element) = std::max(largest.of(element), value);
                return reached;
            }
            if (value <= totals->of(element)) return reached;
        }
        BadIndex b{line,
                   std::string(token),
                   BadIndex::BEYOND,
                   element,
                   value,
                   so_far,
                   static_cast<std::uint32_t>(out.bad_indices.size())};
        if (!number) b.kind = BadIndex::NOT_A_NUMBER;
        if (number && value == 0) b.kind = BadIndex::ZERO;
        if (number && value > 0) b.available = totals->of(element);
        out.bad_indices.push_back(b);
        return 0;
    }

    void face(std::uint32_t number, std::string_view line)
    {
        std::uint32_t corners = 0;
        const std::size_t first_vertex = out.face_vertices.size();
        for_each_word(line, [&](std::string_view token) {
            ++corners;
            // v, v/t, v//n, v/t/n
            const std::size_t s1 = token.find('/');
            out.face_vertices.push_back(check(token.substr(0, s1), 'v', number, token));
            if (s1 == std::string_view::npos) return;
            const std::size_t s2 = token.find('/', s1 + 1);
            const std::string_view t = token.substr(
                s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
            if (!t.empty() || s2 == std::string_view::npos) check(t, 't', number, token);
            if (s2 != std::string_view::npos) check(token.substr(s2 + 1), 'n', number, token);
        });
        if (corners >= 3) {
            out.face_lines.push_back(number);
            out.face_material.push_back(material);
            out.face_corners.push_back(static_cast<std::uint32_t>(corners));
        } else {
            ++out.small_faces;
            out.face_vertices.resize(first_vertex);
        }
    }

    std::int32_t material = NO_MATERIAL_USE;

    void vertex(std::uint32_t number, std::string_view rest)
    {
        double values[6] = {0, 0, 0, 0, 0, 0};
        std::size_t count = 0;
        bool bad = false;
        bool comment = false;
        for_each_word(rest, [&](std::string_view field) {
            comment = comment || field[0] == '#';  // the rest of the line is a comment
            if (bad || comment || count >= 7) return;
            double value = 0;
            const Number n = parse_number(field, value);
            if (n != Number::OK) {
                out.bad_vertices.push_back(
                    {number, std::string(field.substr(0, 40)),
                     n == Number::NOT_FINITE ? BadVertex::NOT_FINITE : BadVertex::NOT_A_NUMBER});
                bad = true;
                return;
            }
            if (count < 6) values[count] = value;
            ++count;
        });
        if (!bad && count < 3) out.bad_vertices.push_back({number, "", BadVertex::MISSING});
        out.vertices.insert(out.vertices.end(), values, values + 3);
        // x y z r g b (and a seventh, a weight some write): the colour of the vertex.
        const bool coloured = !bad && count >= 6;
        auto unit = [](double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); };
        out.vertex_colours.push_back(
            coloured ? std::array<float, 3>{unit(values[3]), unit(values[4]), unit(values[5])}
                     : std::array<float, 3>{0, 0, 0});
        out.vertex_coloured.push_back(coloured);
    }

    // The names of an "mtllib": split at spaces, a backslash escaping the next byte, the
    // text read as a C string; empty names are skipped but for the last.
    void material_library(std::uint32_t number, std::string_view rest)
    {
        rest = rest.substr(0, rest.find('\0'));
        std::string name;
        bool escaping = false;
        for (const char c : rest) {
            if (escaping) {
                escaping = false;
            } else if (c == '\\') {
                escaping = true;
                continue;
            } else if (c == ' ') {
                if (!name.empty()) out.material_files.push_back({number, name});
                name.clear();
                continue;
            }
            name += c;
        }
        out.material_files.push_back({number, name});
    }

    void run(std::string_view text)
    {
        for_each_line(text, [&](std::uint32_t number, std::string_view raw) {
            const std::string_view line = trim_front(raw);
            if (line.empty() || line[0] == '#') return;
            if (starts_statement(line, "v")) {
                out.vertex_lines.push_back(number);
                ++counts.v;
                vertex(number, line.substr(2));
            } else if (starts_statement(line, "vt")) {
                ++counts.vt;
            } else if (starts_statement(line, "vn")) {
                ++counts.vn;
            } else if (starts_statement(line, "f")) {
                face(number, line.substr(2));
            } else if (starts_statement(line, "l")) {
                ++out.lines;
                out.unreadable = out.unreadable || !corners_readable(std::string(line));
            } else if (starts_statement(line, "p")) {
                ++out.points;
                out.unreadable = out.unreadable || !corners_readable(std::string(line));
            } else if (starts_statement(line, "vw")) {
                out.unreadable = out.unreadable || !joints_readable(std::string(line));
            } else if (starts_statement(line, "mtllib")) {
                material_library(number, line.substr(7));
            } else if (line.substr(0, 6) == "usemtl") {
                material = static_cast<std::int32_t>(out.material_uses.size());
                out.material_uses.push_back({number, material_name(line.substr(6))});
            }
        });
        out.texture_coordinates = static_cast<std::uint32_t>(counts.vt);
    }
};

}  // namespace

std::string material_name(std::string_view rest)
{
    std::size_t begin = 0, end = rest.size();
    while (begin < end && is_blank(rest[begin])) ++begin;
    while (end > begin && (is_blank(rest[end - 1]) || rest[end - 1] == '\r')) --end;
    return std::string(rest.substr(begin, end - begin));
}

ObjLines scan_obj_lines(std::string_view text)
{
    ObjLines out;
    Pass first{out, nullptr, {}, {}};
    first.run(text);
    const Counts totals = first.counts;
    if (first.largest.v <= totals.v && first.largest.vt <= totals.vt &&
        first.largest.vn <= totals.vn)
        return out;
    // Some positive index reaches beyond the file: again, knowing the totals, for its line.
    out = ObjLines{};
    Pass second{out, &totals, {}, {}};
    second.run(text);
    return out;
}

std::vector<MtlTextureLine> scan_mtl_texture_lines(std::string_view text)
{
    std::vector<MtlTextureLine> out;
    for_each_line(text, [&](std::uint32_t number, std::string_view raw) {
        const std::string_view line = trim_front(raw);
        if (starts_statement(line, "newmtl")) {
            out.push_back({material_name(line.substr(7)), 0});
        } else if (starts_statement(line, "map_Kd") && !out.empty()) {
            out.back().line = number;
        }
    });
    return out;
}

}  // namespace ogltool
