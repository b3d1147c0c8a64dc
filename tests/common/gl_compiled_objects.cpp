// Object files compiled once into batched lists: each file and each image once per library,
// the GL state a list leaves behind the same as the loader's polygons leave it, and the same
// pixels, also for an object whose first polygon takes the material drawn before it.
#include "common/compiled_objects.h"
#include "common/file_io.h"
#include "common/object_file.h"
#include "tests/support/gl_context.h"
#include "tests/support/texture_definitions.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class CompiledObjects : public testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("compiled-" + std::to_string(getpid()));

    void SetUp() override
    {
        fs::create_directories(dir);
        reset_gl_state();
        // The texture state every program sets at start.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const GLfloat one[4] = {1, 1, 1, 1};
        const GLfloat zero[4] = {0, 0, 0, 1};
        const GLfloat toward_viewer[4] = {0, 0, 1, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, toward_viewer);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, one);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHTING);
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    std::string put(const std::string& name, const std::string& text)
    {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(write_file_atomically(path, text));
        return path;
    }
    // A verbatim RGB SGI file of 256 x 256 in stripes.
    std::string put_image(const std::string& name, unsigned char shade)
    {
        std::string f(512, '\0');
        f[0] = 0x01, f[1] = static_cast<char>(0xDA), f[3] = 1, f[5] = 3;
        f[6] = 1, f[8] = 1, f[11] = 3;
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                    f += static_cast<char>((x / 16 + c) % 2 ? shade : 255 - shade);
        return put(name, f);
    }
    // A square block at (x, y), size 30, coloured, textured when `image` is given.
    static std::string square(int x, int y, const std::string& colour,
                              const std::string& image = "", int points = 4)
    {
        std::string s = "POLY:\n";
        if (!colour.empty()) s += "Color: " + colour + "\n";
        if (!image.empty()) s += "Texture: " + image + "\n";
        s += "Size: " + std::to_string(points) + "\nPoints:\n";
        for (int i = 0; i < points; ++i) {
            const double a = 2 * M_PI * i / points + M_PI / 4;
            s += " " + std::to_string(x + static_cast<int>(std::lround(15 * std::cos(a)))) +
                 "\t\t0\t\t" + std::to_string(y + static_cast<int>(std::lround(15 * std::sin(a)))) +
                 "\n";
        }
        return s + "\n";
    }

    static std::vector<unsigned char> pixels_of(const std::function<void()>& draw)
    {
        glClearColor(0.2f, 0.2f, 0.2f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        FeedbackView view(100);
        draw();
        glFinish();
        std::vector<unsigned char> pixels(GL_TEST_WINDOW_SIZE * GL_TEST_WINDOW_SIZE * 4);
        glReadPixels(0, 0, GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        return pixels;
    }

    // The loader's own polygons, compiled into a list of the caller's as before.
    static GLuint legacy_list(const std::string& path, bool textures)
    {
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        load_object(path, textures, false);
        glEndList();
        return list;
    }
};

int differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int n = a.size() == b.size() ? 0 : -1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
}

struct LeftState {
    GLboolean colour_material, texture_2d;
    GLint binding;
    GLfloat colour[4], diffuse[4], tex_coord[4];
};

LeftState left_state()
{
    LeftState s{};
    s.colour_material = glIsEnabled(GL_COLOR_MATERIAL);
    s.texture_2d = glIsEnabled(GL_TEXTURE_2D);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.binding);
    glGetFloatv(GL_CURRENT_COLOR, s.colour);
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, s.diffuse);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, s.tex_coord);
    return s;
}

