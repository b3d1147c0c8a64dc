// Texture images inside display lists: an image is defined only where it changes along a list,
// and a scene drawn so shows exactly the pixels of one that defines an image for every polygon.
#include "common/file_io.h"
#include "common/object_file.h"
#include "common/sgi_image.h"
#include "tests/support/gl_context.h"
#include "tests/support/texture_definitions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each object is its polygons' textures, by the names the fixture gives its images: "A", "B",
// "C"; "A2", the pixels of "A" under another file name; "X", a file that does not exist;
// "" for a polygon in colour only.
using Object = std::vector<std::string>;
using Scene = std::vector<Object>;

// Repeats inside an object, alternations, a coloured polygon between two textured ones, an
// object that starts with the image the one before it ended with, and one image under two names.
const Scene MIXED = {{"A", "A", "B", "A", "", "B", "B"}, {"B", "C", "A2", "C"}, {"A2", "A"}};

constexpr int CELLS = 5;  // polygons sit on a grid of 5 x 5 cells, one to a cell
constexpr int CELL = 40;  // in model units, the view spanning -100..100
constexpr int EXTENT = CELLS * CELL / 2;

class ListTextures : public testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("list-textures-" + std::to_string(getpid()));
    std::map<std::string, std::string> image_paths;

    void SetUp() override
    {
        fs::create_directories(dir);
        reset_gl_state();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Lit, as every program draws objects: the material, not the current colour, shows.
        const GLfloat zero[4] = {0, 0, 0, 1};
        const GLfloat one[4] = {1, 1, 1, 1};
        const GLfloat toward_viewer[4] = {0, 0, 1, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, toward_viewer);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, one);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHTING);
        // Stripes, squares and diagonals, so that any image in the place of another shows.
        image_paths["A"] =
            put_image("a.rgb", [](int x, int, int c) { return (x / 16 % 2) ? 255 : c * 100; });
        image_paths["B"] = put_image("b.rgb", [](int x, int y, int c) {
            return ((x / 32 + y / 32) % 2) ? (c == 2 ? 255 : 0) : (c == 2 ? 0 : 230);
        });
        image_paths["C"] = put_image(
            "c.rgb", [](int x, int y, int c) { return (x + y) % 64 < 32 ? 40 * c : 200 - 60 * c; });
        image_paths["A2"] = (dir / "a_copy.rgb").string();
        fs::copy_file(image_paths["A"], image_paths["A2"]);
        image_paths["X"] = (dir / "absent.rgb").string();
    }
    void TearDown() override
    {
        fs::remove_all(dir);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // A verbatim RGB SGI file, 256 x 256, channel c of pixel (x, y) being value(x, y, c).
    template <class Value>
    std::string put_image(const std::string& name, Value value)
    {
        std::string f(512, '\0');
        f[0] = 0x01, f[1] = static_cast<char>(0xDA), f[3] = 1, f[5] = 3;
        f[6] = 1, f[8] = 1, f[11] = 3;
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) f += static_cast<char>(value(x, y, c));
        const std::string path = (dir / name).string();
        EXPECT_TRUE(write_file_atomically(path, f));
        return path;
    }

    // The block of the polygon in grid cell `cell`: a square facing the viewer, coloured by
    // its cell so coloured polygons differ too.
    std::string block(int cell, const std::string& texture) const
    {
        const int x0 = cell % CELLS * CELL - EXTENT + 2, y0 = cell / CELLS * CELL - EXTENT + 2;
        const int x1 = x0 + CELL - 4, y1 = y0 + CELL - 4;
        std::string s = "POLY:\nColor: " + std::to_string(0.1 * (cell % 10)) + " 0.5 " +
                        std::to_string(1 - 0.05 * cell) + " 1\n";
        if (!texture.empty()) s += "Texture: " + image_paths.at(texture) + "\n";
        s += "Size: 4\nPoints:\n";
        // A point x, depth, height is the vertex (x, height, depth).
        for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
            s += " " + std::to_string(x) + "\t0\t" + std::to_string(y) + "\n";
        return s + "\n";
    }

    // The scene's object files, its polygons numbered across the scene to find their cells.
    std::vector<std::string> object_files(const Scene& scene) const
    {
        std::vector<std::string> paths;
        int cell = 0;
        for (const Object& object : scene) {
            std::string text;
            for (const std::string& texture : object) text += block(cell++, texture);
            paths.push_back(put_text("object" + std::to_string(paths.size()) + ".ogl", text));
        }
        return paths;
    }

    // One file per polygon: loaded one by one, each defines its own image.
    std::vector<std::string> polygon_files(const Scene& scene) const
    {
        std::vector<std::string> paths;
        int cell = 0;
        for (const Object& object : scene)
            for (const std::string& texture : object) {
                const std::string name = "polygon" + std::to_string(cell) + ".ogl";
                paths.push_back(put_text(name, block(cell, texture)));
                ++cell;
            }
        return paths;
    }

    std::string put_text(const std::string& name, const std::string& text) const
    {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(write_file_atomically(path, text));
        return path;
    }

    // Compiles `load` into one new list of the test's own, as a caller that places several
    // objects does, counting the definitions it holds.
    template <class Load>
    GLuint caller_list(Load load, int& definitions)
    {
        const GLuint list = glGenLists(1);
        const int before = texture_definitions;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        glNewList(list, GL_COMPILE);
        load();
        glEndList();
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        definitions = texture_definitions - before;
        return list;
    }

    // Each object compiled into a list of its own by the loader.
    std::vector<GLuint> own_lists(const std::vector<std::string>& files, bool textures,
                                  int& definitions)
    {
        std::vector<GLuint> lists;
        const int before = texture_definitions;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        for (const std::string& f : files)
            lists.push_back(static_cast<GLuint>(load_object(f, textures, true)));
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        definitions = texture_definitions - before;
        return lists;
    }

    GLuint one_list(const std::vector<std::string>& files, bool textures, int& definitions)
    {
        return caller_list(
            [&] {
                ListTexture list_texture;
                for (const std::string& f : files) {
                    glPushMatrix();
                    EXPECT_EQ(load_object(f, textures, list_texture), 1);
                    glPopMatrix();
                }
            },
            definitions);
    }

    // The lists drawn one after the other, after an image of their own has been defined, as
    // what was drawn before a list leaves its last image behind.
    std::vector<unsigned char> draw(const std::vector<GLuint>& lists)
    {
        glClearColor(0.2f, 0.2f, 0.2f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        FeedbackView view(EXTENT);
        const std::vector<unsigned char> leftover(TEXTURE_BYTES, 0x77);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, TEXTURE_SIZE, TEXTURE_SIZE, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, leftover.data());
        for (const GLuint list : lists) glCallList(list);
        glFinish();
        std::vector<unsigned char> pixels(GL_TEST_WINDOW_SIZE * GL_TEST_WINDOW_SIZE * 4);
        glReadPixels(0, 0, GL_TEST_WINDOW_SIZE, GL_TEST_WINDOW_SIZE, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        for (const GLuint list : lists) glDeleteLists(list, 1);
        return pixels;
    }
};

