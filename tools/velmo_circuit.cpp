#include "tools/velmo_circuit.h"

#include "tools/geometry.h"
#include "tools/track_frame.h"
#include "tracelay/controls.h"
#include "tracelay/track_model.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

namespace world {

namespace {

constexpr int EDITOR_TURN_STEP = tracelay::INITIAL_TURN_STEP;
constexpr int TURN_STEP_CHANGE = tracelay::TURN_STEP_CHANGE;

void add(std::vector<KeyPresses>& keys, Press press, int times = 1)
{
    if (times > 0) keys.push_back({press, times});
}

// A corner pressed one turn at a time, the turn step set before each press with 'a' and 'z'
// (steps move by 3, so each is 10 plus a multiple of 3), and put back to 10 after it.
void corner(std::vector<KeyPresses>& keys, Press turn, std::initializer_list<int> steps)
{
    int step = EDITOR_TURN_STEP;
    auto set_step = [&](int wanted) {
        const int change = (wanted - step) / TURN_STEP_CHANGE;
        add(keys, change > 0 ? Press::MORE_ANGLE : Press::LESS_ANGLE, std::abs(change));
        step = wanted;
    };
    for (const int s : steps) {
        set_step(s);
        add(keys, turn);
    }
    set_step(EDITOR_TURN_STEP);
}

void press(Press p)
{
    switch (p) {
    case Press::UP: tracelay::special_key(GLUT_KEY_UP, 0, 0); break;
    case Press::LEFT: tracelay::special_key(GLUT_KEY_LEFT, 0, 0); break;
    case Press::RIGHT: tracelay::special_key(GLUT_KEY_RIGHT, 0, 0); break;
    case Press::DOWN: tracelay::special_key(GLUT_KEY_DOWN, 0, 0); break;
    // The turn step and width keys change the drawing state by the editor's own steps; they
    // are applied here without the status line the editor prints for the user at each one.
    case Press::MORE_ANGLE: tracelay::track.turn_step += tracelay::TURN_STEP_CHANGE; break;
    case Press::LESS_ANGLE: tracelay::track.turn_step -= tracelay::TURN_STEP_CHANGE; break;
    case Press::WIDER: tracelay::track.track_width += tracelay::WIDTH_CHANGE; break;
    case Press::NARROWER: tracelay::track.track_width -= tracelay::WIDTH_CHANGE; break;
    case Press::CLOSE: tracelay::handle_key(tracelay::KEY_CLOSE_TRACK); break;
    }
}

CircuitPoint to_circuit(const tracelay::IntPoint& p) { return {p.x, p.y, p.z}; }

}  // namespace

std::vector<KeyPresses> velmo_key_presses()
{
    std::vector<KeyPresses> k;
    // The editor starts at the origin heading +x; the main straight runs through the start
    // point 1200 further along +z. With no section laid, a turn followed by the down arrow
    // only turns (the section it made is taken back), and the down arrow alone walks the
    // cursor backwards: so face -z, walk back 1200, and face +x again.
    for (int i = 0; i < 9; ++i) {
        add(k, Press::LEFT);
        add(k, Press::DOWN);
    }
    add(k, Press::DOWN, 12);
    for (int i = 0; i < 9; ++i) {
        add(k, Press::RIGHT);
        add(k, Press::DOWN);
    }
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

std::vector<CircuitSection> lay_velmo_track()
{
    tracelay::track = tracelay::TrackModel{};
    tracelay::pointer_state = tracelay::PointerState{};
    for (const KeyPresses& k : velmo_key_presses())
        for (int i = 0; i < k.times; ++i) press(k.press);
    std::vector<CircuitSection> sections;
    for (const tracelay::TrackSection& s : tracelay::track.track_sections)
        sections.push_back({to_circuit(s.left), to_circuit(s.right), s.direction});
    tracelay::track = tracelay::TrackModel{};
    return sections;
}

}  // namespace world

// ---------------------------------------------------------------------------------------
// Scenery

namespace world {

namespace {

// Section indices along the lap, as the presses above lay them.
constexpr double START_SECTION = 32;  // x = 3300 on the main straight
constexpr double GRID_LINE = 33;      // the line and the gantry, just ahead of the start

// Where outside and inside are: the lap turns left (anticlockwise seen from above), and the
// editor puts a section's left point on the right hand of the travel, so the left points
// face the outside of the lap except in the right-handers.
constexpr double OUTSIDE = 1, INSIDE = -1;

class Placer {
public:
    explicit Placer(const std::vector<CircuitSection>& sections) : sections_(sections) {}