TEST_F(CompiledObjects, LeavesTheStateTheLoaderLeavesAndItsPixels)
{
    const std::string image = put_image("a.rgb", 30);
    // Polygons of 3 to 6 points: each cut into triangles whose edge flags leave outlines as
    // the polygons' own.
    const std::string object = put(
        "o.ogl", square(-50, 0, "1 0 0 1", image) + square(0, 0, "0 1 0 0.5") +
                     square(50, 0, "0.2 0.3 0.9 1", image, 3) + square(50, 50, "0.5 0.5 0 1") +
                     square(-50, 50, "0 0.5 0.5 1", image, 6) + square(0, -50, "1 1 0 1", "", 5));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const GLuint legacy = legacy_list(object, true);
    const int compiled = compile_object_list(object, true);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    ASSERT_GT(compiled, 0);

    std::vector<LeftState> states;
    for (const GLenum mode : {GL_FILL, GL_LINE}) {
        SCOPED_TRACE(mode == GL_FILL ? "filled" : "outlines");
        std::vector<std::vector<unsigned char>> pictures;
        for (const GLuint list : {legacy, static_cast<GLuint>(compiled)}) {
            pictures.push_back(pixels_of([&] {
                glPolygonMode(GL_FRONT_AND_BACK, mode);
                glColor4f(0.3f, 0.4f, 0.5f, 0.6f);
                glTexCoord2f(0.25f, 0.75f);
                glCallList(list);
                glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
                states.push_back(left_state());
            }));
        }
        EXPECT_EQ(differing(pictures[0], pictures[1]), 0);
        EXPECT_GT(differing(pictures[0], pixels_of([] {})), 1000) << "the objects are in view";
    }
    const LeftState& a = states[0];
    const LeftState& b = states[1];
    EXPECT_EQ(b.colour_material, GL_FALSE);
    EXPECT_EQ(b.texture_2d, a.texture_2d);
    EXPECT_EQ(b.binding, 0) << "a texture object left bound would serve the next definition";
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(b.colour[i], a.colour[i]) << i;
        EXPECT_FLOAT_EQ(b.diffuse[i], a.diffuse[i]) << i;
        EXPECT_FLOAT_EQ(b.tex_coord[i], a.tex_coord[i]) << i;
    }
    glDeleteLists(legacy, 1);
    unload_object(compiled);
}

// A first polygon without a colour takes the material drawn before the list: such an object
// is drawn as the loader drew it, and said to be so.
TEST_F(CompiledObjects, AnObjectTakingTheMaterialBeforeItDrawsWithIt)
{
    std::string text = square(0, 0, "") + square(40, 0, "0 0 1 1");
    // A textured 9-point polygon takes the texture coordinate left before it.
    const std::string image = put_image("b.rgb", 90);
    text += square(-40, -40, "1 1 0 1", image, 9);
    const std::string object = put("p.ogl", text);
    ObjectLibrary library;
    testing::internal::CaptureStdout();
    const CompiledObject* compiled = library.compile(object, true);
    const GLuint legacy = legacy_list(object, true);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(compiled, nullptr);
    EXPECT_FALSE(compiled->self_contained);
    const GLfloat red[4] = {1, 0, 0, 1};
    const auto draw = [&](GLuint list) {
        return pixels_of([&] {
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, red);
            glTexCoord2f(0.5f, 0.5f);
            glCallList(list);
        });
    };
    EXPECT_EQ(differing(draw(static_cast<GLuint>(compiled->list)), draw(legacy)), 0);
    glDeleteLists(legacy, 1);
}

