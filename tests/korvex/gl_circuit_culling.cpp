// Placed objects out of view are not sent: a row of objects reaching out of the picture on
// both sides and beyond the far plane draws the same pixels as the whole list, with fewer
// objects sent; the state after the scene is the one the whole list leaves.
#include "common/circuit_file.h"
#include "common/file_io.h"
#include "common/object_file.h"
#include "korvex/circuit_scene.h"
#include "korvex/render_menu.h"
#include "korvex/startup.h"
#include "tests/korvex/gl_scene_setup.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

using namespace korvex;

namespace {

std::vector<unsigned char> frame(const std::function<void()>& draw, GLfloat diffuse_after[4])
{
    glClearColor(0.8f, 0.8f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    // Standing above the road at x = 0, looking along -z and a little down.
    glRotatef(10, 1, 0, 0);
    glTranslatef(0, -80, 0);
    draw();
    glPopMatrix();
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse_after);
    glFinish();
    std::vector<unsigned char> pixels(GL_TEST_WINDOW_SIZE * GL_TEST_WINDOW_SIZE * 4);
    glReadPixels(0, 0, GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return pixels;
}

TEST(CircuitCulling, ObjectsOutOfViewAreNotSentAndNothingShows)
{
    reset_gl_state();
    init_run_gl_state();
    EmptyDirectory dir;
    WorkingDirectory in(dir.path());
    // A post 20 wide and 100 high, and a sign whose last colour is its own.
    const ObjectPolygon post{
        {0.9f, 0.2f, 0.1f, 1}, "", false, {{-10, 0, 0}, {10, 0, 0}, {10, 0, 100}, {-10, 0, 100}}};
    const ObjectPolygon sign{{0.1f, 0.3f, 0.9f, 0.7f},
                             "",
                             false,
                             {{-30, 5, 60}, {30, 5, 60}, {30, 5, 90}, {-30, 5, 90}}};
    ASSERT_TRUE(write_file_atomically("post.ogl", format_object_file({post})));
    ASSERT_TRUE(write_file_atomically("sign.ogl", format_object_file({post, sign})));
    Circuit circuit;
    circuit.sections = {{{-100, 50, 0}, {100, 50, 0}, 0}, {{-100, 50, -9000}, {100, 50, -9000}, 0}};
    int number = 0;
    // Rows across the view at several depths, from in front of the eye to beyond the far
    // plane (5000), some turned and scaled; the last one out of view.
    for (int z = 300; z >= -7000; z -= 700)
        for (int x = -6000; x <= 6000; x += 400)
            circuit.objects.push_back({++number,
                                       (x / 400) % 3 == 0 ? "sign.ogl" : "post.ogl",
                                       {x, 50, z},
                                       1.0f + (x / 400 % 2),
                                       x / 10});
    circuit.objects.push_back({++number, "post.ogl", {0, 50, 2000}, 1.0f, 0});

    testing::internal::CaptureStdout();
    const int list = build_circuit_scene(circuit.sections, circuit.sections, circuit.objects);
    testing::internal::GetCapturedStdout();
    ASSERT_GT(list, 0);
    ASSERT_TRUE(circuit_scene_culls(list));
    reshape_view(GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE);

    GLfloat whole_after[4], culled_after[4];
    const auto whole = frame([&] { glCallList(static_cast<GLuint>(list)); }, whole_after);
    int sent = 0;
    const auto culled = frame([&] { sent = draw_circuit_scene(list); }, culled_after);
    int differing = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) differing += whole[i] != culled[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
    GLfloat ignored[4];
    const auto empty = frame([] {}, ignored);
    int shown = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) shown += whole[i] != empty[i] ? 1 : 0;
    EXPECT_GT(shown, 20000) << "the road and the objects fill the picture";
    EXPECT_GT(sent, 10);
    EXPECT_LT(sent, static_cast<int>(circuit.objects.size()) / 2);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(culled_after[i], whole_after[i]) << i;

    delete_circuit_scene(list);
    EXPECT_FALSE(glIsList(static_cast<GLuint>(list)));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
