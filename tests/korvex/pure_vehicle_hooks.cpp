// The speed line each vehicle's step writes and the state its keys act on: without GL, since
// neither draws. The install, which hands over the drawing hooks too, is in
// gl_driving_hooks.cpp.
#include "korvex/formula1.h"
#include "korvex/motorbike.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

using namespace korvex;

namespace {

// Runs `action` with standard output's descriptor sent to a file, and returns what reached
// the file before stdio is flushed again: a line left in stdio's buffer is not there.
template <typename Action>
std::string unflushed_stdout_bytes(Action action)
{
    // Anything earlier tests left in stdio's buffer is pushed out while the descriptor still
    // points at the real output; otherwise it could land in the file and be returned as if the
    // action had written it.
    std::fflush(stdout);
    char path[] = "/tmp/vehicle_hooks_XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    const int saved = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    action();
    std::string bytes;
    char buffer[256];
    // After dup2 both descriptors share one file offset, which the action's writes have moved to
    // the end; without this rewind the read below would find nothing.
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    // Flushing before the descriptor is restored sends any leftover text to the temporary file. By
    // now the bytes have been read, so that text neither counts in the result nor shows up later
    // on the real output.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(fd);
    unlink(path);
    return bytes;
}

}  // namespace

TEST(VehicleHooks, StepWritesTheSpeedLineAtOnce)
{
    struct Case {
        void (*step)(float);
        float speed;
        const char* line;
    };
    // The number shown is a quarter of the speed, so 150 gives 37.5, with six decimals for the car
    // and one for the motorbike. The line opens with a carriage return and has no newline, so each
    // one overwrites the last on a terminal.
    const Case cases[] = {
        {formula1_step, 150, "\r37.500000 km/h"},
        {formula1_step, 0, "\r0.000000 km/h"},
        {moto_step, 150, "\r37.5 km/h"},
        {moto_step, 0, "\r0.0 km/h"},
    };
    for (const Case& c : cases) {
        vehicle_state = VehicleState{};
        vehicle_state.speed = c.speed;
        // A step of zero seconds takes nothing off the speed by coasting, so the line shows
        // exactly the speed set above.
        EXPECT_EQ(unflushed_stdout_bytes([&] { c.step(0.0f); }), c.line);
    }
    vehicle_state = VehicleState{};
}

TEST(VehicleHooks, StepAndKeysActOnTheOneVehicleState)
{
    vehicle_state = VehicleState{};
    formula1_state.formula1_controls = Formula1Controls{};
    formula1_special_key(ARROW_UP, 0, 0);
    EXPECT_EQ(vehicle_state.speed, 10.0f);
    // Coasting takes 10 per second, so half a second brings 10 down to 5. The returned bytes are
    // dropped: the wrapper is here only to keep the speed line out of the test's output.
    unflushed_stdout_bytes([] { formula1_step(0.5f); });
    EXPECT_EQ(vehicle_state.speed, 5.0f);
    EXPECT_EQ(formula1_state.formula1_controls.clock.last_dt, 0.5f);
    EXPECT_EQ(formula1_state.formula1_controls.clock.key_time, 0.5);

    vehicle_state = VehicleState{};
    moto_state.moto_controls = MotorbikeControls{};
    // The step has to come before the key, because the motorbike's keys scale by the time stepped
    // since the last key and would otherwise change nothing.
    unflushed_stdout_bytes([] { moto_step(0.5f); });
    moto_special_key(ARROW_UP, 0, 0);  // 50 * 0.5 * 1
    EXPECT_EQ(vehicle_state.speed, 25.0f);
    moto_special_key(ARROW_LEFT, 0, 0);  // no step since: nothing
    EXPECT_EQ(moto_state.moto_controls.handlebar, 0.0f);

    // The ASCII key hook of either vehicle changes nothing.
    const VehicleState before = vehicle_state;
    for (const unsigned char key : {'a', 'z', ' ', '\x7f'}) {
        formula1_key(key, 1, 2);
        moto_key(key, 1, 2);
    }
    EXPECT_EQ(vehicle_state.speed, before.speed);
    EXPECT_EQ(vehicle_state.heading, before.heading);
    EXPECT_EQ(moto_state.moto_controls.clock.key_time, 0.0);
    vehicle_state = VehicleState{};
}