TEST_F(CompiledObjects, EachFileAndEachImageOncePerLibrary)
{
    const std::string image = put_image("shared.rgb", 60);
    const std::string first =
        put("one.ogl", square(0, 0, "1 0 0 1", image) + square(40, 0, "0 1 0 1", image));
    const std::string second = put("two.ogl", square(0, 40, "0 0 1 1", image));
    ObjectLibrary library;
    const int before = texture_definitions;
    testing::internal::CaptureStdout();
    const CompiledObject* a = library.compile(first, true);
    const CompiledObject* again = library.compile(first, true);
    const CompiledObject* b = library.compile(second, true);
    const CompiledObject* plain = library.compile(first, false);
    const CompiledObject* absent = library.compile((dir / "absent.ogl").string(), true);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(again, a) << "one list per file";
    EXPECT_NE(plain->list, a->list) << "with and without textures are two objects";
    EXPECT_EQ(absent, nullptr);
    EXPECT_EQ(library.texture_count(), 1u);
    EXPECT_EQ(texture_definitions - before, 1) << "the image decoded and defined once";
    // Every call says what the loader says, so the console reads as before.
    const std::string done = "Fin de lecture du fichier de donn\351es '" + first + "'.\n\n";
    EXPECT_EQ(out, done + done + "Fin de lecture du fichier de donn\351es '" + second + "'.\n\n" +
                       done + "Impossible d'ouvrir le fichier " + (dir / "absent.ogl").string() +
                       " !\n");
    EXPECT_TRUE(library.owns_list(a->list));
    const int list = a->list;
    library.release();
    EXPECT_FALSE(glIsList(static_cast<GLuint>(list)));
}

// A program keeps its images from one build to the next, until the file changes on disk.
TEST_F(CompiledObjects, ImagesKeptFromOneBuildToTheNextUntilTheFileChanges)
{
    const std::string image = put_image("kept.rgb", 20);
    const std::string object = put("k.ogl", square(0, 0, "1 0 0 1", image));
    ImageTextures kept;
    const auto definitions_of_a_build = [&] {
        ObjectLibrary library(&kept);
        const int before = texture_definitions;
        testing::internal::CaptureStdout();
        EXPECT_NE(library.compile(object, true), nullptr);
        testing::internal::GetCapturedStdout();
        return texture_definitions - before;
    };
    EXPECT_EQ(definitions_of_a_build(), 1);
    EXPECT_EQ(definitions_of_a_build(), 0);
    const unsigned name = kept.find(image);
    EXPECT_TRUE(glIsTexture(name));
    put_image("kept.rgb", 200);
    fs::last_write_time(image, fs::last_write_time(image) + std::chrono::seconds(2));
    EXPECT_EQ(kept.find(image), 0u) << "an edited image is not the one kept";
    EXPECT_EQ(definitions_of_a_build(), 1);
}

// A library that lives long (tracelay's) compiles a file again once it changed on disk, and
// keeps the list made before for whoever still calls it.
TEST_F(CompiledObjects, AFileChangedOnDiskIsCompiledAgain)
{
    const std::string object = put("c.ogl", square(0, 0, "1 0 0 1"));
    ObjectLibrary library;
    testing::internal::CaptureStdout();
    const CompiledObject* first = library.compile(object, false);
    ASSERT_NE(first, nullptr);
    const int first_list = first->list;
    EXPECT_EQ(library.compile(object, false)->list, first_list);
    put("c.ogl", square(0, 0, "0 1 0 1") + square(40, 40, "0 0 1 1"));
    fs::last_write_time(object, fs::last_write_time(object) + std::chrono::seconds(2));
    const CompiledObject* second = library.compile(object, false);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->list, first_list);
    EXPECT_GT(second->bounds.radius, first->bounds.radius);
    EXPECT_TRUE(glIsList(static_cast<GLuint>(first_list)));
    library.release();
    EXPECT_FALSE(glIsList(static_cast<GLuint>(first_list)));
}

TEST_F(CompiledObjects, BoundingSphereHoldsEveryDrawnPoint)
{
    // Points are x, depth, height: the vertex (x, height, depth).
    const std::string object =
        put("box.ogl", "POLY:\nColor: 1 0 0 1\nSize: 3\nPoints:\n -10\t\t4\t\t0\n 30\t\t4\t\t0\n "
                       "30\t\t4\t\t20\n\nPOLY:\nColor: 1 0 0 1\nSize: 2\nPoints:\n 900\t\t0\t\t0\n "
                       "900\t\t1\t\t0\n\n");
    ObjectLibrary library;
    testing::internal::CaptureStdout();
    const CompiledObject* o = library.compile(object, false);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(o, nullptr);
    // The two-point polygon draws nothing, so it does not stretch the sphere.
    EXPECT_DOUBLE_EQ(o->bounds.centre[0], 10);
    EXPECT_DOUBLE_EQ(o->bounds.centre[1], 10);
    EXPECT_DOUBLE_EQ(o->bounds.centre[2], 4);
    EXPECT_NEAR(o->bounds.radius, std::sqrt(20.0 * 20 + 10 * 10), 1e-9);
}

