// The circuit scene list, read back in feedback mode: ground, road, kerbs and placed objects.
#include "korvex/circuit_scene.h"
#include "korvex/driving_screen.h"
#include "korvex/render_menu.h"
#include "korvex/selection_screen.h"
#include "tests/korvex/gl_scene_setup.h"
#include "tests/support/texture_definitions.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace korvex;

namespace {

using Point = std::array<double, 3>;
using Colour = std::array<float, 3>;

// The whole ground in view; y gets a narrow range so the drops are told apart.
constexpr OrthoBox WORLD_BOX{-25000, 25000, -100, 100, -25000, 25000};
constexpr double TOLERANCE = 0.02;

constexpr Colour GREEN{0.0f, 0.7f, 0.0f};
constexpr Colour GREY{0.7f, 0.7f, 0.7f};
constexpr Colour WHITE{1.0f, 1.0f, 1.0f};

struct Triangle {
    Point v[3];
    Colour colour;
};

class CircuitScene : public testing::Test {
protected:
    void SetUp() override
    {
        reset_gl_state();
        light_shows_diffuse();
        render_options.scenery_textures = true;
    }
    void TearDown() override
    {
        if (list_ > 0) glDeleteLists(static_cast<GLuint>(list_), 1);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Builds the circuit and returns its triangles in drawing order (feedback splits every
    // polygon and quad into triangles); `printed` receives what the build wrote.
    std::vector<Triangle> build(const std::string& circuit, std::string* printed = nullptr)
    {
        WorkingDirectory in(SCENE_FIXTURES);
        testing::internal::CaptureStdout();
        list_ = build_circuit_scene(circuit);
        const std::string out = testing::internal::GetCapturedStdout();
        if (printed) *printed = out;
        EXPECT_GT(list_, 0);
        return draw(WORLD_BOX);
    }

    std::vector<Triangle> draw(const OrthoBox& box) const
    {
        box.apply();
        const auto prims = capture_feedback([&] { glCallList(static_cast<GLuint>(list_)); });
        std::vector<Triangle> tris;
        for (const FeedbackPrimitive& p : prims) {
            EXPECT_EQ(p.token, static_cast<GLenum>(GL_POLYGON_TOKEN));
            EXPECT_EQ(p.vertices.size(), 3u);
            if (p.vertices.size() != 3) continue;
            Triangle t;
            for (int i = 0; i < 3; ++i)
                box.to_model(p.vertices[static_cast<size_t>(i)], t.v[i].data());
            t.colour = {p.vertices[0].r, p.vertices[0].g, p.vertices[0].b};
            tris.push_back(t);
        }
        return tris;
    }

    int list_ = 0;
};

bool near(const Point& a, const Point& b)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[static_cast<size_t>(i)] - b[static_cast<size_t>(i)]) > TOLERANCE)
            return false;
    return true;
}

// Every vertex of the triangles is one of `expected`, and every expected point is used.
void expect_vertices(const std::vector<Triangle>& tris, size_t first, size_t count,
                     const std::vector<Point>& expected, const Colour& colour, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_LE(first + count, tris.size());
    std::vector<bool> used(expected.size(), false);
    for (size_t t = first; t < first + count; ++t) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(tris[t].colour[static_cast<size_t>(c)], colour[static_cast<size_t>(c)],
                        0.01)
                << "triangle " << t;
        for (const Point& v : tris[t].v) {
            bool found = false;
            for (size_t e = 0; e < expected.size(); ++e) {
                if (near(v, expected[e])) found = used[e] = true;
            }
            EXPECT_TRUE(found) << "unexpected vertex (" << v[0] << ", " << v[1] << ", " << v[2]
                               << ") in triangle " << t;
        }
    }
    for (size_t e = 0; e < expected.size(); ++e)
        EXPECT_TRUE(used[e]) << "missing vertex (" << expected[e][0] << ", " << expected[e][1]
                             << ", " << expected[e][2] << ")";
}

const std::vector<Point> GROUND = {
    {20000, -0.5, 20000}, {-20000, -0.5, 20000}, {-10000, -0.5, -20000}, {20000, -0.5, -20000}};
// The placed triangle (0,0,0) (10,0,0) (0,10,0) at (100, 50, 200), direction 90, scale 2:
// twice the size, turned a quarter about y, with its origin 55 lower.
const std::vector<Point> PLACED_TRIANGLE = {{100, -5, 200}, {100, -5, 180}, {100, 15, 200}};

