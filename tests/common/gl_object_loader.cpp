// The object loader in a real GL context, read back in feedback mode.
#include "common/file_io.h"
#include "common/object_file.h"
#include "common/sgi_image.h"
#include "tests/support/gl_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds small object files and images in a temporary folder, loads them through load_object, and
// checks what GL reports back: vertices, colours, texture coordinates and texels. Tests write
// their input with put or put_image and run it through load, which returns the loader's result and
// keeps its console text in last_stdout. Drawing happens inside capture_polygons or
// capture_feedback while a FeedbackView is alive, and its to_model turns captured vertices back
// into model units. SetUp resets the GL state first, since the tests change lighting, materials
// and current texture coordinates.
class Loader : public testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder,
    // which TearDown deletes whole.
    fs::path dir = fs::temp_directory_path() / ("loader-test-" + std::to_string(getpid()));

    void SetUp() override
    {
        fs::create_directories(dir);
        reset_gl_state();
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string put(const std::string& name, const std::string& text)
    {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(write_file_atomically(path, text));
        return path;
    }

    // A verbatim RGB SGI file of one colour.
    std::string put_image(const std::string& name, int size, unsigned char r, unsigned char g,
                          unsigned char b)
    {
        // The header is 512 bytes, zero unless set here. Its numbers are two bytes each, high byte
        // first: the magic 0x01DA, then one byte per channel, three dimensions, width, height and
        // three channels. Byte 2 stays 0, which means uncompressed.
        std::string f(512, '\0');
        f[0] = 0x01, f[1] = static_cast<char>(0xDA), f[3] = 1, f[5] = 3;
        // A size of 256 is split into 1 and 0, a size of 16 into 0 and 16; the height repeats the
        // width.
        f[6] = static_cast<char>(size >> 8), f[7] = static_cast<char>(size & 0xFF);
        f[8] = f[6], f[9] = f[7], f[11] = 3;
        // SGI files hold whole channel planes one after another, not interleaved pixels: all the
        // red bytes, then green, then blue, each plane size * size bytes.
        for (unsigned char c : {r, g, b})
            f += std::string(static_cast<size_t>(size * size), static_cast<char>(c));
        return put(name, f);
    }

    // With `list` true the result is a display list name that the caller owns; with it false the
    // polygons are drawn at once and the result is 1. A file that can't be opened gives -1. Stdout
    // is captured here, and googletest allows one stdout capture at a time, so don't call this
    // inside another one.
    int load(const std::string& path, bool textures, bool list)
    {
        testing::internal::CaptureStdout();
        const int result = load_object(path, textures, list);
        last_stdout = testing::internal::GetCapturedStdout();
        return result;
    }
    std::string last_stdout;
};

// The text of one POLY block. An empty texture leaves out the Texture line, and the colour goes in
// as written, so a test can pass values above 1.
std::string polygon(int count, const std::string& texture = "", const char* colour = "1 0 0 1")
{
    std::string s = "POLY:\nColor: " + std::string(colour) + "\n";
    if (!texture.empty()) s += "Texture: " + texture + "\n";
    s += "Size: " + std::to_string(count) + "\nPoints:\n";
    for (int i = 0; i < count; ++i) {
        // Points round a circle, so every polygon is convex and none is clipped.
        const double a = 2 * M_PI * i / count;
        // The middle number, the depth, is 0, so the polygon faces the viewer. A count of 4 gives
        // (50, 0), (0, 50), (-50, 0) and (0, -50).
        s += " " + std::to_string(static_cast<int>(std::lround(50 * std::cos(a)))) + "\t\t0\t\t" +
             std::to_string(static_cast<int>(std::lround(50 * std::sin(a)))) + "\n";
    }
    return s + "\n";
}

