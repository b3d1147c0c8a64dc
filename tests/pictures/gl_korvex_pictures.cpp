// korvex's pictures on the sample world: the three views of both vehicles and every render
// option, each the same pixel for pixel as the reference taken before the scene was batched.
#include "korvex/app_state.h"
#include "korvex/camera.h"
#include "korvex/circuit_scene.h"
#include "korvex/driving_screen.h"
#include "korvex/render_menu.h"
#include "korvex/selection_screen.h"
#include "korvex/startup.h"
#include "korvex/vehicle.h"
#include "korvex/world_folders.h"
#include "tests/korvex/gl_scene_setup.h"
#include "tests/pictures/gl_read_back.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvex;

namespace {

// Small pictures keep the references small; the frustum stretches to any window shape.
constexpr int WIDTH = 256;
// At 256 by 192 a picture takes 147456 bytes; a change to either size fails the size checks
// against the stored references.
constexpr int HEIGHT = 192;

// One picture: the reference's name, the camera and the options to flip. The options are applied
// in order, and one may stand twice.
struct Shot {
    const char* name;
    ViewMode mode;
    float yaw, pitch, distance;
    std::vector<RenderMenuValue> options;  // flipped before the frame, flipped back after
};

// The state drawn from lives in globals, so SetUp puts it back to defaults and each test starts
// from the same options, camera and vehicle. take() starts a vehicle once and draws its shots in
// turn with frame(), which must therefore undo what it flips.
class KorvexPictures : public testing::Test {
protected:
    void SetUp() override
    {
        reset_gl_state();
        init_run_gl_state();
        render_options = RenderOptions{};
        camera = CameraState{};
        app_state = AppState{};
        vehicle_state = VehicleState{};
        world_folders = WorldFolders{};
    }
    void TearDown() override
    {
        // SetUp does not reset driving_screen, so the deleted list's number would otherwise last
        // into the next test.
        delete_circuit_scene(driving_screen.circuit_list);
        driving_screen.circuit_list = -1;
        // OpenGL keeps an error until it is asked for, so one check here covers the drawing of the
        // whole test.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    static RgbPicture frame(const Shot& shot)
    {
        for (RenderMenuValue v : shot.options) apply_render_option(v);
        camera.view_mode = shot.mode;
        // Current and target angles are set alike, so the camera has no turn left to make towards
        // its target.
        camera.camera_yaw = camera.target_yaw = shot.yaw;
        camera.camera_pitch = camera.target_pitch = shot.pitch;
        app_state.camera_distance = shot.distance;
        reshape_view(WIDTH, HEIGHT);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw_driving_frame();
        RgbPicture p = read_back(WIDTH, HEIGHT);
        // Each call flips an option, so going through the same list again undoes it: with
        // {MENU_WIREFRAME} the option is flipped twice and ends where it began.
        for (RenderMenuValue v : shot.options) apply_render_option(v);
        // Flipping the smoothing twice more leaves it flat: back to the start's smooth.
        render_options.smooth_shading = false;
        glShadeModel(GL_SMOOTH);
        return p;
    }

    // One started scene serves all the shots of a call. A fatal assertion in expect_same_picture
    // leaves only that function, so the loop goes on to the next shot and the capture is still
    // ended below.
    void take(VehicleKind kind, const std::vector<Shot>& shots)
    {
        WorkingDirectory in(SOURCE_DIR "/data");
        testing::internal::CaptureStdout();
        start_driving(kind);
        for (const Shot& s : shots) {
            SCOPED_TRACE(s.name);
            expect_same_picture(s.name, frame(s));
        }
        testing::internal::GetCapturedStdout();
    }
};

// Each shot with options repeats the camera of a plain one, so a difference between the two comes
// from the options: korvex_f1_cull stands at 210, 10, 200 like korvex_f1_chase_turned. The flat
// shot lists smoothing twice, as it is the second flip that leaves the shading flat.
TEST_F(KorvexPictures, Formula1InEveryViewAndOption)
{
    take(VEHICLE_FORMULA1,
         {
             {"korvex_f1_chase", VIEW_CHASE, 0, 0, 90, {}},
             {"korvex_f1_chase_turned", VIEW_CHASE, 210, 10, 200, {}},
             {"korvex_f1_chase_far", VIEW_CHASE, 300, 25, 2500, {}},
             {"korvex_f1_onboard", VIEW_ONBOARD, 263, 10, 90, {}},
             {"korvex_f1_fixed", VIEW_FIXED, 260, 3, 90, {}},
             {"korvex_f1_wireframe", VIEW_CHASE, 0, 0, 90, {MENU_WIREFRAME}},
             {"korvex_f1_wireframe_turned", VIEW_CHASE, 210, 10, 200, {MENU_WIREFRAME}},
             {"korvex_f1_wireframe_onboard", VIEW_ONBOARD, 263, 10, 90, {MENU_WIREFRAME}},
             {"korvex_f1_wireframe_fixed", VIEW_FIXED, 260, 3, 90, {MENU_WIREFRAME}},
             {"korvex_f1_cull", VIEW_CHASE, 210, 10, 200, {MENU_CULL_BACK_FACES}},
             {"korvex_f1_flat",
              VIEW_CHASE,
              210,
              10,
              200,
              {MENU_SMOOTH_SHADING, MENU_SMOOTH_SHADING}},
             {"korvex_f1_opaque", VIEW_CHASE, 210, 10, 200, {MENU_BLENDING}},
             {"korvex_f1_scenery_plain", VIEW_CHASE, 210, 10, 200, {MENU_SCENERY_TEXTURES}},
             {"korvex_f1_vehicle_plain", VIEW_CHASE, 0, 0, 90, {MENU_VEHICLE_TEXTURES}},
             {"korvex_f1_all_options",
              VIEW_CHASE,
              210,
              10,
              200,
              {MENU_WIREFRAME, MENU_CULL_BACK_FACES, MENU_BLENDING, MENU_SCENERY_TEXTURES,
               MENU_VEHICLE_TEXTURES}},
         });
}

// The wireframe shot shares the chase shot's camera: 45, 5, 90.
TEST_F(KorvexPictures, MotorbikeInEveryView)
{
    take(VEHICLE_MOTORBIKE, {
                                {"korvex_moto_chase", VIEW_CHASE, 45, 5, 90, {}},
                                {"korvex_moto_onboard", VIEW_ONBOARD, 263, 10, 90, {}},
                                {"korvex_moto_fixed", VIEW_FIXED, 280, 0, 90, {}},
                                {"korvex_moto_wireframe", VIEW_CHASE, 45, 5, 90, {MENU_WIREFRAME}},
                            });
}

}  // namespace