TEST_F(CircuitScene, SmallCircuitInDrawingOrder)
{
    std::string printed;
    const auto tris = build("Circuits/small.cir", &printed);
    // Ground; kerbs painted; road over them; the kerbs' depth alone (the same triangles,
    // colour writes off); the object.
    ASSERT_EQ(tris.size(), 2u + 2u + 2u + 2u + 1u);

    expect_vertices(tris, 0, 2, GROUND, GREEN, "ground");
    // Kerbs: 5 beyond each point along the section's line, 49.8 below the left point.
    const double k = 5.0 / static_cast<double>(std::sqrt(20000.0f));
    const std::vector<Point> kerbs = {{1000, 0.2, 495},
                                      {1000, 0.2, 655},
                                      {1200 - 100 * k, 10.2, 500 - 100 * k},
                                      {1300 + 100 * k, 10.2, 600 + 100 * k}};
    expect_vertices(tris, 2, 2, kerbs, WHITE, "kerbs");
    // Road: each point 49.7 lower, each at its own height.
    expect_vertices(tris, 4, 2,
                    {{1000, 0.3, 500}, {1000, 0.3, 650}, {1200, 10.3, 500}, {1300, 0.3, 600}}, GREY,
                    "road");
    expect_vertices(tris, 6, 2, kerbs, WHITE, "kerbs' depth");
    // The object's own lit colour depends on its turned normal; its place is what counts.
    ASSERT_EQ(tris.size(), 9u);
    for (const Point& v : tris[8].v) {
        bool found = false;
        for (const Point& e : PLACED_TRIANGLE) found = found || near(v, e);
        EXPECT_TRUE(found) << v[0] << ", " << v[1] << ", " << v[2];
    }
    EXPECT_EQ(printed, "Fin de lecture du fichier de donn\351es 'Objets/tri.ogl'.\n\n");
}

TEST_F(CircuitScene, GroundFacesDownward)
{
    build("Circuits/no_section.cir");
    glDisable(GL_LIGHTING);  // the turned views light the ground edge-on, black
    glEnable(GL_CULL_FACE);
    struct View {
        const char* name;
        double turn;  // about x: +90 looks down from above, -90 up from below
        size_t ground_triangles;
    };
    for (const View& view : {View{"from above", 90, 0}, View{"from below", -90, 2}}) {
        SCOPED_TRACE(view.name);
        WORLD_BOX.apply();
        glRotated(view.turn, 1, 0, 0);
        const auto prims = capture_feedback([&] { glCallList(static_cast<GLuint>(list_)); });
        // Only the ground reaches out to the window's edges; the object stays near the centre.
        size_t ground = 0;
        for (const auto& p : prims)
            if (std::abs(p.vertices[0].x - GL_TEST_WINDOW_SIZE / 2.0) > 50) ++ground;
        EXPECT_EQ(ground, view.ground_triangles);
    }
    glDisable(GL_CULL_FACE);
}

// Twice the area in the window: zero for a triangle that covers nothing.
double covered(const Triangle& t)
{
    const double ax = t.v[1][0] - t.v[0][0], ay = t.v[1][1] - t.v[0][1], az = t.v[1][2] - t.v[0][2];
    const double bx = t.v[2][0] - t.v[0][0], by = t.v[2][1] - t.v[0][1], bz = t.v[2][2] - t.v[0][2];
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    return std::sqrt(cx * cx + cy * cy + cz * cz);
}

struct ShapeCase {
    const char* circuit;
    size_t triangles;   // those that cover something
    bool opens_object;  // whether the placed object's file is read
};

TEST_F(CircuitScene, CircuitsWithoutSectionsOrObjects)
{
    const ShapeCase cases[] = {
        {"Circuits/no_section.cir", 2 + 1, true},           // ground and the object only
        {"Circuits/one_section.cir", 2, false},             // strips of two vertices draw nothing
        {"Circuits/no_objects.cir", 2 + 2 + 2 + 2, false},  // the kerbs twice
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.circuit);
        std::string printed;
        const auto tris = build(c.circuit, &printed);
        size_t drawn = 0;
        for (const Triangle& t : tris) drawn += covered(t) > 1.0 ? 1 : 0;
        EXPECT_EQ(drawn, c.triangles);
        expect_vertices(tris, 0, 2, GROUND, GREEN, "ground");
        EXPECT_EQ(printed.find("Objets/") != std::string::npos, c.opens_object) << printed;
        glDeleteLists(static_cast<GLuint>(list_), 1);
        list_ = 0;
    }
}

