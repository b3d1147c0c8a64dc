// The selection screen's list, spin, keys and mouse, driven without a window.
#include "korvex/app_state.h"
#include "korvex/selection_screen.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

using namespace korvex;

namespace {

// Feeds key codes, clock readings and mouse events straight to the selection functions, then
// checks the action a key returns and what is left in two globals, selection_screen and app_state.
// The tests share those globals, so SetUp puts them back to a known state before each one. A test
// then fills the list with add and looks entries up by position with entry. The times given to
// selection_advance are absolute milliseconds, so each turn depends on the tick stored by the call
// before.
class SelectionScreen : public testing::Test {
protected:
    void SetUp() override
    {
        selection_screen.vehicle_list.clear();
        // The pointer refers into the list just cleared, so it has to be reset along with it.
        selection_screen.current_vehicle = nullptr;
        app_state.camera_distance = CAMERA_DISTANCE_START;
        app_state.last_tick_ms = 0;
        app_state.mouse_x = app_state.mouse_y = 0;
    }
    // As add_vehicle_entry leaves the list, without loading a file.
    void add(int list, VehicleKind kind)
    {
        selection_screen.vehicle_list.push_front(VehicleEntry{list, 0.0f, kind});
        selection_screen.current_vehicle = &selection_screen.vehicle_list.front();
    }
    // Position 0 is the newest entry, because add pushes to the front: after add(11) and add(12),
    // entry(0) holds list 12. Keep i below the list's size, since std::next checks no bounds.
    VehicleEntry& entry(int i) { return *std::next(selection_screen.vehicle_list.begin(), i); }
};

TEST_F(SelectionScreen, TabCyclesNewestFirstAndWraps)
{
    add(11, VEHICLE_MOTORBIKE);
    add(12, VEHICLE_FORMULA1);
    EXPECT_EQ(selection_screen.current_vehicle->kind, VEHICLE_FORMULA1);
    EXPECT_EQ(selection_handle_key(KEY_TAB), SelectionAction::NONE);
    EXPECT_EQ(selection_screen.current_vehicle, &entry(1));
    EXPECT_EQ(selection_screen.current_vehicle->kind, VEHICLE_MOTORBIKE);
    selection_handle_key(KEY_TAB);
    EXPECT_EQ(selection_screen.current_vehicle, &entry(0));
}

TEST_F(SelectionScreen, TabWithOneOrNoVehicle)
{
    selection_handle_key(KEY_TAB);
    EXPECT_EQ(selection_screen.current_vehicle, nullptr);
    add(11, VEHICLE_MOTORBIKE);
    selection_handle_key(KEY_TAB);
    EXPECT_EQ(selection_screen.current_vehicle, &entry(0));
}

TEST_F(SelectionScreen, OnlyTheSelectedVehicleTurns)
{
    add(11, VEHICLE_MOTORBIKE);
    add(12, VEHICLE_FORMULA1);
    // The first idle step measures from 0, the time since GLUT started.
    selection_advance(500);
    // The spin is 20 degrees a second: 500 ms give 10, and the 1000 ms up to the next call bring
    // it to 30.
    EXPECT_FLOAT_EQ(entry(0).angle, 10.0f);
    EXPECT_EQ(entry(1).angle, 0.0f);
    selection_advance(1500);
    EXPECT_FLOAT_EQ(entry(0).angle, 30.0f);
    selection_handle_key(KEY_TAB);
    selection_advance(2000);
    EXPECT_FLOAT_EQ(entry(0).angle, 30.0f);  // frozen where it was left
    // Measured from the shared tick of 1500, not from 0: 500 ms give 10 degrees.
    EXPECT_FLOAT_EQ(entry(1).angle, 10.0f);
    EXPECT_EQ(app_state.last_tick_ms, 2000);

    // Never wrapped.
    selection_advance(2000 + 50 * 400);
    // 20000 ms add 400 degrees to the 10 already there; reduced modulo 360 it would read 50.
    EXPECT_FLOAT_EQ(entry(1).angle, 410.0f);
}

TEST_F(SelectionScreen, IdleWithoutVehicleStillTracksTime)
{
    selection_advance(700);
    EXPECT_EQ(app_state.last_tick_ms, 700);
}

TEST_F(SelectionScreen, EnterStartsOnlyWithAVehicle)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(selection_handle_key(KEY_ENTER), SelectionAction::NONE);
    const std::string said = testing::internal::GetCapturedStdout();
    // The octal escapes are single Latin-1 bytes (\351 is e acute), so the comparison does not
    // depend on this source's encoding.
    EXPECT_EQ(said, "Aucun v\351hicule n'a pu \352tre charg\351 : impossible de d\351marrer.\n");

    add(12, VEHICLE_FORMULA1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(selection_handle_key(KEY_ENTER), SelectionAction::START_DRIVING);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(SelectionScreen, KeysThatChangeNothingHere)
{
    add(12, VEHICLE_FORMULA1);
    EXPECT_EQ(selection_handle_key(KEY_ESC), SelectionAction::QUIT);
    const unsigned char keys[] = {'a', '1', ' ', 255};
    for (unsigned char key : keys) EXPECT_EQ(selection_handle_key(key), SelectionAction::NONE);
    EXPECT_EQ(selection_screen.current_vehicle, &entry(0));
    EXPECT_EQ(app_state.camera_distance, CAMERA_DISTANCE_START);
}

TEST_F(SelectionScreen, PlusMinusPresetTheDrivingDistance)
{
    for (int i = 0; i < 3; ++i) selection_handle_key(KEY_PLUS);
    // 90 / 1.5 three times, each quotient stored as a float.
    float expected = 90.0f;
    for (int i = 0; i < 3; ++i) expected = static_cast<float>(expected / 1.5);
    // Compared exactly, so the rounding to float has to happen after each division: 60, 40, then
    // about 26.67.
    EXPECT_EQ(app_state.camera_distance, expected);
    EXPECT_NEAR(app_state.camera_distance, 26.67f, 0.01f);
    selection_handle_key(KEY_MINUS);
    EXPECT_NEAR(app_state.camera_distance, 40.0f, 1e-4f);
}

TEST_F(SelectionScreen, MouseKeepsTheDragAnchor)
{
    // Neither a right press nor a left release may move the anchor from SetUp's 0, 0.
    selection_mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 5, 6);
    selection_mouse(GLUT_LEFT_BUTTON, GLUT_UP, 7, 8);
    EXPECT_EQ(app_state.mouse_x, 0);
    EXPECT_EQ(app_state.mouse_y, 0);
    selection_mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 40, 50);
    EXPECT_EQ(app_state.mouse_x, 40);
    EXPECT_EQ(app_state.mouse_y, 50);
    selection_motion(60, 70);
    EXPECT_EQ(app_state.mouse_x, 60);
    EXPECT_EQ(app_state.mouse_y, 70);
}

}  // namespace
