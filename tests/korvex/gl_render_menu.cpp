// The render options: each menu value flips its flag and the GL state it names; the texture
// entries rebuild the scenery and reload the vehicle.
#include "korvex/circuit_scene.h"
#include "korvex/driven_circuit.h"
#include "korvex/driving_screen.h"
#include "korvex/render_menu.h"
#include "korvex/selection_screen.h"
#include "korvex/startup.h"
#include "tests/korvex/gl_scene_setup.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <vector>

using namespace korvex;

namespace fs = std::filesystem;

namespace {

// Feeds menu values to apply_render_option and checks that the flag in render_options, the state
// read back from GL, the circuit display list and the vehicle reload agree afterwards. Flags,
// hooks and list number are globals, so the fixture sets them up and clears them around each test.
// The model loader is replaced by a recorder that appends its argument to this vector, which shows
// both whether a reload happened and with which value. The scenery tests build a real circuit
// list, toggle the option and capture the drawn vertices to see whether they carry texture
// coordinates.
std::vector<bool> reloads;
void record_reload(bool with_textures) { reloads.push_back(with_textures); }

class RenderMenu : public testing::Test {
protected:
    void SetUp() override
    {
        reset_gl_state();
        init_run_gl_state();  // blending on, as at start-up
        init_texture_state();
        render_options.wireframe = render_options.cull_back_faces = render_options.smooth_shading =
            false;
        render_options.blending = true;
        render_options.scenery_textures = render_options.vehicle_textures = true;
        vehicle_hooks = VehicleHooks{};
        vehicle_hooks.load_models = record_reload;
        reloads.clear();
    }
    void TearDown() override
    {
        if (driving_screen.circuit_list > 0)
            glDeleteLists(static_cast<GLuint>(driving_screen.circuit_list), 1);
        driving_screen.circuit_list = -1;
        driven_circuit = DrivenCircuit{};
        vehicle_hooks = VehicleHooks{};
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
};

struct ToggleCase {
    RenderMenuValue value;
    const char* name;
    // Both members are callables because they must be read afresh after each toggle; a plain bool
    // would freeze the value from when the table was built.
    std::function<bool()> flag;
    std::function<bool()> state_on;  // the GL state read back agrees with the flag
};

TEST_F(RenderMenu, EachOptionTogglesItsState)
{
    const ToggleCase cases[] = {
        {MENU_WIREFRAME, "wireframe", [] { return render_options.wireframe; },
         [] {
             // GL returns two values for this state, front then back, so get_int would show only
             // the first.
             GLint modes[2] = {};
             glGetIntegerv(GL_POLYGON_MODE, modes);
             EXPECT_EQ(modes[0], modes[1]);  // front and back alike
             return modes[0] == GL_LINE;
         }},
        {MENU_CULL_BACK_FACES, "culling", [] { return render_options.cull_back_faces; },
         [] { return glIsEnabled(GL_CULL_FACE) == GL_TRUE; }},
        {MENU_SMOOTH_SHADING, "smoothing", [] { return render_options.smooth_shading; },
         [] { return get_int(GL_SHADE_MODEL) == GL_SMOOTH; }},
        {MENU_BLENDING, "blending", [] { return render_options.blending; },
         [] { return glIsEnabled(GL_BLEND) == GL_TRUE; }},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool start = c.flag();
        // Three rounds show a real toggle and not a one-way switch. Wireframe starts false and
        // goes true, false, true; blending starts true and goes false, true, false.
        for (int round = 1; round <= 3; ++round) {
            // The return value asks the caller to quit, so an ordinary option must give false.
            EXPECT_FALSE(apply_render_option(c.value));
            const bool expected = round % 2 == 1 ? !start : start;
            EXPECT_EQ(c.flag(), expected) << "round " << round;
            EXPECT_EQ(c.state_on(), expected) << "round " << round;
        }
    }
    // Culling keeps GL's own choice of back faces and front winding.
    EXPECT_EQ(get_int(GL_CULL_FACE_MODE), GL_BACK);
    EXPECT_EQ(get_int(GL_FRONT_FACE), GL_CCW);
}

TEST_F(RenderMenu, FirstSelectionsFromTheStartState)
{
    // Smoothing: the flag starts false while the picture is smooth already, so the first
    // selection keeps it smooth and the second makes it flat.
    apply_render_option(MENU_SMOOTH_SHADING);
    EXPECT_EQ(get_int(GL_SHADE_MODEL), GL_SMOOTH);
    apply_render_option(MENU_SMOOTH_SHADING);
    EXPECT_EQ(get_int(GL_SHADE_MODEL), GL_FLAT);
    // Blending starts on: the first selection turns it off.
    apply_render_option(MENU_BLENDING);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(RenderMenu, QuitAndUnknownValues)
{
    EXPECT_TRUE(apply_render_option(MENU_QUIT));
    // None of these may be taken for an option: the checks below compare all six flags with the
    // values from SetUp.
    for (int value : {0, 3, 10, 19, 21, -4}) {
        EXPECT_FALSE(apply_render_option(value)) << value;
    }
    EXPECT_FALSE(render_options.wireframe || render_options.cull_back_faces ||
                 render_options.smooth_shading);
    EXPECT_TRUE(render_options.blending && render_options.scenery_textures &&
                render_options.vehicle_textures);
    EXPECT_TRUE(reloads.empty());
    // SetUp does not assign this number; -1 is what TearDown leaves behind, so a scenery rebuild
    // would show here.
    EXPECT_EQ(driving_screen.circuit_list, -1);
}

TEST_F(RenderMenu, VehicleTexturesReloadTheModels)
{
    apply_render_option(MENU_VEHICLE_TEXTURES);
    apply_render_option(MENU_VEHICLE_TEXTURES);
    // The loader receives the flag after the flip. It starts true, so the first selection passes
    // false and the second true.
    EXPECT_EQ(reloads, (std::vector<bool>{false, true}));
    EXPECT_TRUE(render_options.vehicle_textures);
    EXPECT_TRUE(render_options.scenery_textures);
}

// Texture coordinates of the textured square in the scenery fixture's Circuits/Velmo.cir.
std::vector<std::pair<float, float>> square_tex_coords()
{
    // One unit wider than the 0 to 10 square on each side, so that its edges are not clipped.
    constexpr OrthoBox box{-1, 11, -1, 11, -100, 100};
    box.apply();
    // A vertex drawn without a texture coordinate takes the current one, so 0.25 marks the
    // untextured vertices in the capture.
    glTexCoord2f(0.25f, 0.25f);
    const auto prims = capture_feedback([] { draw_circuit(); });
    std::vector<std::pair<float, float>> coords;
    for (const auto& p : prims)
        for (const auto& v : p.vertices) {
            double m[3];
            box.to_model(v, m);
            // Half a unit of slack keeps corners at 0 and 10 despite rounding, and drops vertices
            // that lie outside the square or were cut at the box edge.
            if (m[0] > -0.5 && m[0] < 10.5 && m[1] > -0.5 && m[1] < 10.5)
                coords.emplace_back(v.s, v.t);
        }
    return coords;
}

TEST_F(RenderMenu, SceneryTexturesRebuildTheCircuit)
{
    WorkingDirectory in(SCENE_FIXTURES);
    testing::internal::CaptureStdout();
    driven_circuit.circuit = read_circuit_file(CIRCUIT_PATH);
    ASSERT_TRUE(driven_circuit.circuit);
    driving_screen.circuit_list = build_circuit_scene(*driven_circuit.circuit);
    const int first = driving_screen.circuit_list;

    apply_render_option(MENU_SCENERY_TEXTURES);
    EXPECT_FALSE(render_options.scenery_textures);
    EXPECT_GT(driving_screen.circuit_list, 0);
    EXPECT_FALSE(glIsList(static_cast<GLuint>(first))) << "old list kept";
    for (const auto& st : square_tex_coords()) {
        EXPECT_EQ(st.first, 0.25f);  // no coordinate of its own: untextured
        EXPECT_EQ(st.second, 0.25f);
    }
    EXPECT_EQ(square_tex_coords().size(), 6u);

    const int second = driving_screen.circuit_list;
    apply_render_option(MENU_SCENERY_TEXTURES);
    EXPECT_TRUE(render_options.scenery_textures);
    EXPECT_FALSE(glIsList(static_cast<GLuint>(second)));
    const auto coords = square_tex_coords();
    ASSERT_EQ(coords.size(), 6u);
    bool corner_11 = false;
    for (const auto& st : coords) corner_11 = corner_11 || (st.first == 1.0f && st.second == 1.0f);
    EXPECT_TRUE(corner_11) << "textured again";

    // Each rebuild reads the objects again, and says so.
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string report = "Fin de lecture du fichier de donn\351es 'Objets/textured.ogl'.\n\n";
    size_t count = 0;
    for (size_t at = printed.find(report); at != std::string::npos;
         at = printed.find(report, at + 1))
        ++count;
    EXPECT_EQ(count, 3u);
    EXPECT_TRUE(reloads.empty());
}

TEST_F(RenderMenu, RebuildWithTheCircuitGoneKeepsTheCircuit)
{
    // The circuit as it was read is rebuilt: the file removed, or a fifo in its place, since
    // changes nothing on screen, and nothing reads the file.
    EmptyDirectory world;
    fs::copy(SCENE_FIXTURES, world.path(), fs::copy_options::recursive);
    WorkingDirectory in(world.path());
    testing::internal::CaptureStdout();
    driven_circuit.circuit = read_circuit_file(CIRCUIT_PATH);
    ASSERT_TRUE(driven_circuit.circuit);
    driving_screen.circuit_list = build_circuit_scene(*driven_circuit.circuit);
    const auto before = square_tex_coords();
    fs::remove(CIRCUIT_PATH);
    ASSERT_EQ(mkfifo(CIRCUIT_PATH, 0600), 0);
    const int old = driving_screen.circuit_list;
    apply_render_option(MENU_SCENERY_TEXTURES);
    apply_render_option(MENU_SCENERY_TEXTURES);
    testing::internal::GetCapturedStdout();
    EXPECT_GT(driving_screen.circuit_list, 0);
    EXPECT_FALSE(glIsList(static_cast<GLuint>(old)));
    EXPECT_EQ(square_tex_coords(), before) << "the circuit is drawn as before";

    // No circuit was ever read (the usual one missing): there is nothing to rebuild.
    glDeleteLists(static_cast<GLuint>(driving_screen.circuit_list), 1);
    driven_circuit = DrivenCircuit{};
    driving_screen.circuit_list = 0;
    apply_render_option(MENU_SCENERY_TEXTURES);
    EXPECT_EQ(driving_screen.circuit_list, 0);
    draw_circuit();  // draws nothing, and no error
}

}  // namespace
