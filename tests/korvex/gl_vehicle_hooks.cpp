// What the hooks each vehicle installs do, reached only through the installed table as the
// driving screen reaches them: the speed line their step writes, the speed their keys give;
// and the driving screen's idle step that feeds the step hook. The install hands over the
// drawing hooks too, so these link the GL half, though neither the step nor the keys draw;
// what the installed hooks draw and load is gl_formula1's and gl_motorbike's, the eye height
// they give the cameras gl_driving_camera's.
#include "korvex/app_state.h"
#include "korvex/camera.h"
#include "korvex/driving_screen.h"
#include "korvex/formula1.h"
#include "korvex/motorbike.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace korvex;

namespace {

// Runs `action` with standard output's descriptor sent to a file, and returns what reached
// the file before stdio is flushed again: a line left in stdio's buffer is not there.
template <typename Action>
std::string unflushed_stdout_bytes(Action action)
{
    std::fflush(stdout);
    char path[] = "/tmp/vehicle_hooks_XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    const int saved = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    action();
    std::string bytes;
    char buffer[256];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(fd);
    unlink(path);
    return bytes;
}

// A table filled by one vehicle's install over the other vehicle's: a hook the install left
// out would act as the other vehicle.
VehicleHooks installed(void (*install)(VehicleHooks&))
{
    VehicleHooks hooks;
    (install == formula1_install ? motorbike_install : formula1_install)(hooks);
    install(hooks);
    return hooks;
}

std::vector<float> steps;

void record_step(float dt) { steps.push_back(dt); }

}  // namespace

// The driving screen calls every hook without looking: none is left empty in a fresh table.
TEST(VehicleHooks, InstallLeavesNoHookEmpty)
{
    for (void (*install)(VehicleHooks&) : {formula1_install, motorbike_install}) {
        VehicleHooks hooks;
        install(hooks);
        EXPECT_TRUE(hooks.draw && hooks.special_key && hooks.key && hooks.step &&
                    hooks.load_models);
    }
}

TEST(VehicleHooks, StepWritesTheSpeedLineAtOnce)
{
    struct Case {
        void (*install)(VehicleHooks&);
        float speed;
        const char* line;
    };
    const Case cases[] = {
        {formula1_install, 150, "\r37.500000 km/h"},
        {formula1_install, 0, "\r0.000000 km/h"},
        {motorbike_install, 150, "\r37.5 km/h"},
        {motorbike_install, 0, "\r0.0 km/h"},
    };
    for (const Case& c : cases) {
        const VehicleHooks hooks = installed(c.install);
        vehicle_state = VehicleState{};
        vehicle_state.speed = c.speed;
        EXPECT_EQ(unflushed_stdout_bytes([&] { hooks.step(0.0f); }), c.line);
    }
    vehicle_state = VehicleState{};
}

TEST(VehicleHooks, StepAndKeysActOnTheOneVehicleState)
{
    const VehicleHooks car = installed(formula1_install);
    vehicle_state = VehicleState{};
    formula1_state.formula1_controls = Formula1Controls{};
    car.special_key(ARROW_UP, 0, 0);  // the car's band: 10 at once, whatever the time
    EXPECT_EQ(vehicle_state.speed, 10.0f);
    unflushed_stdout_bytes([&] { car.step(0.5f); });
    EXPECT_EQ(vehicle_state.speed, 5.0f);
    EXPECT_EQ(formula1_state.formula1_controls.clock.last_dt, 0.5f);
    EXPECT_EQ(formula1_state.formula1_controls.clock.key_time, 0.5);

    const VehicleHooks bike = installed(motorbike_install);
    vehicle_state = VehicleState{};
    moto_state.moto_controls = MotorbikeControls{};
    unflushed_stdout_bytes([&] { bike.step(0.5f); });
    bike.special_key(ARROW_UP, 0, 0);  // the bike's: 50 * 0.5 * 1
    EXPECT_EQ(vehicle_state.speed, 25.0f);
    bike.special_key(ARROW_LEFT, 0, 0);  // no step since: nothing
    EXPECT_EQ(moto_state.moto_controls.handlebar, 0.0f);

    // The ASCII key hook of either vehicle changes nothing.
    const VehicleState before = vehicle_state;
    for (const unsigned char key : {'a', 'z', ' ', '\x7f'}) {
        car.key(key, 1, 2);
        bike.key(key, 1, 2);
    }
    EXPECT_EQ(vehicle_state.speed, before.speed);
    EXPECT_EQ(vehicle_state.heading, before.heading);
    EXPECT_EQ(moto_state.moto_controls.clock.key_time, 0.0);
    vehicle_state = VehicleState{};
}

TEST(VehicleHooks, IdleStepFeedsThePhysicsThenEases)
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
    drive_advance(1200, 200);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_FLOAT_EQ(steps[0], 0.2f);
    EXPECT_FLOAT_EQ(camera.camera_yaw, 20.0f);
    EXPECT_EQ(app_state.last_tick_ms, 1200);

    // No upper bound on the step: a long pause reaches the physics whole.
    drive_advance(61200, 60000);
    EXPECT_FLOAT_EQ(steps[1], 60.0f);
    EXPECT_FLOAT_EQ(camera.camera_yaw, 100.0f);
    vehicle_hooks = VehicleHooks{};
}
