// The sample circuit loaded 200 times, drawn after each load: the objects' display lists are
// replaced, never piled up (every list name in use is counted with glIsList), and memory
// stays flat.
#include "tests/support/gl_context.h"
#include "tests/tracelay/support_reset.h"
#include "tracelay/circuit_io.h"
#include "tracelay/track_model.h"
#include "tracelay/track_view.h"

#include "tests/support/long_runs.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

using namespace long_runs;

TEST(TracelayLongRuns, TheSampleCircuitLoadedTwoHundredTimes)
{
    tracelay_test::reset_editor();
    reset_gl_state();
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(SOURCE_DIR "/data");  // the circuit names its objects from here

    testing::internal::CaptureStdout();  // every object says it was read
    ASSERT_EQ(tracelay::load_circuit("Circuits/Velmo.cir"), 1);
    tracelay::render_scene();
    glFinish();
    const std::size_t objects = tracelay::track.placed_objects.size();
    const int lists = lists_in_use();
    long memory = 0;
    for (int i = 1; i < 200; ++i) {
        ASSERT_EQ(tracelay::load_circuit("Circuits/Velmo.cir"), 1);
        tracelay::render_scene();
        glFinish();
        if (i == 20) memory = resident_kib();
    }
    testing::internal::GetCapturedStdout();
    std::filesystem::current_path(previous);

    EXPECT_GT(objects, 0u);
    EXPECT_EQ(tracelay::track.placed_objects.size(), objects);
    EXPECT_EQ(lists_in_use(), lists);
    if (MEMORY_MEANINGFUL) {
        EXPECT_LT(resident_kib() - memory, 8 * 1024) << "KiB grown";
    }
    tracelay::release_objects();
    tracelay_test::reset_editor();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