    // `file` beside the road at `index`, its origin `gap` beyond the road's edge on `side`,
    // shifted `shift` along the road, turned to face the road.
    void beside(const std::string& file, double index, double side, double gap, float scale,
                double shift = 0)
    {
        const TrackFrame f = track_frame(sections_, index);
        const Vec3 out = f.across * side;
        const Vec3 p = f.centre + out * (f.half_width + gap) + f.along * shift;
        // An object's +z, turned by d about y, points along (sin d, cos d): towards the road.
        const double facing = std::atan2(-out.x, -out.z) * 180.0 / PI;
        add(file, p, facing, scale);
    }

    // `file` across the road at `index`: its z axis spans the road, its -x faces the traffic.
    void across(const std::string& file, double index, float scale)
    {
        const TrackFrame f = track_frame(sections_, index);
        add(file, f.centre, -std::atan2(f.along.z, f.along.x) * 180.0 / PI, scale);
    }

    std::vector<CircuitObject> objects() const
    {
        // The editor lists the newest object first and numbers each by its display list,
        // counting up from 1 as they were placed.
        return {placed_.rbegin(), placed_.rend()};
    }

private:
    void add(const std::string& file, Vec3 p, double direction, float scale)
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

    const std::vector<CircuitSection>& sections_;
    std::vector<CircuitObject> placed_;
};

const std::string TREE = "Objets/arbre.ogl";
const std::string FIR = "Objets/sapin.ogl";
const std::string TYRES = "Objets/pneus.ogl";
const std::string BOARD_VELMO = "Objets/panneau_velmo.ogl";
const std::string BOARD_FASTA = "Objets/panneau_fasta.ogl";
const std::string BOARD_ZEPHYR = "Objets/panneau_zephyr.ogl";

// korvex compiles the placed objects into its scene list in file order, and the list defines a
// texture image only where it changes: so the file lists the objects of each file together,
// and the files that share an image (the Velmo boards and the pits' sign) next to each other.
// Files in colour only come first. A file missing here is listed last.
const std::string LISTING_ORDER[] = {FIR,
                                     TYRES,
                                     "Objets/ligne.ogl",
                                     TREE,
                                     "Objets/tribune.ogl",
                                     "Objets/portique.ogl",
                                     BOARD_FASTA,
                                     BOARD_ZEPHYR,
                                     BOARD_VELMO,
                                     "Objets/stands.ogl"};

// The objects in LISTING_ORDER, newest first within a file as the editor lists them, and
// numbered down to 1 as the editor numbers a circuit placed in that order. Nothing else of an
// object changes.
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

void place_scenery(Placer& p)
{
    // The start: line and gantry over the grid, stands facing it, the pits across the road.
    p.across("Objets/ligne.ogl", GRID_LINE, 0.5f);
    p.across("Objets/portique.ogl", GRID_LINE, 1.0f);
    // One stand right behind the grid, where the chase view looks at the start.
    p.beside("Objets/tribune.ogl", START_SECTION, OUTSIDE, 55, 1.0f);
    p.beside("Objets/tribune.ogl", START_SECTION - 6, OUTSIDE, 55, 1.0f);
    p.beside("Objets/stands.ogl", 22, INSIDE, 50, 1.0f);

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
