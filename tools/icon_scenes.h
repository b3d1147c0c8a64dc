// What each program's icon shows, built from the sample world below `world_dir`.
#pragma once

#include "tools/icon_render.h"

#include <string>
#include <vector>

namespace icons {

struct IconScene {
    std::string program;  // the icon's name: the program it stands for
    std::vector<IconPolygon> polygons;
    IconView view;
};

// korvex: the Formula 1 car with its wheels and driver; facetor: the example house;
// tracelay: the Velmo circuit's road seen from above. A scene whose files are missing has no
// polygons.
std::vector<IconScene> icon_scenes(const std::string& world_dir);

}  // namespace icons