TEST_F(Loader, PointLinePQRBecomesVertexPRQ)
{
    const std::string path = put(
        "tri.ogl",
        "POLY:\nColor: 1 0 0 1\nSize: 3\nPoints:\n 1\t\t2\t\t3\n 40\t\t5\t\t6\n 7\t\t80\t\t9\n\n");
    const int list = load(path, false, true);
    ASSERT_GT(list, 0);
    EXPECT_EQ(last_stdout, "Fin de lecture du fichier de donn\351es '" + path + "'.\n\n");
    FeedbackView view(100);
    // Read filled: the list draws its polygons as triangles with edge flags, which Mesa's
    // feedback loses in line mode. A triangle comes back as the rasteriser takes a polygon's
    // first one, (v1 v2 v0).
    const auto prims = capture_feedback([&] { glCallList(static_cast<GLuint>(list)); });
    ASSERT_EQ(prims.size(), 1u);
    const int expected[3][3] = {{40, 6, 5}, {7, 9, 80}, {1, 3, 2}};
    ASSERT_EQ(prims[0].vertices.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const FeedbackVertex v = view.to_model(prims[0].vertices[static_cast<size_t>(i)]);
        EXPECT_NEAR(v.x, expected[i][0], 0.5) << i;
        EXPECT_NEAR(v.y, expected[i][1], 0.5) << i;
        EXPECT_NEAR(v.z, expected[i][2], 0.5) << i;
    }
    glDeleteLists(static_cast<GLuint>(list), 1);
}

// What reaches GL at each vertex of a textured polygon of 3 to 8 points: counter-clockwise
// round the texture square from (0, 0), edge midpoints joining the corners as the count grows.
const std::vector<std::vector<TexCoord>> DRAWN_TEX_COORDS = {
    {{0, 0}, {1, 0}, {0.5, 1}},
    {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
    {{0, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0, 1}},
    {{0, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}},
    {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}},
    {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}, {0, 0.5}},
};

TEST_F(Loader, TextureCoordinatesBySizeAndNoneBeyondEight)
{
    const std::string image = put_image("flag.rgb", 256, 200, 10, 10);
    for (int count = 3; count <= 9; ++count) {
        SCOPED_TRACE(count);
        const std::string path = put("poly.ogl", polygon(count, image));
        FeedbackView view(100);
        glTexCoord4f(0.25f, 0.75f, 0, 1);  // what a vertex without its own coordinate takes
        const auto prims = capture_polygons([&] { EXPECT_EQ(load(path, true, false), 1); });
        ASSERT_EQ(prims.size(), 1u);
        ASSERT_EQ(prims[0].size(), static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const TexCoord want = count <= 8 ? DRAWN_TEX_COORDS[static_cast<std::size_t>(count - 3)]
                                                               [static_cast<std::size_t>(i)]
                                             : TexCoord{0.25, 0.75};
            EXPECT_FLOAT_EQ(prims[0][static_cast<size_t>(i)].s, static_cast<float>(want.s)) << i;
            EXPECT_FLOAT_EQ(prims[0][static_cast<size_t>(i)].t, static_cast<float>(want.t)) << i;
        }
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));  // switched off after the polygon
    }
}

