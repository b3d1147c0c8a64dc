// The track model's operations: laying, removing and closing sections, and emptying the lists.
#include "tracelay/track_model.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace tracelay {

TrackModel track;

namespace {

constexpr double PI = 3.141592653589793;

// Degrees to radians, rounded to single precision as the stored sections were computed.
float single_radians(int degrees) { return static_cast<float>(degrees * PI / 180); }

}  // namespace

int trunc_to_int(double value)
{
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (std::isnan(value)) return 0;
    if (value <= lowest) return std::numeric_limits<int>::min();
    if (value >= highest) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

void append_section(const CircuitPoint& left, const CircuitPoint& right, int direction)
{
    track.track_sections.push_back(CircuitSection{left, right, direction});
}

CircuitSection add_section_at(const CircuitPoint& centre, int width, int heading, int bank)
{
    // 64-bit sum: a heading near the 32-bit limit must not overflow before the conversion.
    const double a =
        static_cast<float>(static_cast<double>(static_cast<std::int64_t>(heading) + 90) * PI / 180);
    const double b = single_radians(bank);

    const double ox = std::cos(a) * width * std::cos(b) / 4;
    const double oy = std::sin(b) * width / 4;
    const double oz = std::sin(a) * width * std::cos(b) / 4;

    CircuitSection section;
    section.left = {trunc_to_int(centre.x + ox), trunc_to_int(centre.y + oy),
                    trunc_to_int(centre.z + oz)};
    section.right = {trunc_to_int(centre.x - ox), trunc_to_int(centre.y - oy),
                     trunc_to_int(centre.z - oz)};
    section.direction = heading;
    track.track_sections.push_back(section);
    return section;
}

void remove_last_section(CircuitPoint& cursor, int& heading)
{
    if (track.track_sections.empty()) return;
    track.track_sections.pop_back();
    if (track.track_sections.empty()) return;

    const CircuitSection& tail = track.track_sections.back();
    // Sums in 64 bits: points read from a file may lie anywhere in the 32-bit range.
    auto midpoint = [](int l, int r) {
        return static_cast<int>((static_cast<std::int64_t>(l) + r) / 2);
    };
    cursor = {midpoint(tail.left.x, tail.right.x), midpoint(tail.left.y, tail.right.y),
              midpoint(tail.left.z, tail.right.z)};
    heading = tail.direction;
}

void close_track()
{
    if (track.track_sections.empty()) return;
    const CircuitSection first = track.track_sections.front();
    track.track_sections.push_back(CircuitSection{first.left, first.right, 0});
}

void clear_sections() { track.track_sections.clear(); }

void clear_objects()
{
    track.selected_object = nullptr;
    track.object_mode = 0;
    track.placed_objects.clear();
}

}  // namespace tracelay
