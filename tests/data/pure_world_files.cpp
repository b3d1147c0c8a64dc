// The checked-in world is exactly what the generator writes, and every file it names is there
// and readable by the suite's readers.
#include "tests/data/world_support.h"

#include "common/circuit_file.h"
#include "common/file_io.h"
#include "common/sgi_image.h"
#include "tools/textures.h"
#include "tools/velmo_circuit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using world_test::data_dir;
using world_test::generated;
using world_test::generated_file;

// Written by hand, not by the generator.
const std::set<std::string> HAND_WRITTEN = {"README.md"};

// Where two byte strings first differ, for a message that does not dump binary files.
std::string first_difference(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           ", first difference at byte " + std::to_string(i);
}

class TempDir {
public:
    TempDir()
    {
        std::string templ = (fs::temp_directory_path() / "world-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        path_ = templ;
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(WorldFiles, CheckedInDataIsWhatTheGeneratorWrites)
{
    for (const auto& [path, bytes] : generated()) {
        const std::optional<std::string> on_disk = read_whole_file((data_dir() / path).string());
        ASSERT_TRUE(on_disk) << "data/" << path << " is missing: run make_world data";
        EXPECT_TRUE(*on_disk == bytes)
            << "data/" << path
            << " differs from the generator's: " << first_difference(*on_disk, bytes)
            << " (run make_world data)";
    }
}

TEST(WorldFiles, DataHoldsNothingTheGeneratorDoesNotWrite)
{
    for (const auto& entry : fs::recursive_directory_iterator(data_dir())) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), data_dir()).generic_string();
        if (HAND_WRITTEN.count(relative)) continue;
        EXPECT_TRUE(generated().count(relative)) << "data/" << relative << " is not generated";
    }
}

TEST(WorldFiles, WriteWorldMakesTheFoldersAndWritesEveryFile)
{
    const TempDir dir;
    std::vector<world::WorldFile> files;
    for (const auto& [path, bytes] : generated()) files.push_back({path, bytes});
    ASSERT_TRUE(world::write_world(dir.path(), files));
    for (const auto& [path, bytes] : generated())
        EXPECT_EQ(read_whole_file(dir.path() + "/" + path), std::optional<std::string>(bytes))
            << path;
}