int differing_bytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
}

TEST_F(ListTextures, SceneDrawsThePixelsOfADefinitionPerPolygon)
{
    int per_polygon = 0;
    const std::vector<std::string> polygons = polygon_files(MIXED);
    const std::vector<unsigned char> reference = draw({caller_list(
        [&] {
            for (const std::string& f : polygons) load_object(f, true, false);
        },
        per_polygon)});
    EXPECT_EQ(per_polygon, 12);  // every textured polygon of the scene

    const std::vector<std::string> files = object_files(MIXED);
    int definitions = 0;
    EXPECT_EQ(differing_bytes(draw({one_list(files, true, definitions)}), reference), 0)
        << "the objects compiled into one list";
    EXPECT_EQ(differing_bytes(draw(own_lists(files, true, definitions)), reference), 0)
        << "each object in a list of its own";

    // The comparison sees textures: without them the same scene looks otherwise.
    EXPECT_GT(differing_bytes(draw({one_list(files, false, definitions)}), reference), 10000);
}

TEST_F(ListTextures, DefinitionsAreTheChangesOfImage)
{
    struct Case {
        const char* what;
        Scene scene;
        int in_one_list;   // the objects compiled into one list of the caller's
        int in_own_lists;  // each object in its own list: one texture object per image file
    };
    const Case cases[] = {
        {"repeats, alternations, an object starting with the last image, two names of one image",
         MIXED, 8, 7},
        {"one image all through", {{"A", "A"}, {"A"}, {"A", "", "A"}}, 1, 3},
        {"a missing image is always defined, and the image after it", {{"A", "X", "X", "A"}}, 4, 2},
        {"colours only", {{"", ""}, {""}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> files = object_files(c.scene);
        int definitions = -1;
        glDeleteLists(one_list(files, true, definitions), 1);
        EXPECT_EQ(definitions, c.in_one_list);
        for (const GLuint list : own_lists(files, true, definitions)) glDeleteLists(list, 1);
        EXPECT_EQ(definitions, c.in_own_lists);
        glDeleteLists(one_list(files, false, definitions), 1);
        EXPECT_EQ(definitions, 0) << "textures off";
    }
}

// Called with no list open, the commands run at once; a call knows nothing of what ran before
// it, so it defines its first image again.
TEST_F(ListTextures, EachCallOutsideAListDefinesItsFirstImage)
{
    const std::vector<std::string> files = object_files({{"B", "B"}, {"B"}});
    FeedbackView view(EXTENT);
    const int before = texture_definitions;
    testing::internal::CaptureStdout();
    for (const std::string& f : files) EXPECT_EQ(load_object(f, true, false), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(texture_definitions - before, 2);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

}  // namespace