TEST_F(Loader, ResultsAndListLifecycle)
{
    const std::string missing = (dir / "absent.ogl").string();
    // Two names taken around the failed load must be neighbours; a list generated in between would
    // normally take the second one.
    const GLuint before = glGenLists(1);
    EXPECT_EQ(load(missing, true, true), -1);
    EXPECT_EQ(last_stdout, "Impossible d'ouvrir le fichier " + missing + " !\n");
    const GLuint after = glGenLists(1);
    EXPECT_EQ(after, before + 1);  // no list was generated for the missing file
    glDeleteLists(before, 2);

    // An empty file is no error: it gives 1 when drawn at once, and a valid list that draws
    // nothing when compiled.
    const std::string empty = put("empty.ogl", "");
    EXPECT_EQ(load(empty, true, false), 1);
    EXPECT_EQ(last_stdout, "Fin de lecture du fichier de donn\351es '" + empty + "'.\n\n");
    const int list = load(empty, true, true);
    EXPECT_GT(list, 0);
    EXPECT_TRUE(glIsList(static_cast<GLuint>(list)));
    FeedbackView view(100);
    EXPECT_TRUE(capture_feedback([&] { glCallList(static_cast<GLuint>(list)); }).empty());
    glDeleteLists(static_cast<GLuint>(list), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Loader, DiffuseMaterialPerBlockCarriesOver)
{
    // Lit with only a diffuse light along the default normal, each vertex shows its diffuse.
    const GLfloat zero[] = {0, 0, 0, 1}, white[] = {1, 1, 1, 1}, toward[] = {0, 0, 1, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    // A last component of 0 makes the light directional. It shines along the normal set below, so
    // the diffuse term is at full strength.
    glLightfv(GL_LIGHT0, GL_POSITION, toward);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glNormal3f(0, 0, 1);
    // This block has no Color line, so it must show the colour of the block before it. Its texture
    // name doesn't matter, as textures are off in this load.
    const std::string no_colour =
        "POLY:\nTexture: none.rgb\nSize: 3\nPoints:\n 0 0 0\n 9 0 0\n 0 0 9\n\n";
    const std::string path = put("colours.ogl", polygon(3, "", "0.2 0.4 0.6 0.5") + no_colour +
                                                    polygon(4, "", "1.5 0 0 1"));
    FeedbackView view(100);
    const auto prims = capture_polygons([&] { load(path, false, false); });
    ASSERT_EQ(prims.size(), 3u);
    // The second row repeats the first, carried over. In the third, the lit colour is clamped, so
    // 1.5 is seen as 1.
    const float want[3][4] = {{0.2f, 0.4f, 0.6f, 0.5f}, {0.2f, 0.4f, 0.6f, 0.5f}, {1, 0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        const FeedbackVertex& v = prims[static_cast<size_t>(i)][0];
        EXPECT_NEAR(v.r, want[i][0], 0.01) << i;
        EXPECT_NEAR(v.g, want[i][1], 0.01) << i;
        EXPECT_NEAR(v.b, want[i][2], 0.01) << i;
        EXPECT_NEAR(v.a, want[i][3], 0.01) << i;
    }
    // Colours are not clamped on the way in: the material holds 1.5.
    GLfloat diffuse[4];
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[0], 1.5f);
    reset_gl_state();
}

TEST_F(Loader, TexturesOffOrMissingOrOtherSizes)
{
    const std::string small = put_image("small.rgb", 16, 0, 0, 255);
    const std::string path = put("t.ogl", polygon(4, small));
    FeedbackView view(100);

    // Textures not asked for: the texture line is read and ignored.
    glTexCoord2f(0.25f, 0.75f);
    auto prims = capture_polygons([&] { load(path, false, false); });
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_FLOAT_EQ(prims[0][2].s, 0.25f);

    // A 16 x 16 image is fitted to the 256 x 256 texture: every texel is blue.
    testing::internal::CaptureStdout();
    load_object(path, true, false);
    testing::internal::GetCapturedStdout();
    std::vector<unsigned char> texels(TEXTURE_BYTES);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    for (std::size_t i = 0; i < texels.size(); i += 4) {
        ASSERT_EQ(texels[i], 0) << i;
        ASSERT_EQ(texels[i + 2], 255) << i;
    }

    // A missing image: the reader says so on stderr, the polygon is still drawn, textured.
    const std::string missing = put("m.ogl", polygon(4, (dir / "nope.rgb").string()));
    testing::internal::CaptureStderr();
    prims = capture_polygons([&] { load(missing, true, false); });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("nope.rgb: fichier absent"), std::string::npos);
    ASSERT_EQ(prims.size(), 1u);
    EXPECT_FLOAT_EQ(prims[0][2].s, 1.0f);
    EXPECT_FLOAT_EQ(prims[0][2].t, 1.0f);
}

// The block announces 2000000000 points and holds two. Reading must stop at the end of the text
// instead of counting on, and the load still returns a list.
TEST_F(Loader, CutShortHugeSizeEndsAtOnce)
{
    const std::string path =
        put("cut.ogl", "POLY:\nColor: 1 1 1 1\nSize: 2000000000\nPoints:\n 1 2 3\n 4 5 6\n");
    FeedbackView view(100);
    const auto prims = capture_feedback([&] { EXPECT_GT(load(path, false, true), 0); });
    EXPECT_TRUE(prims.empty());  // compiled, not drawn
}

}  // namespace
