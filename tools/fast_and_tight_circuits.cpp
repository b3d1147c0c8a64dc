// Fasta and Zephyr: the keys that lay them, and their scenery.
#include "tools/fast_and_tight_circuits.h"

#include "tools/scenery_placer.h"

#include <string>
#include <utility>
#include <vector>

namespace world {

namespace {

// A road 175 wide, like Velmo's, and its lap starting 200 along +z from the editor's origin,
// so that the fixed camera at the origin stands inside the lap, off the road.
constexpr int WIDER_PRESSES = 2;
constexpr int START_OFFSET_HUNDREDS = 2;
// The lane change and kink that close each lap: found by laying the track and measuring how
// far the last section ends from the first.
constexpr int LANE_CHANGE_STEP = 4;

void start(std::vector<KeyPresses>& k)
{
    add(k, Press::WIDER, WIDER_PRESSES);
    walk_along_z(k, START_OFFSET_HUNDREDS);
}

// Fasta's half lap: the main straight (`opening` runs its first sections, the rest of its 30
// sections follow), a 60-degree sweeper, an esse, a double-apex 120-degree sweeper.
template <typename Opening>
void fasta_half(std::vector<KeyPresses>& k, int opening_sections, Opening opening)
{
    opening(k);
    add(k, Press::UP, 30 - opening_sections);
    corner(k, Press::LEFT, {10, 10, 10, 10, 10, 10});
    add(k, Press::UP, 10);
    corner(k, Press::RIGHT, {10, 10});  // the esse
    add(k, Press::UP, 2);
    corner(k, Press::LEFT, {10, 10});
    add(k, Press::UP, 8);
    corner(k, Press::LEFT, {10, 10, 10, 10});  // double apex
    add(k, Press::UP, 3);
    corner(k, Press::LEFT, {10, 10, 10, 10, 10, 10, 10, 10});
}

const std::initializer_list<int> SQUARE = {19, 19, 16, 16, 10, 10};               // 90 degrees
const std::initializer_list<int> HAIRPIN = {22, 22, 22, 22, 22, 22, 16, 16, 16};  // 180

// Zephyr's half lap: a straight, a chicane, a square left, a bulge out to a hairpin and back
// (right, hairpin left, right), a square left, then `closing` on the last straight.
template <typename Closing>
void zephyr_half(std::vector<KeyPresses>& k, Closing closing)
{
    add(k, Press::UP, 12);
    corner(k, Press::RIGHT, {22, 22});  // chicane: right, left, right
    add(k, Press::UP);
    corner(k, Press::LEFT, {22, 22, 22, 22});
    add(k, Press::UP);
    corner(k, Press::RIGHT, {22, 22});
    add(k, Press::UP, 6);
    corner(k, Press::LEFT, SQUARE);
    add(k, Press::UP, 4);
    corner(k, Press::RIGHT, SQUARE);
    add(k, Press::UP, 3);
    corner(k, Press::LEFT, HAIRPIN);
    add(k, Press::UP, 3);
    corner(k, Press::RIGHT, SQUARE);
    add(k, Press::UP, 4);
    corner(k, Press::LEFT, SQUARE);
    closing(k);
}

// Trees and firs every few sections on alternate sides, where they stand clear of the road
// and of what was placed before them.
void plant_trees(Placer& p, std::size_t sections, int every)
{
    for (std::size_t i = 2, n = 0; i + 2 < sections; i += static_cast<std::size_t>(every), ++n) {
        const double side = n % 2 == 0 ? OUTSIDE : INSIDE;
        const double gap = 120 + 40 * static_cast<double>(n % 3);
        const float scale = 2.0f + 0.2f * static_cast<float>(n % 4);
        p.beside_if_clear(n % 3 == 0 ? TREE : FIR, static_cast<double>(i), side, gap, scale, 90);
    }
}

// What stands round a circuit, by section index: the start's line and gantry just ahead of
// the first section, then the rest beside the road.
struct Scenery {
    std::vector<double> grandstands;  // outside
    double pits = 0;                  // inside
    std::string board;                // the circuit's own sign, outside
    std::vector<double> boards;
    std::vector<std::pair<std::string, double>> guest_boards;  // the other circuits', inside
    std::vector<double> tyres;                                 // outside
};

Circuit furnished(const std::vector<KeyPresses>& keys, const Scenery& scenery)
{
    Circuit circuit;
    circuit.sections = lay_track(keys);
    Placer p(circuit.sections);
    p.across(LINE, 1, 0.5f);
    p.across(GANTRY, 1, 1.0f);
    for (const double s : scenery.grandstands) p.beside(GRANDSTAND, s, OUTSIDE, 55, 1.0f);
    p.beside(PITS, scenery.pits, INSIDE, 50, 1.0f);
    for (const double s : scenery.boards) p.beside(scenery.board, s, OUTSIDE, 18, 1.0f);
    for (const auto& [board, s] : scenery.guest_boards) p.beside(board, s, INSIDE, 18, 1.0f);
    for (const double s : scenery.tyres) p.beside(TYRES, s, OUTSIDE, 25, 1.0f);
    plant_trees(p, circuit.sections.size(), 4);
    circuit.objects = listed_by_file(p.objects());
    return circuit;
}

}  // namespace

std::vector<KeyPresses> fasta_key_presses()
{
    std::vector<KeyPresses> k;
    start(k);
    fasta_half(k, 0, [](std::vector<KeyPresses>&) {});
    fasta_half(k, 19, [](std::vector<KeyPresses>& keys) {
        add(keys, Press::UP, 4);
        lane_change(keys, Press::RIGHT, 5, LANE_CHANGE_STEP);  // 7 sections
        kink(keys, Press::RIGHT, 10);                          // 8 sections
    });
    add(k, Press::CLOSE);
    return k;
}

std::vector<KeyPresses> zephyr_key_presses()
{
    std::vector<KeyPresses> k;
    start(k);
    zephyr_half(k, [](std::vector<KeyPresses>& keys) { add(keys, Press::UP, 8); });
    zephyr_half(k, [](std::vector<KeyPresses>& keys) {
        lane_change(keys, Press::LEFT, 2, LANE_CHANGE_STEP);  // 4 sections
        add(keys, Press::UP, 4);
    });
    add(k, Press::CLOSE);
    return k;
}

Circuit fasta_circuit()
{
    return furnished(fasta_key_presses(), {.grandstands = {5, 12},
                                           .pits = 8,
                                           .board = BOARD_FASTA,
                                           .boards = {20, 56, 90, 115, 131},
                                           .guest_boards = {{BOARD_VELMO, 40}, {BOARD_ZEPHYR, 100}},
                                           // where the sweepers end
                                           .tyres = {33, 35, 71, 73, 108, 110, 146, 148}});
}

Circuit zephyr_circuit()
{
    return furnished(zephyr_key_presses(), {.grandstands = {5, 89},
                                            .pits = 7,
                                            .board = BOARD_ZEPHYR,
                                            .boards = {25, 36, 66, 80, 108, 119, 150, 163},
                                            .guest_boards = {{BOARD_FASTA, 92}},
                                            // round the hairpins and at the chicanes
                                            .tyres = {49, 51, 53, 132, 134, 136, 16.5, 99.5}});
}

}  // namespace world
