// Replaying the circuit editor's keys on its track model, and the patterns tracks are made of.
#include "tools/track_keys.h"

#include "tracelay/controls.h"
#include "tracelay/track_model.h"

#include <GL/freeglut.h>

#include <cstdlib>
#include <utility>

namespace world {

namespace {

constexpr int EDITOR_TURN_STEP = tracelay::INITIAL_TURN_STEP;
constexpr int TURN_STEP_CHANGE = tracelay::TURN_STEP_CHANGE;
// Turns of a quarter circle of 10-degree steps, taken back one by one.
constexpr int QUARTER_TURN_PRESSES = 9;

void set_turn_step(std::vector<KeyPresses>& keys, int& step, int wanted)
{
    const int change = (wanted - step) / TURN_STEP_CHANGE;
    add(keys, change > 0 ? Press::MORE_ANGLE : Press::LESS_ANGLE, std::abs(change));
    step = wanted;
}

Press opposite(Press side) { return side == Press::LEFT ? Press::RIGHT : Press::LEFT; }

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

}  // namespace

void add(std::vector<KeyPresses>& keys, Press press, int times)
{
    if (times > 0) keys.push_back({press, times});
}

void corner(std::vector<KeyPresses>& keys, Press turn, std::initializer_list<int> steps)
{
    int step = EDITOR_TURN_STEP;
    for (const int s : steps) {
        set_turn_step(keys, step, s);
        add(keys, turn);
    }
    set_turn_step(keys, step, EDITOR_TURN_STEP);
}

void walk_along_z(std::vector<KeyPresses>& keys, int hundreds)
{
    for (int i = 0; i < QUARTER_TURN_PRESSES; ++i) {
        add(keys, Press::LEFT);
        add(keys, Press::DOWN);
    }
    add(keys, Press::DOWN, hundreds);
    for (int i = 0; i < QUARTER_TURN_PRESSES; ++i) {
        add(keys, Press::RIGHT);
        add(keys, Press::DOWN);
    }
}

void lane_change(std::vector<KeyPresses>& keys, Press side, int straight, int step)
{
    int current = EDITOR_TURN_STEP;
    set_turn_step(keys, current, step);
    add(keys, side);
    add(keys, Press::UP, straight);
    add(keys, opposite(side));
    set_turn_step(keys, current, EDITOR_TURN_STEP);
}

void kink(std::vector<KeyPresses>& keys, Press side, int step)
{
    int current = EDITOR_TURN_STEP;
    set_turn_step(keys, current, step);
    add(keys, side, 2);
    add(keys, opposite(side), 4);
    add(keys, side, 2);
    set_turn_step(keys, current, EDITOR_TURN_STEP);
}

std::vector<CircuitSection> lay_track(const std::vector<KeyPresses>& keys)
{
    tracelay::track = tracelay::TrackModel{};
    tracelay::pointer_state = tracelay::PointerState{};
    for (const KeyPresses& k : keys)
        for (int i = 0; i < k.times; ++i) press(k.press);
    std::vector<CircuitSection> sections = std::move(tracelay::track.track_sections);
    tracelay::track = tracelay::TrackModel{};
    return sections;
}

}  // namespace world
