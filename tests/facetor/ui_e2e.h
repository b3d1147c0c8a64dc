// Helpers shared by the editor's end-to-end tests: the fixture object, a texture image made
// on the spot, and colour probes on screenshots.
#pragma once

#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace facetor_e2e {

inline std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(TEST_FIXTURES) + "/facetor/ui/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A verbatim 256 x 256 RGB SGI image: the left half of every row green, the right half yellow.
inline std::string half_green_half_yellow_sgi()
{
    std::string image(512, '\0');
    image[0] = 0x01;  // magic 474
    image[1] = static_cast<char>(0xDA);
    image[2] = 0;                         // verbatim
    image[3] = 1;                         // one byte per channel
    image[5] = 3;                         // dimension
    image[6] = 1;                         // width 256
    image[8] = 1;                         // height 256
    image[11] = 3;                        // channels
    image[19] = static_cast<char>(0xFF);  // pixmax
    for (int channel = 0; channel < 3; ++channel)
        for (int row = 0; row < 256; ++row)
            for (int col = 0; col < 256; ++col) {
                const bool left = col < 128;
                const int value = channel == 1 ? 255 : channel == 0 ? (left ? 0 : 255) : 0;
                image += static_cast<char>(value);
            }
    return image;
}

constexpr char BANNER[] = "Korvex: Un editeur d'objets 3D de base mais alors de base en OpenGL...\n"
                          "     par l'equipe de developpement Korvex\n"
                          "     Pressez la touche [F1] pour obtenir l'aide.\n\n";

inline int channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// Whether the pixel is within `tolerance` of `expected` in each component.
inline ::testing::AssertionResult near_colour(std::uint32_t got, std::uint32_t expected,
                                              int tolerance = 12)
{
    for (int shift : {16, 8, 0}) {
        if (std::abs(channel(got, shift) - channel(expected, shift)) > tolerance) {
            std::ostringstream s;
            s << std::hex << "pixel 0x" << got << " is not near 0x" << expected;
            return ::testing::AssertionFailure() << s.str();
        }
    }
    return ::testing::AssertionSuccess();
}

constexpr std::uint32_t LAVENDER = 0xCCCCFF;
constexpr std::uint32_t PALETTE_GREY = 0x393939;

// A screenshot of the edit window once the palette sub-window has drawn its first frame (the
// two windows draw independently; before its first frame the palette is black) and `shows`
// holds for it.
inline Screenshot editor_screenshot(const std::string& wid, const std::string& png_path,
                                    const std::function<bool(const Screenshot&)>& shows = nullptr)
{
    return wait_screenshot(wid, png_path, [&](const Screenshot& s) {
        return near_colour(s.pixel(2, 470), PALETTE_GREY, 4) && (!shows || shows(s));
    });
}

}  // namespace facetor_e2e
