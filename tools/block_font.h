// A 5 x 7 block font for the lettering painted into textures: sponsor names, numbers.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace world {

constexpr int GLYPH_WIDTH = 5;
constexpr int GLYPH_HEIGHT = 7;
constexpr int GLYPH_ADVANCE = 6;  // one blank column between characters

// Seven rows of five columns, top row first; '#' is ink.
using Glyph = std::array<std::string_view, GLYPH_HEIGHT>;

// The glyph of an uppercase letter, a digit, a blank or one of "-.!&"; nothing otherwise.
std::optional<Glyph> glyph_for(char c);

// Width in font pixels of `text` set in one line.
inline int text_width(std::string_view text)
{
    return text.empty() ? 0 : static_cast<int>(text.size()) * GLYPH_ADVANCE - 1;
}

}  // namespace world
