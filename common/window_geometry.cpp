// The -geometry option read from the command line, and where it puts the main window (no GLUT).
#include "common/window_geometry.h"

#include <cctype>
#include <cstring>

namespace {

// Turns a -geometry value into a window place in three separate steps: finding the option's value,
// parsing it, and merging it with the usual place. The parser moves one index, `at`, through the
// text; the helpers advance it past what they read, and a failure drops the whole value rather
// than keeping a part. The merge works on plain numbers, with the screen size passed in.
constexpr int LARGEST_COORDINATE = 32767;

// Digits at `at`, at least one, as a number within the X limit.
std::optional<int> read_number(std::string_view text, std::size_t& at)
{
    long value = 0;
    const std::size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at] - '0');
        // Testing after each digit stops long before an overflow: the value never exceeds 32767 *
        // 10 + 9 = 327679.
        if (value > LARGEST_COORDINATE) return std::nullopt;
        ++at;
    }
    if (at == start) return std::nullopt;
    return static_cast<int>(value);
}

// "+N" or "-N" at `at`; `negative` tells which.
std::optional<int> read_offset(std::string_view text, std::size_t& at, bool& negative)
{
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    negative = text[at] == '-';
    ++at;
    return read_number(text, at);
}

}  // namespace

std::optional<GeometryRequest> parse_geometry(std::string_view text)
{
    GeometryRequest request;
    std::size_t at = 0;
    if (at < text.size() && text[at] == '=') ++at;
    if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        const std::optional<int> width = read_number(text, at);
        if (!width) return std::nullopt;
        // A width without a height is accepted but sets nothing, so "800+10+20" gives a place
        // only.
        if (at < text.size() && (text[at] == 'x' || text[at] == 'X')) {
            ++at;
            const std::optional<int> height = read_number(text, at);
            if (!height) return std::nullopt;
            // A size of zero is no size: the window keeps the usual one.
            if (*width > 0 && *height > 0) {
                request.width = width;
                request.height = height;
            }
        }
    } else if (at < text.size() && (text[at] == 'x' || text[at] == 'X')) {
        ++at;  // a height alone is no size
        if (!read_number(text, at)) return std::nullopt;
    }
    if (at < text.size()) {
        bool x_negative = false, y_negative = false;
        const std::optional<int> x = read_offset(text, at, x_negative);
        if (!x) return std::nullopt;
        // A lone offset such as "+10" is accepted and ignored, since x and y are set only
        // together.
        if (at < text.size()) {
            const std::optional<int> y = read_offset(text, at, y_negative);
            if (!y) return std::nullopt;
            request.x = x;
            request.y = y;
            request.x_from_right = x_negative;
            request.y_from_bottom = y_negative;
        }
    }
    // Leftover text refuses everything: "800x600+10+20abc" gives nothing, although size and place
    // were read.
    if (at != text.size()) return std::nullopt;
    return request;
}

std::optional<std::string> find_geometry_option(int argc, const char* const* argv)
{
    std::optional<std::string> value;
    for (int i = 1; i + 1 < argc; ++i) {
        // The inner step jumps over the value, so it is not itself tested as an option.
        if (std::strcmp(argv[i], "-geometry") == 0) value = argv[++i];
    }
    return value;
}

WindowPlace main_window_place(const std::optional<GeometryRequest>& request,
                              const WindowPlace& usual, int screen_width, int screen_height)
{
    WindowPlace place = usual;
    if (!request) return place;
    if (request->width && request->height) {
        place.width = *request->width;
        place.height = *request->height;
    }
    if (request->x && request->y) {
        // Needs the width settled above: on a screen 1920 wide, width 800 and "-10" give 1920 -
        // 800 - 10 = 1110.
        place.x = request->x_from_right ? screen_width - place.width - *request->x : *request->x;
        place.y = request->y_from_bottom ? screen_height - place.height - *request->y : *request->y;
    }
    return place;
}
