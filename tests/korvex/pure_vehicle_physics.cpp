// Controls and physics steps of both vehicles, driven without GL.
#include "korvex/vehicle_physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace korvex;

namespace {

// Special keys freeglut reports besides the arrows: F1, F12, PAGE_UP, HOME, INSERT, and the
// Shift, Control and Alt keys it also sends to the special-key callback.
const std::vector<int> OTHER_SPECIAL_KEYS = {1, 12, 104, 106, 108, 112, 113, 114, 115, 116, 117};

// Everything not given keeps its fresh value, so these states still stand at x -3300, z -1200 with
// heading 180, which the position checks below rely on.
VehicleState state_with(float speed, float steer_angle = 0.0f)
{
    VehicleState s;
    s.speed = speed;
    s.steer_angle = steer_angle;
    return s;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The world point a state stands on: the state holds it negated.
struct WorldPoint {
    double x, y, z;
};
// Negating a zero gives -0.0, which still compares equal to 0.0, so exact checks on y hold.
WorldPoint world_point(const VehicleState& s) { return {-s.x, -s.y, -s.z}; }

}  // namespace

// Either vehicle from a fresh state: left alone it stands still at the circuit's start point
// (3300, 0, 1200), wheels straight and upright, and UP drives it off along world +x.
TEST(VehicleState, AFreshVehicleWaitsAtTheStartAndDrivesOffAlongX)
{
    // Plain function pointers let one loop drive both vehicles, whose physics and control
    // functions take different control types.
    struct Case {
        const char* name;
        void (*step)(VehicleState&, float);
        void (*up)(VehicleState&);
    };
    // Static, so that the lambdas below can name them without a capture; a lambda with a capture
    // would not convert to the function pointers in Case.
    static Formula1Controls car;
    static MotorbikeControls bike;
    const Case cases[] = {
        {"car", [](VehicleState& s, float dt) { formula1_physics(s, car, dt); },
         [](VehicleState& s) { formula1_control(s, car, ARROW_UP); }},
        {"bike", [](VehicleState& s, float dt) { motorbike_physics(s, bike, dt); },
         [](VehicleState& s) { motorbike_control(s, bike, ARROW_UP); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The statics outlive each pass and each run of the test, so both are put back to fresh
        // before a vehicle is driven.
        car = Formula1Controls{};
        bike = MotorbikeControls{};
        VehicleState s;
        // One second of idle steps. Nothing may creep, hence the exact comparisons that follow.
        for (int i = 0; i < 50; ++i) c.step(s, 0.02f);
        const WorldPoint waiting = world_point(s);
        EXPECT_EQ(waiting.x, 3300.0);
        EXPECT_EQ(waiting.y, 0.0);
        EXPECT_EQ(waiting.z, 1200.0);
        EXPECT_EQ(s.heading, 180.0f);
        EXPECT_EQ(s.speed, 0.0f);
        EXPECT_EQ(s.steer_angle, 0.0f);
        EXPECT_EQ(s.lean, 0.0f);
        EXPECT_EQ(s.distance, 0.0f);

        // The idle second counts as a pause for the bike's first key, which therefore adds only 50
        // / 60; the later ones add 50 * 0.02 = 1 each, against 0.2 lost to coasting per step.
        for (int i = 0; i < 10; ++i) {  // UP held, as the keyboard repeats it
            c.up(s);
            c.step(s, 0.02f);
        }
        const WorldPoint moved = world_point(s);
        EXPECT_GT(moved.x, 3300.0);
        // At heading 180 the cosine is -1: the state's x falls, so the world's x rises by exactly
        // the distance driven. The sine of a rounded pi is not quite zero, hence the tolerance on
        // z too.
        EXPECT_NEAR(moved.x - 3300.0, s.distance, 1e-3) << "straight along +x";
        EXPECT_NEAR(moved.z, 1200.0, 1e-3);
        EXPECT_EQ(moved.y, 0.0);
        EXPECT_EQ(s.heading, 180.0f);
    }
}

// ---------------------------------------------------------------------------------------
// Formula 1 car

TEST(Formula1Controls, SpeedBandsOfUpAndDown)
{
    struct Case {
        float speed;
        int key;
        float expected;
    };
    // The band is chosen by the speed before the key, so 99.5 still gains 10 and lands on 109.5. A
    // speed on a boundary falls in the band it is heading into: 200 gains 5 going up but loses 7
    // going down. UP does nothing from 600, DOWN nothing at 0.
    const Case cases[] = {
        {0, ARROW_UP, 10},      {99.5f, ARROW_UP, 109.5f},
        {100, ARROW_UP, 107},   {199, ARROW_UP, 206},
        {200, ARROW_UP, 205},   {599.5f, ARROW_UP, 604.5f},
        {600, ARROW_UP, 600},   {610, ARROW_UP, 610},
        {250, ARROW_DOWN, 240}, {200.5f, ARROW_DOWN, 190.5f},
        {200, ARROW_DOWN, 193}, {100.5f, ARROW_DOWN, 93.5f},
        {100, ARROW_DOWN, 95},  {3, ARROW_DOWN, -2},
        {0, ARROW_DOWN, 0},
    };
    for (const Case& c : cases) {
        VehicleState s = state_with(c.speed);
        Formula1Controls controls;
        formula1_control(s, controls, c.key);
        EXPECT_FLOAT_EQ(s.speed, c.expected) << "from " << c.speed << " key " << c.key;
    }
}

TEST(Formula1Controls, HoldingUpFromRestClimbsTheBandsToJustUnder605)
{
    VehicleState s;
    Formula1Controls controls;
    float top = 0.0f;
    // Each round gains 10, 7 or 5 and coasts off 0.2, so about 110 rounds reach 600 and the rest
    // hover there.
    for (int i = 0; i < 400; ++i) {
        const float before = s.speed;
        formula1_control(s, controls, ARROW_UP);
        const float expected_gain = before < 100 ? 10 : before < 200 ? 7 : before < 600 ? 5 : 0;
        ASSERT_NEAR(s.speed - before, expected_gain, 1e-3) << "at " << before;
        // Taken between the key and the step, since coasting would hide the peak. The last gain
        // starts below 600 and adds 5, which bounds it under 605.
        top = std::max(top, s.speed);
        formula1_physics(s, controls, 0.02f);  // auto-repeat with frames between the events
    }
    EXPECT_GT(top, 600.0f);
    EXPECT_LT(top, 605.0f);
}

TEST(Formula1Controls, SteeringScalesByTheSteppedTimeSinceTheLastKey)
{
    struct Case {
        float last_dt;
        double key_time;
        int key;
        float steer_before;
        float steer_after;
    };
    // The change is 20 times the key time while that is at most a few of the last steps: three
    // steps of 0.02 give 1.2. Four steps of 0.05 already count as a pause and give 20 / 60 = 1/3.
    const Case cases[] = {
        {0.05f, 0.05, ARROW_LEFT, 0, 1},        // 20 degrees per second
        {0.02f, 0.06, ARROW_LEFT, 0, 1.2f},     // three steps since the last key
        {0.05f, 0.2, ARROW_LEFT, 0, 1 / 3.0f},  // a pause: one 60 Hz frame's worth
        {0.0002f, 2.5, ARROW_RIGHT, 0, -1 / 3.0f},
        {0.05f, 0, ARROW_LEFT, 5, 5},     // a second key before any step
        {0.5f, 0.5, ARROW_LEFT, 29, 39},  // the limit is tested before the change
        {0.5f, 0.5, ARROW_LEFT, 30, 30},
        {0.5f, 0.5, ARROW_RIGHT, -29, -39},
        {0.5f, 0.5, ARROW_RIGHT, -30, -30},
    };
    for (const Case& c : cases) {
        VehicleState s = state_with(50, c.steer_before);
        // The inner braces fill the clock: the last step's length, then the time stepped since the
        // last key.
        Formula1Controls controls{{c.last_dt, c.key_time}};
        formula1_control(s, controls, c.key);
        EXPECT_FLOAT_EQ(s.steer_angle, c.steer_after) << "key_time " << c.key_time;
        // The key uses up the stepped time, even when the steering limit refused the change;
        // otherwise the next key would count it again.
        EXPECT_EQ(controls.clock.key_time, 0.0);
        EXPECT_EQ(s.speed, 50.0f) << "steering changed the speed";
    }
}

// The first key takes the whole 0.1 s, worth 2 degrees, and leaves zero for the second. Speed goes
// by bands and not by time, so UP still adds its full 10.
TEST(Formula1Controls, TwoKeysWithoutAStepSteerByZeroButStillChangeSpeed)
{
    VehicleState s = state_with(20);
    Formula1Controls controls{{0.1f, 0.1}};
    formula1_control(s, controls, ARROW_LEFT);
    EXPECT_FLOAT_EQ(s.steer_angle, 2.0f);
    formula1_control(s, controls, ARROW_LEFT);
    EXPECT_FLOAT_EQ(s.steer_angle, 2.0f);
    formula1_control(s, controls, ARROW_UP);
    EXPECT_FLOAT_EQ(s.speed, 30.0f);
}

TEST(Formula1Controls, OtherSpecialKeysOnlyResetTheStepCount)
{
    for (const int key : OTHER_SPECIAL_KEYS) {
        VehicleState s = state_with(150, 12);
        Formula1Controls controls{{0.1f, 0.2}};
        formula1_control(s, controls, key);
        EXPECT_EQ(controls.clock.key_time, 0.0) << "key " << key;
        EXPECT_EQ(s.speed, 150.0f) << "key " << key;
        EXPECT_EQ(s.steer_angle, 12.0f) << "key " << key;
        // Had the 0.2 s survived the other key, this one would add 4 degrees and give 16.
        formula1_control(s, controls, ARROW_LEFT);  // the count really was reset
        EXPECT_EQ(s.steer_angle, 12.0f) << "key " << key;
    }
}

// Coasting takes 10 * dt off the speed and clamps the result at zero, which also catches the
// negative speed that braking can leave.
TEST(Formula1Step, CoastsTenPerSecondAndNeverReverses)
{
    struct Case {
        float speed, dt, expected;
    };
    const Case cases[] = {
        {100, 1, 90},        {100, 0.5f, 95}, {100, 0, 100},
        {604.5f, 2, 584.5f}, {5, 1, 0},  // a step longer than it takes to stop ends at rest
        {100, 60, 0},                    // however long the step
        {-2, 0.01f, 0},                  // braked below zero: the next step stops the car
        {0, 1, 0},
    };
    for (const Case& c : cases) {
        VehicleState s = state_with(c.speed);
        const VehicleState before = s;
        Formula1Controls controls;
        formula1_physics(s, controls, c.dt);
        EXPECT_FLOAT_EQ(s.speed, c.expected) << c.speed << " for " << c.dt << " s";
        EXPECT_GE(s.distance, before.distance) << "moved backwards";
        // The move uses the speed after coasting, so a step that ends at rest covers no ground,
        // even from speed 5. That makes exact equality right here.
        if (c.expected == 0.0f) {
            EXPECT_EQ(s.x, before.x);
            EXPECT_EQ(s.z, before.z);
        }
        // The length is recorded for a zero step and a stopped car too, because the next key
        // measures its pause against it.
        EXPECT_EQ(controls.clock.last_dt, c.dt);
    }
}

// The key itself does not clamp: 3 - 5 leaves -2 until a step runs. The step clamps before it
// moves, so the car stays exactly on its start point.
TEST(Formula1Controls, DownAtThreeGivesMinusTwoThenTheStepStops)
{
    VehicleState s = state_with(3);
    Formula1Controls controls;
    formula1_control(s, controls, ARROW_DOWN);
    EXPECT_FLOAT_EQ(s.speed, -2.0f);
    formula1_physics(s, controls, 0.02f);
    EXPECT_EQ(s.speed, 0.0f);
    EXPECT_EQ(s.x, -3300.0f);
    EXPECT_EQ(s.z, -1200.0f);
    EXPECT_EQ(s.distance, 0.0f);
}

TEST(Formula1Step, SteeringSelfCentresWithSpeedAndNeverPassesZero)
{
    struct Case {
        float speed, steer, dt, expected;
    };
    // The wheels come back by speed * dt / 50, towards zero from either side and clamped there. A
    // wheel at 1 with 2 to take off ends at 0, not -1; at rest nothing is taken off.
    const Case cases[] = {
        {110, 10, 1, 8},                    // speed 100 after coasting: 100 * 1 / 50
        {110, -10, 1, -8}, {110, 1, 1, 0},  // would pass 0
        {110, -1, 1, 0},   {510, 10, 1, 0},
        {0, 10, 1, 10},                            // stopped: the wheels stay turned
        {0, -25, 1, -25},  {60, 10, 0.5f, 9.45f},  // speed 55: 55 * 0.5 / 50 = 0.55
    };
    for (const Case& c : cases) {
        VehicleState s = state_with(c.speed, c.steer);
        Formula1Controls controls;
        formula1_physics(s, controls, c.dt);
        EXPECT_NEAR(s.steer_angle, c.expected, 1e-5) << c.speed << ", " << c.steer;
    }
}

// Order matters in the step: coast, centre the wheels, turn, then move. The expected numbers hold
// only if each stage uses the result of the one before.
TEST(Formula1Step, TurnsTheHeadingThenMovesAlongTheNewHeading)
{
    VehicleState s = state_with(110, 10);
    Formula1Controls controls;
    formula1_physics(s, controls, 1.0f);
    // speed 100, steer 8, d = 100: heading 180 - 100 * 8 / 100.
    EXPECT_FLOAT_EQ(s.heading, 172.0f);
    // The cosine and sine of 172 degrees put x near -3399.03 and z near -1186.08. Moving along the
    // old heading would leave z at -1200.
    EXPECT_NEAR(s.x, -3300.0 + 100.0 * std::cos(radians(172)), 1e-3);
    EXPECT_NEAR(s.z, -1200.0 + 100.0 * std::sin(radians(172)), 1e-3);
    EXPECT_FLOAT_EQ(s.distance, 100.0f);
    EXPECT_EQ(s.lean, 0.0f);
    EXPECT_EQ(s.y, 0.0f);

    // Straight ahead from the start: heading 180 moves x down, along the nose.
    VehicleState straight = state_with(60);
    // Speed 60 coasts to 55, and 55 * 0.5 gives the 27.5 units expected below. The controls reused
    // from the first car only keep time here.
    formula1_physics(straight, controls, 0.5f);
    EXPECT_FLOAT_EQ(straight.heading, 180.0f);
    EXPECT_NEAR(straight.x, -3300.0 - 27.5, 1e-3);
    EXPECT_NEAR(straight.z, -1200.0, 1e-3);
}

TEST(Formula1Step, CountsTheSteppedTimeSinceTheLastKey)
{
    VehicleState s = state_with(50);
    Formula1Controls controls;
    for (int i = 1; i <= 3; ++i) {
        formula1_physics(s, controls, 0.02f);
        // The count is a double summing float steps, so 0.02 is not exact and a small tolerance is
        // needed.
        EXPECT_NEAR(controls.clock.key_time, 0.02 * i, 1e-6);
    }
    formula1_control(s, controls, ARROW_LEFT);  // 20 degrees per second for 0.06 s
    EXPECT_FLOAT_EQ(s.steer_angle, 1.2f);

    // After the longest idle a key still acts for one 60 Hz frame.
    for (int i = 0; i < 1000; ++i) formula1_physics(s, controls, 1000.0f);
    // The car stopped in the first long step, and at rest the wheels no longer centre. Reading the
    // angle here keeps the check about the key alone.
    const float before = s.steer_angle;
    formula1_control(s, controls, ARROW_LEFT);
    EXPECT_FLOAT_EQ(s.steer_angle, before + 20.0f / 60.0f);
}

// ---------------------------------------------------------------------------------------
// Motorbike

TEST(MotorbikeControls, EveryChangeScalesByTheSteppedTime)
{
    struct Case {
        float last_dt;
        double key_time;
        int key;
        float speed, handlebar;
        float speed_after, handlebar_after;
    };
    // Unlike the car, the bike scales its speed keys by time as well: 0.04 s gives +2 for UP and
    // -4 for DOWN. The limits of 600 and 30 are compared with the old value, so a full second from
    // 599 reaches 649 and a handlebar at 29 reaches 59.
    const Case cases[] = {
        {0.02f, 0.04, ARROW_UP, 100, 0, 102, 0},       // 50 per second
        {0.02f, 0.04, ARROW_DOWN, 100, 0, 96, 0},      // 100 per second
        {0.02f, 0.04, ARROW_LEFT, 100, 0, 100, 1.2f},  // 30 per second
        {0.02f, 0.04, ARROW_RIGHT, 100, 0, 100, -1.2f},
        {0.02f, 0.06, ARROW_UP, 0, 0, 3, 0},
        {0.02f, 0.08, ARROW_UP, 0, 0, 50 / 60.0f, 0},  // a pause: one 60 Hz frame's worth
        {0.0002f, 3, ARROW_LEFT, 0, 0, 0, 0.5f},
        {0.02f, 0, ARROW_UP, 10, 5, 10, 5},  // two keys without a step: nothing
        {0.02f, 0, ARROW_LEFT, 10, 5, 10, 5},
        {1, 1, ARROW_UP, 599, 0, 649, 0},  // limits tested before the change
        {1, 1, ARROW_UP, 600, 0, 600, 0},
        {0.1f, 0.1, ARROW_DOWN, 5, 0, -5, 0},  // below 0 until the next step
        {0.1f, 0.1, ARROW_DOWN, 0, 0, 0, 0},
        {1, 1, ARROW_LEFT, 0, 29, 0, 59},
        {1, 1, ARROW_LEFT, 0, 30, 0, 30},
        {1, 1, ARROW_RIGHT, 0, -29, 0, -59},
        {1, 1, ARROW_RIGHT, 0, -30, 0, -30},
    };
    for (const Case& c : cases) {
        VehicleState s = state_with(c.speed);
        // The clock's two values come first, then the handlebar, which the bike keeps in its
        // controls and not in the vehicle state.
        MotorbikeControls controls{{c.last_dt, c.key_time}, c.handlebar};
        motorbike_control(s, controls, c.key);
        EXPECT_FLOAT_EQ(s.speed, c.speed_after) << "key " << c.key << " time " << c.key_time;
        EXPECT_FLOAT_EQ(controls.handlebar, c.handlebar_after)
            << "key " << c.key << " time " << c.key_time;
        EXPECT_EQ(controls.clock.key_time, 0.0);
        EXPECT_EQ(s.steer_angle, 0.0f) << "the step derives the steering, not the key";
    }
}

TEST(MotorbikeControls, OtherSpecialKeysOnlyResetTheStepCount)
{
    for (const int key : OTHER_SPECIAL_KEYS) {
        VehicleState s = state_with(150);
        // A key time of two steps is a valid one, so an arrow would have changed something here.
        MotorbikeControls controls{{0.02f, 0.04}, 12};
        motorbike_control(s, controls, key);
        EXPECT_EQ(controls.clock.key_time, 0.0) << "key " << key;
        EXPECT_EQ(s.speed, 150.0f) << "key " << key;
        EXPECT_EQ(controls.handlebar, 12.0f) << "key " << key;
    }
}

TEST(MotorbikeStep, WorkedSteeringAndLeanValues)
{
    struct Case {
        float handlebar, speed;
        float steer, lean;
    };
    // dt 0: no coasting or centring, so the derived values show alone.
    const Case cases[] = {
        {30, 260, 30.0f / (260.0f / 30.0f + 1.0f), 30},
        {22, 300, 2, 22.0f * 300.0f / 260.0f},  // 1/11 of the handlebar at 300
        {-22, 300, -2, -22.0f * 300.0f / 260.0f},
        {15, 0, 15, 0},  // at rest the wheel turns fully
        {0, 200, 0, 0},
    };
    for (const Case& c : cases) {
        VehicleState s = state_with(c.speed);
        MotorbikeControls controls{{1, 0}, c.handlebar};
        motorbike_physics(s, controls, 0.0f);
        EXPECT_FLOAT_EQ(s.steer_angle, c.steer) << c.handlebar << " at " << c.speed;
        EXPECT_FLOAT_EQ(s.lean, c.lean) << c.handlebar << " at " << c.speed;
    }
}

TEST(MotorbikeStep, AtRestTheHandlebarTurnsButTheBikeNeitherTurnsNorLeans)
{
    VehicleState s;
    MotorbikeControls controls{{0.1f, 0.1}, 0};
    motorbike_control(s, controls, ARROW_LEFT);
    EXPECT_FLOAT_EQ(controls.handlebar, 3.0f);
    // Five seconds at speed 0: centring, lean and turning all have the speed as a factor, so each
    // stays put, while the steering divisor is 1 and the wheel shows the full 3 degrees.
    for (int i = 0; i < 10; ++i) motorbike_physics(s, controls, 0.5f);
    EXPECT_FLOAT_EQ(controls.handlebar, 3.0f);
    EXPECT_FLOAT_EQ(s.steer_angle, 3.0f);
    EXPECT_EQ(s.lean, 0.0f);
    EXPECT_EQ(s.heading, 180.0f);
    EXPECT_EQ(s.x, -3300.0f);
    EXPECT_EQ(s.z, -1200.0f);
}

// The same order as the car's step, with the steering and lean derived after centring. Swapping
// coasting and centring would take 130 / 80 off the handlebar instead of 120 / 80.
TEST(MotorbikeStep, CoastsCentresAndMovesAlongTheNewHeading)
{
    VehicleState s = state_with(130);
    MotorbikeControls controls{{1, 0}, 20};
    motorbike_physics(s, controls, 1.0f);
    // speed 120; handlebar 20 - 120 / 80 = 18.5; steer 18.5 / 5; d 120.
    EXPECT_FLOAT_EQ(s.speed, 120.0f);
    EXPECT_FLOAT_EQ(controls.handlebar, 18.5f);
    EXPECT_FLOAT_EQ(s.steer_angle, 3.7f);
    EXPECT_FLOAT_EQ(s.lean, 18.5f * 120.0f / 260.0f);
    // The bike divides distance times steering by 30 where the car divides by 100: 120 * 3.7 / 30
    // = 14.8, so the heading ends near 165.2.
    const float heading = 180.0f - 120.0f * 3.7f / 30.0f;
    EXPECT_FLOAT_EQ(s.heading, heading);
    EXPECT_NEAR(s.x, -3300.0 + 120.0 * std::cos(radians(heading)), 1e-3);
    EXPECT_NEAR(s.z, -1200.0 + 120.0 * std::sin(radians(heading)), 1e-3);
    EXPECT_FLOAT_EQ(s.distance, 120.0f);
    EXPECT_EQ(controls.clock.last_dt, 1.0f);
    EXPECT_EQ(controls.clock.key_time, 1.0);
}

TEST(MotorbikeStep, HandlebarCentringStopsAtZero)
{
    struct Case {
        float handlebar, speed, dt, expected;
    };
    // Speed 90 has coasted to 80 when centring applies, so exactly 80 / 80 = 1 comes off. The last
    // row is at rest, where even five seconds take off nothing.
    const Case cases[] = {
        {1, 90, 1, 0}, {-1, 90, 1, 0}, {10, 90, 1, 9}, {-10, 90, 1, -9}, {10, 0, 5, 10},
    };
    for (const Case& c : cases) {
        VehicleState s = state_with(c.speed);
        MotorbikeControls controls{{1, 0}, c.handlebar};
        motorbike_physics(s, controls, c.dt);
        EXPECT_FLOAT_EQ(controls.handlebar, c.expected) << c.handlebar << " at " << c.speed;
    }
}

TEST(MotorbikeStep, CoastingAndBrakingBelowZeroEndAtRest)
{
    struct Case {
        float speed, dt, expected;
    };
    // The bike coasts at the car's 10 per second: a quarter second takes 2.5 off 100. The row from
    // -5 is the state braking can leave, and its step must end at 0 without moving back.
    const Case cases[] = {{100, 1, 90}, {100, 0.25f, 97.5f}, {5, 1, 0}, {-5, 0.01f, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        VehicleState s = state_with(c.speed);
        MotorbikeControls controls;
        motorbike_physics(s, controls, c.dt);
        EXPECT_FLOAT_EQ(s.speed, c.expected) << c.speed << " for " << c.dt;
        EXPECT_GE(s.distance, 0.0f);
    }
}

TEST(MotorbikeControls, HoldingUpGainsFiftyPerSecondUntilPast600)
{
    VehicleState s;
    MotorbikeControls controls;
    // One step before the loop gives the first key its 0.02 s. Without it that key would add
    // nothing and the first assertion would fail.
    motorbike_physics(s, controls, 0.02f);
    float top = 0.0f;
    // Each round gains 1 and coasts off 0.2, so 600 is reached after about 750 rounds, well within
    // the loop.
    for (int i = 0; i < 2000; ++i) {
        const float before = s.speed;
        motorbike_control(s, controls, ARROW_UP);
        ASSERT_NEAR(s.speed - before, before < 600 ? 1.0f : 0.0f, 1e-4) << "at " << before;
        top = std::max(top, s.speed);
        motorbike_physics(s, controls, 0.02f);
    }
    EXPECT_GE(top, 600.0f);
    // The last key to act starts below 600 and adds 1. The bound depends on the step length, since
    // longer steps make larger gains.
    EXPECT_LT(top, 601.0f);
}

// ---------------------------------------------------------------------------------------
// Speed lines

TEST(SpeedLine, ExactBytes)
{
    struct Case {
        float speed;
        const char* formula1;
        const char* motorbike;
    };
    // The number shown is speed / 4, with six decimals for the car and one for the bike: 604.5
    // gives 151.125 and 151.1. The lines begin with a carriage return and have no newline, so on a
    // terminal each overwrites the last.
    const Case cases[] = {
        {0, "\r0.000000 km/h", "\r0.0 km/h"},
        {150, "\r37.500000 km/h", "\r37.5 km/h"},
        {2, "\r0.500000 km/h", "\r0.5 km/h"},
        {604.5f, "\r151.125000 km/h", "\r151.1 km/h"},
        {-8, "\r-2.000000 km/h", "\r-2.0 km/h"},
        {1234567, "\r308641.750000 km/h", "\r308641.8 km/h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formula1_speed_line(c.speed), c.formula1);
        EXPECT_EQ(motorbike_speed_line(c.speed), c.motorbike);
    }
}
