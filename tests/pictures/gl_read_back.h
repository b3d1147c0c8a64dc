// What a frame put in the back buffer, as a picture with its top row first.
#pragma once

#include "tests/pictures/support_pictures.h"

#include <GL/gl.h>

#include <cstring>

inline RgbPicture read_back(int width, int height)
{
    glFinish();
    RgbPicture p;
    p.width = width;
    p.height = height;
    std::vector<unsigned char> bottom_first(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottom_first.data());
    p.rgb.resize(bottom_first.size());
    const size_t row = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        std::memcpy(&p.rgb[static_cast<size_t>(height - 1 - y) * row],
                    &bottom_first[static_cast<size_t>(y) * row], row);
    return p;
}
