// The icons' scenes: sample files placed as the programs draw them.
#include "tools/icon_scenes.h"

#include "tools/vehicle_frames.h"

#include <algorithm>

namespace icons {

namespace {

constexpr std::array<float, 4> TYRE{0.12f, 0.12f, 0.13f, 1};
constexpr int WHEEL_SIDES = 16;
// The road drawn wider than it is, so it stays a band and not a hairline at 48 pixels.
constexpr double ROAD_WIDEN = 3.0;
constexpr std::array<float, 4> GRASS{0.25f, 0.62f, 0.22f, 1};

std::vector<IconPolygon> formula1(const std::string& world_dir)
{
    std::vector<IconPolygon> car =
        read_object_polygons(world_dir + "/Objets/formula1.ogl", world_dir);
    if (car.empty()) return car;
    for (const world::WheelPlace& wheel : world::F1_WHEELS) {
        const auto tyre = cylinder(wheel.centre, wheel.radius, wheel.width, WHEEL_SIDES, TYRE);
        car.insert(car.end(), tyre.begin(), tyre.end());
    }
    const auto driver = placed(read_object_polygons(world_dir + "/Objets/piloteF1.ogl", world_dir),
                               world::f1_driver_car_point);
    car.insert(car.end(), driver.begin(), driver.end());
    return car;
}

// The road on a square of grass a little larger than the circuit, so the icon reads at 48
// pixels although the circuit is long and thin.
std::vector<IconPolygon> circuit_on_grass(const std::string& world_dir)
{
    const auto circuit = read_circuit_file(world_dir + "/Circuits/Velmo.cir");
    if (!circuit || circuit->sections.size() < 2) return {};
    std::vector<IconPolygon> road = road_polygons(*circuit, ROAD_WIDEN);
    double min_x = 1e300, max_x = -1e300, min_z = 1e300, max_z = -1e300;
    for (const IconPolygon& polygon : road)
        for (const Vec3& p : polygon.points) {
            min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
            min_z = std::min(min_z, p.z), max_z = std::max(max_z, p.z);
        }
    const double half = std::max(max_x - min_x, max_z - min_z) * 0.54;
    const double cx = (min_x + max_x) / 2, cz = (min_z + max_z) / 2;
    IconPolygon grass{{{cx - half, 0, cz - half},
                       {cx + half, 0, cz - half},
                       {cx + half, 0, cz + half},
                       {cx - half, 0, cz + half}},
                      GRASS,
                      nullptr};
    road.insert(road.begin(), grass);
    return road;
}

}  // namespace

std::vector<IconScene> icon_scenes(const std::string& world_dir)
{
    std::vector<IconScene> scenes;
    scenes.push_back({"korvex", formula1(world_dir), {-125, 35}});
    auto house = read_object_polygons(world_dir + "/examples/maison.ogl", world_dir);
    scenes.push_back({"facetor", std::move(house), {-30, 20}});
    scenes.push_back({"tracelay", circuit_on_grass(world_dir), {0, 90}});
    return scenes;
}

}  // namespace icons
