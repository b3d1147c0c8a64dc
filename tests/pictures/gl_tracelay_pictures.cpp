// tracelay's three views of the sample circuit, one object selected (drawn as lines), each the
// same pixel for pixel as the reference taken before placed objects shared their lists.
#include "common/texture_state.h"
#include "tests/korvex/gl_scene_setup.h"
#include "tests/pictures/gl_read_back.h"
#include "tracelay/circuit_io.h"
#include "tracelay/track_model.h"
#include "tracelay/track_view.h"
#include "tracelay/view_state.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <iterator>

using namespace tracelay;

namespace {

constexpr int WIDTH = 256;
constexpr int HEIGHT = 192;

struct Shot {
    const char* name;
    float tilt, distance, pan_x, pan_z;
    int selected;  // index in placed_objects, -1 for none
};

// Loads the circuit once, then draws every shot from a fresh view state and compares the back
// buffer. The selection lives in the shared track, so it is set anew for each shot and dropped at
// the end.
TEST(TracelayPictures, ThreeViewsOfTheSampleCircuit)
{
    reset_gl_state();
    init_gl_state();
    setup_texture_state();
    glShadeModel(GL_SMOOTH);
    {
        // The circuit's path is relative, so the data folder must be the working directory while
        // it loads.
        WorkingDirectory in(SOURCE_DIR "/data");
        testing::internal::CaptureStdout();
        ASSERT_EQ(load_circuit("Circuits/Velmo.cir"), 1);
        testing::internal::GetCapturedStdout();
    }
    // The shots select objects 0, 3 and 7; std::advance past the end would be undefined, so more
    // than ten objects are required first.
    ASSERT_GT(std::distance(track.placed_objects.begin(), track.placed_objects.end()), 10);
    const Shot shots[] = {
        {"tracelay_top", 90, 5000, -2100, -150, -1},
        {"tracelay_three_quarter", 30, 3500, -2100, -150, 3},
        {"tracelay_side", 6, 2500, -3300, -1000, 7},
        {"tracelay_close", 30, 700, -3300, -1200, 0},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        view_state = ViewState{};
        view_state.view_tilt = s.tilt;
        view_state.view_distance = s.distance;
        view_state.pan_x = s.pan_x;
        view_state.pan_z = s.pan_z;
        track.selected_object = nullptr;
        track.object_mode = 0;
        if (s.selected >= 0) {
            auto it = track.placed_objects.begin();
            std::advance(it, s.selected);
            // This points at the element inside placed_objects, not at a copy, so it holds only
            // while that object stays there.
            track.selected_object = &*it;
            track.object_mode = 1;
        }
        reshape_view(WIDTH, HEIGHT);
        render_scene();
        expect_same_picture(s.name, read_back(WIDTH, HEIGHT));
    }
    // The pointer is cleared before the objects are released, so it does not outlive the object it
    // points to.
    track.selected_object = nullptr;
    track.object_mode = 0;
    release_objects();
    clear_sections();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
