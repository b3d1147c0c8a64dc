// Editing keys in any order on an object in the object editor, then every step undone: the
// export, the palette and the texture table are those of the start, byte for byte; then every
// step redone: they are those after the last step. The input holds the object file, then after
// a line "@@" the keys, one byte each: its low four bits pick the key, its high bit a pause
// long enough to end a run of one key.
#include "facetor/colour_editor.h"
#include "facetor/edit_history.h"
#include "facetor/edit_keys.h"
#include "facetor/object_io.h"
#include "facetor/object_model.h"
#include "facetor/view_state.h"

#include <GL/freeglut.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace facetor;

constexpr std::string_view PART_END = "\n@@\n";
// Every step snapshots the object: longer objects and sequences only slow the search.
constexpr std::size_t MAX_OBJECT_BYTES = 1024;
constexpr std::size_t MAX_KEYS = 32;

// What an undo must bring back.
struct State {
    std::string exported;
    int colours = 0;
    int textures = 0;
    std::string palette;
    bool operator==(const State&) const = default;
};

State state()
{
    State s{format_edited_object(), object_model.colour_count, object_model.texture_count, {}};
    for (int i = 0; i < object_model.colour_count && i < MAX_COLOURS; ++i) {
        const ColourEntry& c = object_model.colour_table[static_cast<std::size_t>(i)];
        for (float v : {c.r, c.g, c.b, c.a})
            s.palette.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    return s;
}

void check(bool condition)
{
    if (!condition) std::abort();
}

void press(unsigned char code)
{
    switch (code & 0x0F) {
    case 0: on_key(KEY_TAB, 0, 0); break;
    case 1: on_key(KEY_PREVIOUS, 0, 0); break;
    case 2: on_key(KEY_SPACE, 0, 0); break;
    case 3: on_key(KEY_BACKSPACE, 0, 0); break;
    case 4: on_key(KEY_DELETE, 0, 0); break;
    case 5: on_key(KEY_SHIFT_POINTS, 0, 0); break;
    case 6: on_key(KEY_REVERSE_POINTS, 0, 0); break;
    case 7: on_special_key(GLUT_KEY_LEFT, 0, 0); break;
    case 8: on_special_key(GLUT_KEY_RIGHT, 0, 0); break;
    case 9: on_special_key(GLUT_KEY_UP, 0, 0); break;
    case 10: on_special_key(GLUT_KEY_DOWN, 0, 0); break;
    case 11: on_special_key(GLUT_KEY_PAGE_UP, 0, 0); break;
    case 12: on_special_key(GLUT_KEY_PAGE_DOWN, 0, 0); break;
    case 13: on_special_key(GLUT_KEY_INSERT, 0, 0); break;
    case 14: on_key(KEY_CTRL_Z, 0, 0); break;
    default: on_key(KEY_CTRL_Y, 0, 0); break;
    }
}

std::int64_t now = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every step copies the object: the points a short file repeats up to its claimed size
    // are bounded here far below the import's own bound, which its target checks.
    import_settings.import_repeat_limit = 256;
    // The console lines of every step would drown the fuzzer's own.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find(PART_END);
    if (end == std::string_view::npos || end > MAX_OBJECT_BYTES) return -1;
    std::string_view keys = input.substr(end + PART_END.size());
    if (keys.size() > MAX_KEYS) keys = keys.substr(0, MAX_KEYS);

    object_model = ObjectModel{};
    view_state = ViewState{};
    colour_editor = ColourEditor{};
    edit_history = ObjectHistory{};
    edit_history.clock = [] { return now; };
    // A full texture table of names that open no file: a texture name in the input is a path,
    // and one like /dev/stdin would block the run.
    for (int i = 0; i < MAX_TEXTURES; ++i)
        object_model.texture_table[static_cast<std::size_t>(i)].name =
            std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i);
    object_model.texture_count = MAX_TEXTURES;
    import_object_text(std::string(input.substr(0, end)));
    const State start = state();

    for (const char key : keys) {
        const auto code = static_cast<unsigned char>(key);
        now += code & 0x80 ? UNDO_RUN_PAUSE_MS : 1;
        press(code);
    }
    while (edit_history.redo_count() > 0) redo_edit();
    const State tip = state();

    std::size_t steps = edit_history.undo_count();
    while (edit_history.undo_count() > 0) {
        undo_edit();
        check(edit_history.undo_count() == --steps);
    }
    check(state() == start);
    while (edit_history.redo_count() > 0) redo_edit();
    check(state() == tip);
    // Freed within the run: the fuzzer then has no leak to look for.
    object_model = ObjectModel{};
    edit_history = ObjectHistory{};
    return 0;
}
