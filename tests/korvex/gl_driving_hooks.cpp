// The hooks installed for each vehicle, with their drawing and models, and the driving
// screen's idle step, which feeds the vehicle's step, follows the circuit and eases the camera.
#include "korvex/app_state.h"
#include "korvex/camera.h"
#include "korvex/driving_screen.h"
#include "korvex/formula1.h"
#include "korvex/motorbike.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korvex;

namespace {

// Holds the seconds passed at each call. It is global because the step hook is a plain function
// pointer and cannot carry state.
std::vector<float> steps;

void record_step(float dt) { steps.push_back(dt); }

}  // namespace

TEST(DrivingHooks, InstallFillsEveryHookAndTheViewValues)
{
    struct Case {
        void (*install)(VehicleHooks&);
        void (*draw)(ViewMode);
        void (*special_key)(int, int, int);
        void (*key)(unsigned char, int, int);
        void (*step)(float);
        void (*load_models)(bool);
        float eye_height;
        bool is_formula1;
    };
    const Case cases[] = {
        {formula1_install, formula1_draw, formula1_special_key, formula1_key, formula1_step,
         formula1_load_models, 9.0f, true},
        {motorbike_install, moto_draw, moto_special_key, moto_key, moto_step, moto_load_models,
         8.5f, false},
    };
    for (const Case& c : cases) {
        VehicleHooks hooks;
        // Starts from the wrong value, so an install that left the flag alone would fail instead
        // of passing on a matching default.
        hooks.is_formula1 = !c.is_formula1;
        c.install(hooks);
        EXPECT_EQ(hooks.draw, c.draw);
        EXPECT_EQ(hooks.special_key, c.special_key);
        EXPECT_EQ(hooks.key, c.key);
        EXPECT_EQ(hooks.step, c.step);
        EXPECT_EQ(hooks.load_models, c.load_models);
        EXPECT_EQ(hooks.eye_height, c.eye_height);
        EXPECT_EQ(hooks.is_formula1, c.is_formula1);
    }
}

// Uses the recorder as the vehicle's step, so no vehicle moves and only the time passed on and the
// camera's easing are seen.
TEST(DrivingHooks, IdleStepFeedsThePhysicsThenEases)
{
    camera.view_mode = VIEW_CHASE;
    camera.camera_yaw = camera.camera_pitch = camera.target_yaw = camera.target_pitch = 0.0f;
    app_state.camera_distance = CAMERA_DISTANCE_START;
    app_state.mouse_x = app_state.mouse_y = 0;
    vehicle_hooks = VehicleHooks{};
    vehicle_hooks.step = record_step;
    steps.clear();

    camera.target_yaw = 100.0f;
    app_state.last_tick_ms = 1000;
    // Times go in as milliseconds and reach the hook as seconds: 200 gives 0.2. In that time the
    // yaw closes a fifth of its 100 degree gap, reaching 20.
    drive_advance(1200, 200);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_FLOAT_EQ(steps[0], 0.2f);
    EXPECT_FLOAT_EQ(camera.camera_yaw, 20.0f);
    EXPECT_EQ(app_state.last_tick_ms, 1200);

    // No upper bound on the step: a long pause reaches the physics whole.
    drive_advance(61200, 60000);
    EXPECT_FLOAT_EQ(steps[1], 60.0f);
    // The easing stops at the target even for a 60 s step; scaling the remaining 80 degrees by 60
    // would carry the yaw far past 100.
    EXPECT_FLOAT_EQ(camera.camera_yaw, 100.0f);
    // Takes the recorder out of the shared hooks, so later tests do not call it.
    vehicle_hooks = VehicleHooks{};
}
