// The sample circuit's road and kerbs in every view, near and far, the chase camera pulled
// far back and raised: the scene must show what the flat track shows from above it, the
// ground, the kerbs and the road painted in that order over each other.
#include "common/circuit_file.h"
#include "korvex/app_state.h"
#include "korvex/camera.h"
#include "korvex/circuit_scene.h"
#include "korvex/driving_screen.h"
#include "korvex/startup.h"
#include "korvex/vehicle.h"
#include "tests/korvex/gl_scene_setup.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace korvex;

namespace {

// 2.5 times the program's window: far stretches of road still cover some pixels.
constexpr int WIDTH = 5 * WINDOW_WIDTH / 2;
constexpr int HEIGHT = 5 * WINDOW_HEIGHT / 2;

class CircuitDistance : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        test_window_ = glutGetWindow();
        glutInitWindowPosition(0, 0);
        glutInitWindowSize(WIDTH, HEIGHT);
        window_ = glutCreateWindow("distance-test");
    }
    static void TearDownTestSuite()
    {
        glutDestroyWindow(window_);
        glutSetWindow(test_window_);
    }

    void SetUp() override
    {
        ASSERT_GT(window_, 0);
        glutSetWindow(window_);
        reset_gl_state();
        init_run_gl_state();
        reshape_view(WIDTH, HEIGHT);
        const auto velmo = read_circuit_file(SOURCE_DIR "/data/Circuits/Velmo.cir");
        ASSERT_TRUE(velmo);
        sections_ = velmo->sections;
        // The track alone: a tree in front of the road would only get in the way.
        ASSERT_TRUE(write_circuit_file(dir_.path() + "/piste.cir", Circuit{sections_, {}}));
        scene_ = build_circuit_scene(dir_.path() + "/piste.cir");
        ASSERT_GT(scene_, 0);
        bottom_up_ = build_bottom_up();

        saved_hooks_ = vehicle_hooks;
        saved_state_ = vehicle_state;
        saved_distance_ = app_state.camera_distance;
        formula1_install(vehicle_hooks);
        vehicle_hooks.draw = nullptr;  // the track alone
        vehicle_state = VehicleState{};
    }
    void TearDown() override
    {
        glDeleteLists(static_cast<GLuint>(scene_), 1);
        glDeleteLists(bottom_up_, 1);
        driving_screen.circuit_list = -1;
        vehicle_hooks = saved_hooks_;
        vehicle_state = saved_state_;
        app_state.camera_distance = saved_distance_;
        camera.view_mode = VIEW_CHASE;
        camera.camera_yaw = camera.camera_pitch = 0;
    }

    // The same ground, kerbs and road, each painted over the one before whatever the depth:
    // what a flat track shows from above it. The depth test stays on against the cleared
    // buffer only, so that the far plane cuts the layers as it cuts the scene.
    GLuint build_bottom_up() const
    {
        const GLfloat green[4] = {0.0f, 0.7f, 0.0f, 1.0f};
        const GLfloat grey[4] = {0.7f, 0.7f, 0.7f, 1.0f};
        const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glPushAttrib(GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, green);
        glBegin(GL_POLYGON);
        for (const auto& c : {std::array<float, 2>{20000, 20000},
                              {-20000, 20000},
                              {-10000, -20000},
                              {20000, -20000}})
            glVertex3f(c[0], GROUND_Y, c[1]);
        glEnd();
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
        glBegin(GL_QUAD_STRIP);
        for (const CircuitSection& s : sections_) {
            const SectionVertices k = kerb_vertices(s);
            glVertex3dv(k.left.data());
            glVertex3dv(k.right.data());
        }
        glEnd();
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, grey);
        glBegin(GL_QUAD_STRIP);
        for (const CircuitSection& s : sections_) {
            glVertex3d(s.left.x, s.left.y - ROAD_DROP, s.left.z);
            glVertex3d(s.right.x, s.right.y - ROAD_DROP, s.right.z);
        }
        glEnd();
        glPopAttrib();
        glEndList();
        return list;
    }

    // The frame of the current view with `list` as the circuit. The normal points up, so
    // that every layer is lit alike in every direction (no vehicle leaves one of its own).
    std::vector<unsigned char> frame(GLuint list) const
    {
        driving_screen.circuit_list = static_cast<int>(list);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glNormal3f(0, 1, 0);
        draw_driving_frame();
        glFinish();
        std::vector<unsigned char> rgb(static_cast<size_t>(WIDTH) * HEIGHT * 3);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }

    // Pixels of the scene that differ from the track painted bottom up; the first few are
    // reported.
    int differences(const std::string& what) const
    {
        const auto scene = frame(static_cast<GLuint>(scene_));
        const auto expected = frame(bottom_up_);
        int wrong = 0;
        for (size_t i = 0; i < scene.size(); i += 3) {
            bool same = true;
            for (size_t k = 0; k < 3; ++k)
                same = same && std::abs(scene[i + k] - expected[i + k]) <= 2;
            if (same) continue;
            if (++wrong <= 3)
                ADD_FAILURE() << what << ": pixel " << (i / 3) % WIDTH << "," << (i / 3) / WIDTH
                              << " is " << int(scene[i]) << "," << int(scene[i + 1]) << ","
                              << int(scene[i + 2]) << " where the track painted bottom up has "
                              << int(expected[i]) << "," << int(expected[i + 1]) << ","
                              << int(expected[i + 2]);
        }
        return wrong;
    }

    EmptyDirectory dir_;
    std::vector<CircuitSection> sections_;
    int scene_ = 0;
    GLuint bottom_up_ = 0;
    VehicleHooks saved_hooks_;
    VehicleState saved_state_;
    float saved_distance_ = 0;

    static int test_window_;
    static int window_;
};

