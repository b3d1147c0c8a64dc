// Scenery beside and across the road, and the listing of the placed objects by file.
#include "tools/scenery_placer.h"

#include "tools/track_frame.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace world {

namespace {

// korvex compiles the placed objects into its scene list in file order, and the list defines a
// texture image only where it changes: so the file lists the objects of each file together,
// and the files that share an image (the Velmo boards and the pits' sign) next to each other.
// Files in colour only come first. A file missing here is listed last.
const std::string LISTING_ORDER[] = {FIR,    TYRES,       LINE,         TREE,        GRANDSTAND,
                                     GANTRY, BOARD_FASTA, BOARD_ZEPHYR, BOARD_VELMO, PITS};

// Between the origin of an object placed where clear and any other: the half length of the
// longest object, the pits, and a tree's crown.
constexpr double OBJECT_SPACING = 240;

}  // namespace

Vec3 Placer::beside_point(double index, double side, double gap, double shift, double& facing) const
{
    const TrackFrame f = track_frame(sections_, index);
    const Vec3 out = f.across * side;
    // An object's +z, turned by d about y, points along (sin d, cos d): towards the road.
    facing = std::atan2(-out.x, -out.z) * 180.0 / PI;
    return f.centre + out * (f.half_width + gap) + f.along * shift;
}

void Placer::beside(const std::string& file, double index, double side, double gap, float scale,
                    double shift)
{
    double facing = 0;
    const Vec3 p = beside_point(index, side, gap, shift, facing);
    add(file, p, facing, scale);
}

bool Placer::beside_if_clear(const std::string& file, double index, double side, double gap,
                             float scale, double clearance)
{
    double facing = 0;
    const Vec3 p = beside_point(index, side, gap, 0, facing);
    if (distance_to_road(sections_, p.x, p.z) < clearance) return false;
    for (const CircuitObject& o : placed_)
        if (std::hypot(o.position.x - p.x, o.position.z - p.z) < OBJECT_SPACING) return false;
    add(file, p, facing, scale);
    return true;
}

void Placer::across(const std::string& file, double index, float scale)
{
    const TrackFrame f = track_frame(sections_, index);
    add(file, f.centre, -std::atan2(f.along.z, f.along.x) * 180.0 / PI, scale);
}

std::vector<CircuitObject> Placer::objects() const { return {placed_.rbegin(), placed_.rend()}; }

void Placer::add(const std::string& file, Vec3 p, double direction, float scale)
{
    CircuitObject o;
    o.number = static_cast<int>(placed_.size()) + 1;
    o.file_name = file;
    o.position = {static_cast<int>(std::lround(p.x)), OBJECT_BASE_Y,
                  static_cast<int>(std::lround(p.z))};
    o.scale = scale;
    o.direction = static_cast<int>(std::lround(direction));
    placed_.push_back(o);
}

std::vector<CircuitObject> listed_by_file(std::vector<CircuitObject> objects)
{
    auto rank = [](const CircuitObject& o) {
        return std::find(std::begin(LISTING_ORDER), std::end(LISTING_ORDER), o.file_name) -
               std::begin(LISTING_ORDER);
    };
    std::stable_sort(
        objects.begin(), objects.end(),
        [&](const CircuitObject& a, const CircuitObject& b) { return rank(a) < rank(b); });
    int number = static_cast<int>(objects.size());
    for (CircuitObject& o : objects) o.number = number--;
    return objects;
}

}  // namespace world
