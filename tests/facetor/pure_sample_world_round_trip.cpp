// Every model of the sample world opens in the editor with all its colours and textures and is
// exported back byte for byte: opening and saving a model of data/ loses nothing.
#include "facetor/object_io.h"
#include "facetor/object_model.h"

#include "tests/facetor/pure_io_support.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace facetor;
using namespace facetor_test;

std::vector<std::string> world_models()
{
    std::vector<std::string> models;
    const std::filesystem::path data = std::string(SOURCE_DIR) + "/data";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
        if (entry.path().extension() == ".ogl")
            models.push_back(std::filesystem::relative(entry.path(), data).string());
    std::sort(models.begin(), models.end());
    return models;
}

// The texture names a model's file gives, read as words.
std::set<std::string> texture_names(const std::string& text)
{
    std::set<std::string> names;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        if (word == "Texture:" && words >> word) names.insert(word);
    return names;
}

// Where two files first differ, as their line number and the two lines.
std::string first_difference(const std::string& expected, const std::string& actual)
{
    std::istringstream a(expected), b(actual);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool more_a = static_cast<bool>(std::getline(a, la));
        const bool more_b = static_cast<bool>(std::getline(b, lb));
        if (!more_a && !more_b) return "";
        if (!more_a || !more_b || la != lb)
            return "line " + std::to_string(line) + ": \"" + la + "\" became \"" + lb + "\"";
    }
}

// Texture names are relative to the world folder, where the editor is started.
class InDataFolder : public FreshModel {
protected:
    void SetUp() override
    {
        FreshModel::SetUp();
        ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
        ASSERT_EQ(chdir((std::string(SOURCE_DIR) + "/data").c_str()), 0);
    }
    void TearDown() override
    {
        EXPECT_EQ(chdir(previous_), 0);
        FreshModel::TearDown();
    }
    ScratchDir out;

private:
    char previous_[4096] = {};
};

TEST_F(InDataFolder, EveryModelComesBackWithTheSamePolygonsColoursAndTextures)
{
    const std::vector<std::string> models = world_models();
    ASSERT_GE(models.size(), 17u);
    for (const std::string& model : models) {
        SCOPED_TRACE(model);
        object_model = ObjectModel{};  // each opened as `facetor MODEL` opens it
        const std::string original = read_bytes(model);

        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(import_object_file(model));
        const std::string exported = out.file("exported.ogl");
        ASSERT_TRUE(export_object_file(exported));
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "every texture reads";

        EXPECT_EQ(printed.find("Palette pleine"), std::string::npos) << printed;
        EXPECT_LE(object_model.colour_count, MAX_COLOURS);
        EXPECT_EQ(std::size_t(object_model.texture_count), texture_names(original).size());
        const std::string written = read_bytes(exported);
        EXPECT_TRUE(written == original) << first_difference(original, written);
    }
}

}  // namespace
