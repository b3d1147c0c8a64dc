// Off-screen drawing for `ogltool render`: a legacy GL context from Mesa's OSMesa (no X
// display), the lighting of korvex's selection screen, and the picture read back.
#pragma once

#include "ogltool/render_view.h"

#include <string>
#include <vector>

namespace ogltool {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // top row first, straight (not premultiplied) alpha
};

// Each draws into a fresh context of the options' size on a transparent background; false
// (with a message printed) when no context can be made.
bool render_object(const RenderOptions& options, const Bounds& bounds, Picture& picture);
bool render_circuit(const RenderOptions& options, const Circuit& circuit,
                    const std::vector<std::optional<Bounds>>& object_bounds_of, Picture& picture);

// The picture as PNG bytes (stb_image_write); empty when encoding fails.
std::string encode_png(const Picture& picture);

}  // namespace ogltool
