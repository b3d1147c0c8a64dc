// The programs' icons, drawn in software from the sample world's own files: flat-lit polygons
// with their colours and textures, seen from a chosen angle, fitted to a square picture with
// a transparent background.
#pragma once

#include "common/circuit_file.h"
#include "tools/geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace icons {

using world::Vec3;

struct IconPolygon {
    std::vector<Vec3> points;  // OpenGL coordinates: y up
    std::array<float, 4> colour{1, 1, 1, 1};
    // 256 x 256 RGBA, rows as the texture is defined (first row at t = 0); none when untextured.
    std::shared_ptr<const std::vector<std::uint8_t>> texture;
};

// The polygons of an object file as the object loader draws them: point p q r at (p, r, q), a
// colour kept until the next one, texture names resolved against `world_dir`. Empty when the
// file cannot be read.
std::vector<IconPolygon> read_object_polygons(const std::string& path,
                                              const std::string& world_dir);

// Every polygon moved by `place` (applied to each point).
template <typename F>
std::vector<IconPolygon> placed(std::vector<IconPolygon> polygons, F place)
{
    for (IconPolygon& polygon : polygons)
        for (Vec3& p : polygon.points) p = place(p);
    return polygons;
}

// A closed cylinder of `sides` faces about the z axis, centred on `centre`.
std::vector<IconPolygon> cylinder(Vec3 centre, double radius, double width, int sides,
                                  std::array<float, 4> colour);

// The circuit's road from its sections, a grey band with a white border as the circuit
// editor draws it, each section `widen` times as wide about its middle.
std::vector<IconPolygon> road_polygons(const Circuit& circuit, double widen = 1.0);

struct IconView {
    double yaw = 0;    // degrees about the vertical axis, applied first
    double pitch = 0;  // degrees about the horizontal screen axis; 90 looks straight down
};

// The polygons seen along -z after the view's turns, scaled so that the largest extent fills
// `size` less a margin; RGBA rows top first, antialiased, transparent where nothing is drawn.
std::vector<std::uint8_t> render_icon(const std::vector<IconPolygon>& polygons,
                                      const IconView& view, int size);

}  // namespace icons
