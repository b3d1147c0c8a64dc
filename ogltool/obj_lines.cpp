// The line-by-line pass over OBJ and MTL texts.
#include "ogltool/obj_lines.h"

#include <algorithm>
#include <charconv>

namespace ogltool {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Calls `visit(line_number, line)` for every line, without its line end.
template <typename Visit>
void for_each_line(std::string_view text, Visit visit)
{
    std::uint32_t number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        visit(++number, text.substr(at, end - at));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        at = end + 1;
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
    return s.size() > keyword.size() && s.substr(0, keyword.size()) == keyword &&
           is_blank(s[keyword.size()]);
}

struct Counts {
    long long v = 0, vt = 0, vn = 0;
};

void check_index(std::string_view field, char element, long long so_far, std::uint32_t line,
                 std::string_view token, std::vector<BadIndex>& bad,
                 std::vector<BadIndex>& forward)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    BadIndex b{line,  std::string(token), BadIndex::BEYOND, element, value, so_far,
               static_cast<std::uint32_t>(bad.size() + forward.size())};
    if (error != std::errc() || end != field.data() + field.size()) {
        b.kind = BadIndex::NOT_A_NUMBER;
        bad.push_back(b);
    } else if (value == 0) {
        b.kind = BadIndex::ZERO;
        bad.push_back(b);
    } else if (value < 0 && -value > so_far) {
        bad.push_back(b);
    } else if (value > 0) {
        // A positive index may reach forward, as far as the whole file's count, which is
        // known only at the end.
        forward.push_back(b);
    }
}

}  // namespace

ObjLines scan_obj_lines(std::string_view text)
{
    ObjLines out;
    Counts counts;
    std::vector<BadIndex> forward;
    for_each_line(text, [&](std::uint32_t number, std::string_view raw) {
        const std::string_view line = trim_front(raw);
        if (line.empty() || line[0] == '#') return;
        if (starts_statement(line, "v")) {
            out.vertex_lines.push_back(number);
            ++counts.v;
        } else if (starts_statement(line, "vt")) {
            ++counts.vt;
        } else if (starts_statement(line, "vn")) {
            ++counts.vn;
        } else if (starts_statement(line, "f")) {
            int corners = 0;
            for_each_word(line.substr(2), [&](std::string_view token) {
                ++corners;
                // v, v/t, v//n, v/t/n
                const std::size_t s1 = token.find('/');
                check_index(token.substr(0, s1), 'v', counts.v, number, token, out.bad_indices,
                            forward);
                if (s1 == std::string_view::npos) return;
                const std::size_t s2 = token.find('/', s1 + 1);
                const std::string_view t = token.substr(s1 + 1, s2 == std::string_view::npos
                                                                     ? std::string_view::npos
                                                                     : s2 - s1 - 1);
                if (!t.empty() || s2 == std::string_view::npos)
                    check_index(t, 't', counts.vt, number, token, out.bad_indices, forward);
                if (s2 != std::string_view::npos)
                    check_index(token.substr(s2 + 1), 'n', counts.vn, number, token,
                                out.bad_indices, forward);
            });
            if (corners >= 3)
                out.face_lines.push_back(number);
            else
                ++out.small_faces;
        } else if (starts_statement(line, "l")) {
            ++out.lines;
        } else if (starts_statement(line, "p")) {
            ++out.points;
        } else if (starts_statement(line, "mtllib")) {
            for_each_word(line.substr(7), [&](std::string_view name) {
                out.material_files.push_back({number, std::string(name)});
            });
        } else if (line.substr(0, 6) == "usemtl") {
            std::string name;
            for_each_word(line.substr(6), [&](std::string_view word) {
                if (name.empty()) name = word;
            });
            out.material_uses.push_back({number, name});
        }
    });
    for (BadIndex& b : forward) {
        const long long total = b.element == 'v' ? counts.v : b.element == 't' ? counts.vt : counts.vn;
        if (b.index > total) {
            b.available = total;
            out.bad_indices.push_back(b);
        }
    }
    std::sort(out.bad_indices.begin(), out.bad_indices.end(),
              [](const BadIndex& a, const BadIndex& b) { return a.sequence < b.sequence; });
    return out;
}

std::vector<MtlTextureLine> scan_mtl_texture_lines(std::string_view text)
{
    std::vector<MtlTextureLine> out;
    for_each_line(text, [&](std::uint32_t number, std::string_view raw) {
        const std::string_view line = trim_front(raw);
        if (starts_statement(line, "newmtl")) {
            std::string name;
            for_each_word(line.substr(7), [&](std::string_view word) {
                if (name.empty()) name = word;
            });
            out.push_back({name, 0});
        } else if (starts_statement(line, "map_Kd") && !out.empty()) {
            out.back().line = number;
        }
    });
    return out;
}

}  // namespace ogltool
