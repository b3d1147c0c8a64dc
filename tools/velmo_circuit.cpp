// The Velmo circuit: the keys that lay it, and its scenery.
#include "tools/velmo_circuit.h"

#include "tools/scenery_placer.h"

#include <tuple>

namespace world {

std::vector<KeyPresses> velmo_key_presses()
{
    std::vector<KeyPresses> k;
    // The editor starts at the origin heading +x; the main straight runs through the start
    // point 1200 further along +z.
    walk_along_z(k, 12);
    add(k, Press::WIDER, 2);  // a road 175 wide: sections span a quarter of the width each side

    add(k, Press::UP, 46);                             // main straight, the start on it
    corner(k, Press::LEFT, {13, 16, 16, 16, 16, 13});  // turn 1, fast
    add(k, Press::UP);
    corner(k, Press::LEFT, {10, 10, 10, 10, 10, 10, 10, 10, 10});  // onto the back straight
    add(k, Press::UP, 5);
    corner(k, Press::RIGHT, {22, 22});  // chicane: right, left, right
    add(k, Press::UP);
    corner(k, Press::LEFT, {22, 22, 22, 22});
    add(k, Press::UP);
    corner(k, Press::RIGHT, {22, 22});
    add(k, Press::UP, 5);
    corner(k, Press::RIGHT, {10, 10, 10, 10, 10, 10, 10, 10, 10});  // up towards the hairpin
    add(k, Press::UP, 2);
    corner(k, Press::LEFT, {19, 19, 19, 22, 22, 22, 19, 19, 19});  // the hairpin
    add(k, Press::UP, 2);
    corner(k, Press::RIGHT, {10, 10, 10, 10, 10, 10, 10, 10, 10});
    add(k, Press::UP, 8);  // past the fixed camera's post
    corner(k, Press::LEFT, {4, 10, 10, 10, 10, 10, 10, 10, 16});
    corner(k, Press::LEFT, {13, 10, 10, 10, 10, 10, 10, 10, 7});  // onto the main straight
    add(k, Press::CLOSE);
    return k;
}

std::vector<CircuitSection> lay_velmo_track() { return lay_track(velmo_key_presses()); }

}  // namespace world

// ---------------------------------------------------------------------------------------
// Scenery

namespace world {

namespace {

// Section indices along the lap, as the presses above lay them.
constexpr double START_SECTION = 32;  // x = 3300 on the main straight
constexpr double GRID_LINE = 33;      // the line and the gantry, just ahead of the start

void place_scenery(Placer& p)
{
    // The start: line and gantry over the grid, stands facing it, the pits across the road.
    p.across(LINE, GRID_LINE, 0.5f);
    p.across(GANTRY, GRID_LINE, 1.0f);
    // One stand right behind the grid, where the chase view looks at the start.
    p.beside(GRANDSTAND, START_SECTION, OUTSIDE, 55, 1.0f);
    p.beside(GRANDSTAND, START_SECTION - 6, OUTSIDE, 55, 1.0f);
    p.beside(PITS, 22, INSIDE, 50, 1.0f);

    // Boards where drivers look: along the straights, and ahead of the braking points.
    p.beside(BOARD_FASTA, 8, OUTSIDE, 18, 1.0f);
    p.beside(BOARD_ZEPHYR, 14, OUTSIDE, 18, 1.0f);
    p.beside(BOARD_VELMO, 40, INSIDE, 18, 1.0f);
    p.beside(BOARD_FASTA, 44, INSIDE, 18, 1.0f);
    p.beside(BOARD_ZEPHYR, 52, OUTSIDE, 30, 1.0f);
    p.beside(BOARD_VELMO, 63, OUTSIDE, 18, 1.0f);
    p.beside(BOARD_FASTA, 79, OUTSIDE, 18, 1.0f);
    p.beside(BOARD_ZEPHYR, 92, OUTSIDE, 22, 1.0f);
    p.beside(BOARD_VELMO, 116, OUTSIDE, 18, 1.0f);
    p.beside(BOARD_FASTA, 136, OUTSIDE, 25, 1.0f);

    // Tyre walls on the outside of the slow corners.
    for (const double s : {47.0, 49.5, 52.0}) p.beside(TYRES, s, OUTSIDE, 25, 1.0f);
    for (const double s : {95.0, 97.0, 99.0}) p.beside(TYRES, s, OUTSIDE, 25, 1.0f);
    for (const double s : {123.0, 126.0, 129.0, 132.0}) p.beside(TYRES, s, OUTSIDE, 25, 1.0f);

    // Trees: broad-leaved ones where the camera passes close, firs further out.
    p.beside(TREE, 26, INSIDE, 150, 2.5f);
    p.beside(TREE, 37, INSIDE, 90, 2.2f);
    p.beside(TREE, 58, INSIDE, 110, 2.6f);
    p.beside(TREE, 70, INSIDE, 80, 2.3f);
    p.beside(TREE, 108, OUTSIDE, 70, 2.4f);
    p.beside(TREE, 118, INSIDE, 70, 2.5f);
    for (const auto& [s, side, gap, scale] :
         std::initializer_list<std::tuple<double, double, double, float>>{
             {4, OUTSIDE, 90, 2.0f},    {12, OUTSIDE, 130, 2.4f},  {20, OUTSIDE, 80, 1.8f},
             {47, OUTSIDE, 120, 2.2f},  {50, OUTSIDE, 160, 2.6f},  {55, INSIDE, 200, 2.0f},
             {60, INSIDE, 300, 2.4f},   {66, OUTSIDE, 90, 2.1f},   {74, INSIDE, 140, 2.3f},
             {84, INSIDE, 90, 2.0f},    {88, OUTSIDE, 80, 2.2f},   {96, OUTSIDE, 110, 2.5f},
             {98, INSIDE, 90, 1.9f},    {104, INSIDE, 80, 2.2f},   {112, OUTSIDE, 100, 2.0f},
             {122, OUTSIDE, 110, 2.4f}, {127, OUTSIDE, 150, 2.2f}, {131, INSIDE, 120, 2.0f},
             {134, OUTSIDE, 90, 2.3f},  {2, INSIDE, 100, 2.1f}})
        p.beside(FIR, s, side, gap, scale);
}

}  // namespace

Circuit velmo_circuit()
{
    Circuit circuit;
    circuit.sections = lay_velmo_track();
    Placer placer(circuit.sections);
    place_scenery(placer);
    circuit.objects = listed_by_file(placer.objects());
    return circuit;
}

}  // namespace world