TEST_F(CircuitScene, MissingCircuitMakesNoList)
{
    WorkingDirectory in(SCENE_FIXTURES);
    const GLuint before = glGenLists(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(build_circuit_scene("Circuits/absent.cir"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // No list name was taken after the last one handed out.
    EXPECT_FALSE(glIsList(before + 1));
    glDeleteLists(before, 1);
}

TEST_F(CircuitScene, MissingPlacedObjectIsLeftOut)
{
    std::string printed;
    const auto tris = build("Circuits/missing_object.cir", &printed);
    EXPECT_EQ(tris.size(), 2u + 2u + 2u + 2u + 1u);
    EXPECT_NE(printed.find("Impossible d'ouvrir le fichier Objets/absent.ogl !\n"),
              std::string::npos)
        << printed;
}

// A textured square at the origin, facing the viewer.
constexpr OrthoBox SQUARE_BOX{-1, 11, -1, 11, -100, 100};

TEST_F(CircuitScene, PlacedObjectTexturesFollowTheOption)
{
    init_texture_state();  // filters without mipmaps, decal
    struct TextureCase {
        bool textures;
        std::array<float, 2> tex_coords[4];
        std::uint32_t lower_left, lower_right;  // pixels over the texture's first quadrants
    };
    constexpr float UNSET = 0.25f;  // the current coordinate, left alone when untextured
    const TextureCase cases[] = {
        {true, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0xFF0000, 0xFFFFFF},
        {false,
         {{UNSET, UNSET}, {UNSET, UNSET}, {UNSET, UNSET}, {UNSET, UNSET}},
         0x0000FF,
         0x0000FF},
    };
    for (const TextureCase& c : cases) {
        SCOPED_TRACE(c.textures ? "textures on" : "textures off");
        render_options.scenery_textures = c.textures;
        WorkingDirectory in(SCENE_FIXTURES);
        testing::internal::CaptureStdout();
        list_ = build_circuit_scene("Circuits/textured.cir");
        testing::internal::GetCapturedStdout();
        ASSERT_GT(list_, 0);

        SQUARE_BOX.apply();
        glTexCoord2f(UNSET, UNSET);
        const auto prims = capture_feedback([&] { glCallList(static_cast<GLuint>(list_)); });
        int checked = 0;
        for (const auto& p : prims) {
            for (const auto& v : p.vertices) {
                double m[3];
                SQUARE_BOX.to_model(v, m);
                if (m[0] < -0.5 || m[0] > 10.5 || m[1] < -0.5 || m[1] > 10.5) continue;  // ground
                const int corner = (m[0] > 5 ? 1 : 0) + (m[1] > 5 ? (m[0] > 5 ? 1 : 3) : 0);
                EXPECT_NEAR(v.s, c.tex_coords[corner][0], 1e-5);
                EXPECT_NEAR(v.t, c.tex_coords[corner][1], 1e-5);
                ++checked;
            }
        }
        EXPECT_EQ(checked, 6);  // the square's two triangles

        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glCallList(static_cast<GLuint>(list_));
        glFinish();
        auto pixel = [](double mx, double my) {
            unsigned char rgb[3];
            const int x = static_cast<int>((mx + 1) / 12 * GL_TEST_WINDOW_SIZE);
            const int y = static_cast<int>((my + 1) / 12 * GL_TEST_WINDOW_SIZE);
            glReadBuffer(GL_BACK);
            glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
            return (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
        };
        EXPECT_EQ(pixel(2.5, 2.5), c.lower_left);
        EXPECT_EQ(pixel(7.5, 2.5), c.lower_right);
        glDeleteLists(static_cast<GLuint>(list_), 1);
        list_ = 0;
    }
}

// The sample world's scene list: its placed objects use six images, and the list defines each
// once; with the scenery textures off it defines none.
TEST_F(CircuitScene, SampleWorldDefinesEachImageOnce)
{
    WorkingDirectory in(SOURCE_DIR "/data");
    for (const bool textures : {true, false}) {
        SCOPED_TRACE(textures);
        render_options.scenery_textures = textures;
        const int before = texture_definitions;
        testing::internal::CaptureStdout();
        list_ = build_circuit_scene(CIRCUIT_PATH);
        const std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_GT(list_, 0);
        EXPECT_EQ(printed.find("Impossible"), std::string::npos) << printed;
        EXPECT_EQ(texture_definitions - before, textures ? 6 : 0);
        glDeleteLists(static_cast<GLuint>(list_), 1);
        list_ = 0;
    }
}

}  // namespace