int CircuitDistance::test_window_ = 0;
int CircuitDistance::window_ = 0;

TEST_F(CircuitDistance, SceneIsTheTrackPaintedBottomUpInEveryView)
{
    struct View {
        ViewMode mode;
        int presses;  // of "-" on the selection screen
        float pitch;  // as a mouse drag leaves it; positive raises the chase camera
    };
    // Raised and pulled far back, the chase camera looks down on the far road: there the
    // kerbs, 0.1 under it, used to win the depth test.
    const View views[] = {
        {VIEW_FIXED, 0, 0}, {VIEW_FIXED, 0, 30}, {VIEW_ONBOARD, 0, 10}, {VIEW_CHASE, 0, 0},
        {VIEW_CHASE, 8, 0}, {VIEW_CHASE, 8, 20}, {VIEW_CHASE, 9, 10},
    };
    for (const View& v : views) {
        camera.view_mode = v.mode;
        app_state.camera_distance =
            static_cast<float>(CAMERA_DISTANCE_START * std::pow(CAMERA_ZOOM_STEP, v.presses));
        camera.camera_pitch = v.pitch;
        for (int yaw = 45; yaw < 360; yaw += 90) {
            camera.camera_yaw = static_cast<float>(yaw);
            const std::string what = "view " + std::to_string(int(v.mode)) + ", " +
                                     std::to_string(v.presses) + " presses, pitch " +
                                     std::to_string(int(v.pitch)) + ", yaw " + std::to_string(yaw);
            EXPECT_EQ(differences(what), 0) << what;
        }
    }
}

TEST_F(CircuitDistance, SceneLeavesDepthAndColourWritesOn)
{
    frame(static_cast<GLuint>(scene_));
    GLboolean depth_write = GL_FALSE, colour_write[4] = {};
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_write);
    glGetBooleanv(GL_COLOR_WRITEMASK, colour_write);
    EXPECT_TRUE(depth_write);
    for (GLboolean c : colour_write) EXPECT_TRUE(c);
}

}  // namespace
