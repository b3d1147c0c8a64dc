// Held arrow keys act the same at every frame rate: the control events' time credit, and both
// vehicles driven through a simulated game loop at frame times from 0.2 to 33 ms.
#include "korvex/control_clock.h"
#include "korvex/vehicle_physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace korvex;

TEST(ControlClock, CreditsTheSteppedTimeOrOneFrameAfterAPause)
{
    struct Case {
        std::vector<float> steps;  // the steps since the previous event
        double credit;
    };
    const Case cases[] = {
        {{}, 0},  // two events without a step between
        {{0.0002f}, 0.0002},
        {std::vector<float>(200, 0.0002f), 0.04},      // 5000 frames a second, keys 25 a second
        {{1 / 60.0f, 1 / 60.0f, 1 / 60.0f}, 0.05},     // three 60 Hz frames: still held
        {{0.033f, 0.033f}, 0.066},                     // 30 frames a second, keys 25 a second
        {std::vector<float>(300, 0.0002f), 1 / 60.0},  // a 60 ms gap is a pause
        {{1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f}, 1 / 60.0},
        {{0.5f}, 0.5},          // one long frame: its whole time
        {{0.01f, 0.7f}, 0.71},  // a long frame may hold the whole gap: no pause can be told
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps.size() << " steps");
        ControlClock clock;
        for (const float dt : c.steps) control_clock_step(clock, dt);
        EXPECT_NEAR(control_clock_credit(clock), c.credit, 1e-6);
        EXPECT_EQ(control_clock_credit(clock), 0.0) << "the next event starts from 0";
    }
}

TEST(IdleClock, MeasuresFractionsOfAMillisecondAfterTheFirstReading)
{
    using namespace std::chrono;
    IdleClock clock;
    const steady_clock::time_point t0 = steady_clock::now();
    // The first reading has nothing to measure from: it takes GLUT's gap from the last screen.
    EXPECT_EQ(idle_clock_elapsed_ms(clock, t0, 17), 17.0);
    EXPECT_NEAR(idle_clock_elapsed_ms(clock, t0 + microseconds(200), 0), 0.2, 1e-9);
    EXPECT_NEAR(idle_clock_elapsed_ms(clock, t0 + microseconds(250), 5), 0.05, 1e-9);
    EXPECT_NEAR(idle_clock_elapsed_ms(clock, t0 + seconds(61), 0), 60999.75, 1e-6);
}

namespace {

// The vehicles as the game loop sees them: a key event, a physics step, the values shown.
struct Car {
    VehicleState state;
    Formula1Controls controls;
    void key(int k) { formula1_control(state, controls, k); }
    void step(float dt) { formula1_physics(state, controls, dt); }
    float handlebar() const { return state.steer_angle; }  // the car steers its wheels directly
};

struct Bike {
    VehicleState state;
    MotorbikeControls controls;
    void key(int k) { motorbike_control(state, controls, k); }
    void step(float dt) { motorbike_physics(state, controls, dt); }
    float handlebar() const { return controls.handlebar; }
};

// The vehicle with each key credited by the old step counting: the latest step's dt
// times the steps since the previous key, and one step's worth when more than three.
template <typename Vehicle>
struct StepCounted : Vehicle {
    float last_dt = 1.0f;
    int key_steps = 0;
    void key(int k)
    {
        const float credit = last_dt * static_cast<float>(key_steps > 3 ? 1 : key_steps);
        this->controls.clock = ControlClock{credit, credit};  // a clock that credits exactly it
        Vehicle::key(k);
        key_steps = 0;
    }
    void step(float dt)
    {
        last_dt = dt;
        Vehicle::step(dt);
        ++key_steps;
    }
};

struct Results {
    float top_speed = 0;
    float left_steer = 0, left_handlebar = 0;    // at the end of the LEFT hold
    float right_steer = 0, right_handlebar = 0;  // at the end of the RIGHT hold
    float heading = 0;                           // at the end
};

// A game loop with fixed frame times: each turn handles the key events that arrived since
// the previous turn, then steps the physics by one frame, as GLUT's main loop does.
template <typename Vehicle>
class Loop {
public:
    explicit Loop(double frame_ms) : frame_(frame_ms / 1000.0) {}

    void idle(double seconds) { run(0, seconds, 0); }
    // Key events every interval_ms from now on, for `seconds`.
    void hold(int key, double seconds, double interval_ms) { run(key, seconds, interval_ms); }
    void tap(int key) { vehicle.key(key); }

    Vehicle vehicle;
    float top_speed = 0;

private:
    void run(int key, double seconds, double interval_ms)
    {
        const double end = now_ + seconds;
        double next_event = now_;
        while (now_ < end) {
            for (; key != 0 && next_event <= now_ && next_event < end;
                 next_event += interval_ms / 1000.0)
                vehicle.key(key);
            vehicle.step(static_cast<float>(frame_));
            now_ += frame_;
            top_speed = std::max(top_speed, vehicle.state.speed);
        }
    }

