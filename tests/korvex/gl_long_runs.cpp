// Long runs in a few seconds: twenty simulated minutes of driving with steps of 0 to 10 s, and
// the render menu's entries chosen 1,200 times. Memory stays flat and no display list is
// left behind (every list name in use is counted with glIsList).
#include "korvex/app_state.h"
#include "korvex/circuit_scene.h"
#include "korvex/driving_screen.h"
#include "korvex/render_menu.h"
#include "korvex/selection_screen.h"
#include "korvex/startup.h"
#include "tests/korvex/gl_scene_setup.h"

#include "tests/support/long_runs.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

using namespace korvex;

namespace {

using namespace long_runs;

class LongRuns : public testing::Test {
protected:
    void SetUp() override
    {
        reset_gl_state();
        init_run_gl_state();
        init_texture_state();
        testing::internal::CaptureStdout();
        start_driving(VEHICLE_FORMULA1);
        testing::internal::GetCapturedStdout();
        reshape_view(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);
    }
    void TearDown() override
    {
        if (driving_screen.circuit_list > 0)
            glDeleteLists(static_cast<GLuint>(driving_screen.circuit_list), 1);
        driving_screen.circuit_list = -1;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    WorkingDirectory in{WORLD_FIXTURES};
};

TEST_F(LongRuns, TenMinutesOfDrivingWithStepsUpToTenSeconds)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> step_ms(0, 10000);
    int t = app_state.last_tick_ms;
    const int lists = lists_in_use();
    long memory = 0;
    testing::internal::CaptureStdout();  // the speed line at every step
    for (int lap = 0; lap < 2; ++lap) {
        // Ten simulated minutes a lap, the accelerator now and then, a frame every step.
        for (const int end = t + 10 * 60 * 1000; t < end;) {
            const int dt = step_ms(random);
            t += dt;
            if (step_ms(random) < 3000) vehicle_hooks.special_key(GLUT_KEY_UP, 0, 0);
            if (step_ms(random) < 1000) vehicle_hooks.special_key(GLUT_KEY_LEFT, 0, 0);
            drive_advance(t, dt);
            draw_driving_frame();
            glFinish();  // as a swap would: GL's queue of commands stays short
            ASSERT_TRUE(std::isfinite(vehicle_state.speed));
            ASSERT_TRUE(std::isfinite(vehicle_state.x) && std::isfinite(vehicle_state.z));
        }
        if (lap == 0) memory = resident_kib();
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(lists_in_use(), lists);
    if (MEMORY_MEANINGFUL) {
        EXPECT_LT(resident_kib() - memory, 4 * 1024) << "KiB grown";
    }
}

TEST_F(LongRuns, TheRenderMenuChosenOverAThousandTimes)
{
    const int values[] = {MENU_WIREFRAME, MENU_CULL_BACK_FACES,  MENU_SMOOTH_SHADING,
                          MENU_BLENDING,  MENU_SCENERY_TEXTURES, MENU_VEHICLE_TEXTURES};
    const int lists = lists_in_use();
    long memory = 0;
    testing::internal::CaptureStdout();  // every texture entry reloads, and says so
    for (int i = 0; i < 1200; ++i) {
        apply_render_option(values[i % 6]);
        draw_driving_frame();
        glFinish();
        if (i == 99) memory = resident_kib();
    }
    testing::internal::GetCapturedStdout();
    // 200 choices of each: every flag is back where it started.
    EXPECT_EQ(lists_in_use(), lists);
    EXPECT_TRUE(render_options.scenery_textures && render_options.vehicle_textures);
    if (MEMORY_MEANINGFUL) {
        EXPECT_LT(resident_kib() - memory, 8 * 1024) << "KiB grown";
    }
}

}  // namespace