TEST(WorldFiles, WriteWorldReportsAFileItCannotWrite)
{
    const TempDir dir;
    // A directory where the file should go.
    fs::create_directories(fs::path(dir.path()) / "Objets" / "x.ogl");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(world::write_world(dir.path(), {{"Objets/x.ogl", "POLY:\n"}}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Objets/x.ogl"), std::string::npos);
}

TEST(WorldFiles, TheSimulatorsFixedPathsAreThere)
{
    for (const char* path : {"Objets/moto.ogl", "Objets/pilote.ogl", "Objets/formula1.ogl",
                             "Objets/piloteF1.ogl", "Circuits/Velmo.cir"})
        EXPECT_FALSE(generated_file(path).empty()) << path;
}

// Every name that a file gives must be a file of the world, or korvex prints "Impossible
// d'ouvrir" and leaves the thing out.
TEST(WorldFiles, EveryNamedFileIsPartOfTheWorld)
{
    CircuitReader reader(generated_file("Circuits/Velmo.cir"));
    ASSERT_FALSE(reader.read_sections().empty());
    const std::vector<CircuitObject> objects = reader.read_objects();
    ASSERT_FALSE(objects.empty());
    for (const CircuitObject& o : objects)
        EXPECT_TRUE(generated().count(o.file_name)) << o.file_name;
    for (const auto& [path, bytes] : generated()) {
        if (!path.ends_with(".ogl")) continue;
        for (const ObjectPolygon& polygon : world_test::read_polygons(bytes))
            if (!polygon.texture.empty()) {
                EXPECT_TRUE(generated().count(polygon.texture))
                    << path << " names " << polygon.texture;
            }
    }
}

// The example objects are opened from any folder (the object editor from the top of the
// tree), so they name no texture, whose path would depend on it.
TEST(WorldFiles, ExamplesNameNoTexture)
{
    for (const auto& [path, bytes] : generated()) {
        if (!path.starts_with("examples/")) continue;
        const auto polygons = world_test::read_polygons(bytes);
        EXPECT_FALSE(polygons.empty()) << path;
        for (const ObjectPolygon& polygon : polygons) EXPECT_TRUE(polygon.texture.empty()) << path;
    }
}

TEST(WorldFiles, TexturesAre256SquareAndReadBack)
{
    const TempDir dir;
    std::vector<world::WorldFile> files;
    for (const auto& [path, bytes] : generated())
        if (path.ends_with(".rgb")) files.push_back({path, bytes});
    ASSERT_FALSE(files.empty());
    ASSERT_TRUE(world::write_world(dir.path(), files));
    for (const world::TextureFile& t : world::world_textures()) {
        int w = 0, h = 0, components = 0;
        const auto pixels = read_rgb_image(dir.path() + "/" + t.path, w, h, components);
        ASSERT_TRUE(pixels) << t.path;
        EXPECT_EQ(w, 256) << t.path;
        EXPECT_EQ(h, 256) << t.path;
        EXPECT_EQ(components, t.channels) << t.path;
        EXPECT_EQ(generated_file(t.path)[2], 1) << t.path << " is not run-length encoded";
    }
}

// The readers keep words of 51 characters and lines and names of 99: longer ones would be
// cut and name a file that does not exist.
TEST(WorldFiles, WordsLinesAndNamesFitTheReaders)
{
    for (const auto& [path, bytes] : generated()) {
        if (path.ends_with(".ogl")) {
            TextScanner scanner(bytes);
            std::string word;
            bool truncated = false;
            while (scanner.read_word(word, TextScanner::WORD_MAX, &truncated))
                EXPECT_FALSE(truncated) << path << ": " << word;
        } else if (path.ends_with(".cir")) {
            TextScanner scanner(bytes);
            std::string line;
            while (scanner.read_line(line, 200))
                EXPECT_LE(line.size(), TextScanner::LINE_LENGTH_MAX) << line;
        }
    }
}

// The loader gives texture coordinates only to polygons of 3 to 8 points; any other textured
// polygon would show one texel smeared over it.
TEST(WorldFiles, TexturedPolygonsGetTextureCoordinates)
{
    for (const auto& [path, bytes] : generated()) {
        if (!path.ends_with(".ogl")) continue;
        for (const ObjectPolygon& polygon : world_test::read_polygons(bytes))
            if (!polygon.texture.empty()) {
                EXPECT_TRUE(has_tex_coords(static_cast<int>(polygon.points.size())))
                    << path << ": a textured polygon of " << polygon.points.size() << " points";
            }
    }
}

// Each textured polygon reads its 256 KiB picture when the scene is built, and the scene list
// defines it again every frame wherever the image changes from one polygon to the next; with
// a definition per polygon, beyond some sixty Mesa's frame time climbed steeply (about 0.3 ms
// more for each), so the scenery keeps to a budget.
TEST(WorldFiles, SceneryStaysWithinItsTextureBudget)
{
    constexpr int BUDGET = 56;
    std::map<std::string, int> textured;
    for (const auto& [path, bytes] : generated())
        if (path.ends_with(".ogl"))
            for (const ObjectPolygon& polygon : world_test::read_polygons(bytes))
                textured[path] += polygon.texture.empty() ? 0 : 1;
    CircuitReader reader(generated_file("Circuits/Velmo.cir"));
    reader.read_sections();
    int total = 0;
    for (const CircuitObject& o : reader.read_objects()) total += textured[o.file_name];
    EXPECT_GT(total, 0);
    EXPECT_LE(total, BUDGET);
}

// korvex compiles the placed objects into one list in file order, and the list defines an
// image only where it changes (images told apart by their pixels): the circuit lists the
// objects so that each image is defined once, and the objects of each file together.
TEST(WorldFiles, SceneListDefinesEachImageOnce)
{
    CircuitReader reader(generated_file("Circuits/Velmo.cir"));
    reader.read_sections();
    const std::vector<CircuitObject> objects = reader.read_objects();
    ASSERT_FALSE(objects.empty());
    std::set<std::string> images, files_done;
    const std::string* defined = nullptr;
    int definitions = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string& file = objects[i].file_name;
        if (i > 0 && objects[i - 1].file_name != file) {
            EXPECT_TRUE(files_done.insert(objects[i - 1].file_name).second)
                << objects[i - 1].file_name << " is listed in two places";
        }
        EXPECT_FALSE(files_done.count(file)) << file << " is listed in two places";
        for (const ObjectPolygon& polygon : world_test::read_polygons(generated_file(file))) {
            if (polygon.texture.empty()) continue;
            const std::string& image = generated_file(polygon.texture);
            ASSERT_FALSE(image.empty()) << polygon.texture;
            images.insert(image);
            if (!defined || *defined != image) ++definitions;
            defined = &image;
        }
    }
    EXPECT_GT(images.size(), 1u);
    EXPECT_EQ(definitions, static_cast<int>(images.size()));
}

}  // namespace