// A row of objects drawn through one ObjectBatch, each placed with its own matrix, draws the
// pixels their lists draw called in turn and leaves the state they leave: also across an
// object that takes the texture coordinate left before it (the row ends there) and one that
// draws nothing but sets a colour.
TEST_F(CompiledObjects, ARowDrawsAndLeavesWhatItsListsInTurnDo)
{
    const std::string image = put_image("row.rgb", 70);
    const std::string textured =
        put("t.ogl", square(0, 0, "1 0 0 1", image) + square(10, 20, "0 1 0 0.5", "", 5));
    const std::string plain = put("p.ogl", square(0, 0, "0.2 0.3 0.9 1", "", 6));
    // A textured polygon of 9 points takes the texture coordinate left before it.
    const std::string taking =
        put("k.ogl", square(0, 0, "1 1 0 1", image, 9) + square(20, 0, "0 0 1 1", image, 3));
    const std::string colour_only = put("c.ogl", "POLY:\nColor: 0.7 0.1 0.4 1\nSize: 2\nPoints:\n"
                                                 " 0\t\t0\t\t0\n 5\t\t0\t\t0\n\n");
    ObjectLibrary library;
    testing::internal::CaptureStdout();
    std::vector<const CompiledObject*> row;
    for (const std::string* f :
         {&textured, &plain, &colour_only, &taking, &plain, &textured, &colour_only})
        row.push_back(library.compile(*f, true));
    testing::internal::GetCapturedStdout();
    for (const CompiledObject* o : row) ASSERT_NE(o, nullptr);
    EXPECT_FALSE(row[3]->self_contained);
    EXPECT_FALSE(row[2]->draws);

    const auto draw_row = [&](bool batched) {
        ObjectBatch batch;
        for (std::size_t i = 0; i < row.size(); ++i) {
            glPushMatrix();
            glTranslated(-70.0 + 25.0 * static_cast<double>(i), 10.0 * static_cast<double>(i % 3),
                         0.0);
            if (batched) batch.call(*row[i]);
            else glCallList(static_cast<GLuint>(row[i]->list));
            glPopMatrix();
        }
        batch.end();
    };
    for (const GLenum mode : {GL_FILL, GL_LINE}) {
        SCOPED_TRACE(mode == GL_FILL ? "filled" : "outlines");
        std::vector<LeftState> states;
        std::vector<std::vector<unsigned char>> pictures;
        for (const bool batched : {false, true}) {
            pictures.push_back(pixels_of([&] {
                glPolygonMode(GL_FRONT_AND_BACK, mode);
                glColor4f(0.3f, 0.4f, 0.5f, 0.6f);
                glTexCoord2f(0.25f, 0.75f);
                const GLfloat grey[4] = {0.5f, 0.5f, 0.5f, 1};
                glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, grey);
                draw_row(batched);
                glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
                states.push_back(left_state());
            }));
        }
        EXPECT_EQ(differing(pictures[0], pictures[1]), 0);
        EXPECT_GT(differing(pictures[0], pixels_of([] {})), 1000) << "the objects are in view";
        const LeftState& a = states[0];
        const LeftState& b = states[1];
        EXPECT_EQ(b.colour_material, a.colour_material);
        EXPECT_EQ(b.texture_2d, a.texture_2d);
        EXPECT_EQ(b.binding, a.binding);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(b.colour[i], a.colour[i]) << i;
            EXPECT_FLOAT_EQ(b.diffuse[i], a.diffuse[i]) << i;
            EXPECT_FLOAT_EQ(b.tex_coord[i], a.tex_coord[i]) << i;
        }
    }
}

}  // namespace