    double frame_;
    double now_ = 0;
};

// From rest after a pause: UP held for 2 s, then LEFT for 2 s, then RIGHT for 2 s.
template <typename Vehicle>
Results drive(double frame_ms, double interval_ms)
{
    Loop<Vehicle> loop(frame_ms);
    loop.idle(0.5);
    loop.hold(ARROW_UP, 2, interval_ms);
    Results r;
    r.top_speed = loop.top_speed;
    loop.hold(ARROW_LEFT, 2, interval_ms);
    r.left_steer = loop.vehicle.state.steer_angle;
    r.left_handlebar = loop.vehicle.handlebar();
    loop.hold(ARROW_RIGHT, 2, interval_ms);
    r.right_steer = loop.vehicle.state.steer_angle;
    r.right_handlebar = loop.vehicle.handlebar();
    r.heading = loop.vehicle.state.heading;
    return r;
}

void expect_close(const Results& got, const Results& want, double tolerance,
                  const std::string& what)
{
    SCOPED_TRACE(what);
    const auto near = [&](float a, float b, const char* name) {
        EXPECT_NEAR(a, b, tolerance * std::fabs(b)) << name;
    };
    near(got.top_speed, want.top_speed, "top speed");
    near(got.left_steer, want.left_steer, "steering after LEFT");
    near(got.left_handlebar, want.left_handlebar, "handlebar after LEFT");
    near(got.right_steer, want.right_steer, "steering after RIGHT");
    near(got.right_handlebar, want.right_handlebar, "handlebar after RIGHT");
    near(got.heading - 180.0f, want.heading - 180.0f, "heading turned");
}

const double FRAME_MS[] = {0.2, 7, 16.7, 33};
const double KEY_INTERVAL_MS[] = {25, 40};
constexpr double SIXTY_HZ_MS = 1000.0 / 60.0;

template <typename Vehicle>
void expect_same_at_every_frame_rate(const char* name)
{
    for (const double interval : KEY_INTERVAL_MS) {
        const Results reference = drive<Vehicle>(SIXTY_HZ_MS, interval);
        for (const double frame : FRAME_MS) {
            expect_close(drive<Vehicle>(frame, interval), reference, 0.10,
                         std::string(name) + ", frames of " + std::to_string(frame) +
                             " ms, keys every " + std::to_string(interval) + " ms");
        }
    }
}

}  // namespace

TEST(HeldKeys, TheCarHandlesTheSameAtEveryFrameRate)
{
    expect_same_at_every_frame_rate<Car>("car");
}

TEST(HeldKeys, TheMotorbikeHandlesTheSameAtEveryFrameRate)
{
    expect_same_at_every_frame_rate<Bike>("motorbike");
}

TEST(HeldKeys, TheSixtyHertzDriveIsTheOneTheStepCountingGave)
{
    // At 60 frames a second with keys every 40 ms the step counting was right: keep to it.
    const double interval = 40;
    expect_close(drive<Car>(SIXTY_HZ_MS, interval), drive<StepCounted<Car>>(SIXTY_HZ_MS, interval),
                 0.03, "car");
    expect_close(drive<Bike>(SIXTY_HZ_MS, interval),
                 drive<StepCounted<Bike>>(SIXTY_HZ_MS, interval), 0.03, "motorbike");

    // The bike's speed grows by 50 per second of held key and falls by 10: 80 after 2 s.
    const Results bike = drive<Bike>(SIXTY_HZ_MS, interval);
    EXPECT_NEAR(bike.top_speed, 80.0f, 0.03 * 80);
}

TEST(HeldKeys, ATapAfterAPauseActsForOneSixtiethOfASecondAtEveryFrameRate)
{
    for (const double frame : FRAME_MS) {
        SCOPED_TRACE(testing::Message() << "frames of " << frame << " ms");
        Loop<Bike> bike(frame);
        bike.idle(1);
        bike.tap(ARROW_UP);
        EXPECT_FLOAT_EQ(bike.vehicle.state.speed, 50.0f / 60.0f);
        bike.idle(1);
        bike.tap(ARROW_LEFT);
        EXPECT_FLOAT_EQ(bike.vehicle.controls.handlebar, 0.5f);

        Loop<Car> car(frame);
        car.idle(1);
        car.tap(ARROW_RIGHT);
        EXPECT_FLOAT_EQ(car.vehicle.state.steer_angle, -20.0f / 60.0f);
        car.tap(ARROW_UP);  // the car's speed steps do not depend on time
        EXPECT_EQ(car.vehicle.state.speed, 10.0f);
    }
}
