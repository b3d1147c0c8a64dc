// Helpers for the object model, import and export tests: a fresh model per test, a scratch
// folder for real files, and short ways to build and read polygons.
#pragma once

#include "facetor/edit_history.h"
#include "facetor/object_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace facetor_test {

using facetor::PolygonPoint;
using Points = std::vector<PolygonPoint>;

inline std::string fixture(const std::string& name)
{
    return std::string(TEST_FIXTURES) + "/facetor/" + name;
}

// A folder of its own under the system's temporary folder, removed with everything in it.
class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fmodel-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string target = file(name);
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        std::ofstream(target, std::ios::binary) << bytes;
        return target;
    }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::string path_;
};

inline std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every test starts from the program's start state and leaves it behind.
class FreshModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        facetor::object_model = facetor::ObjectModel{};
        facetor::edit_history = facetor::ObjectHistory{};
    }
    void TearDown() override
    {
        facetor::object_model = facetor::ObjectModel{};
        facetor::edit_history = facetor::ObjectHistory{};
    }
};

// A polygon appended with the given points, through the model's own operations.
inline facetor::Polygon* make_polygon(const Points& points, int colour = 0, int texture = -1,
                                      bool colour_only = false)
{
    facetor::Polygon* polygon = facetor::add_polygon(colour, texture, colour_only);
    for (const PolygonPoint& p : points) facetor::add_point(p.x, p.y, p.z);
    return polygon;
}

inline std::vector<facetor::Polygon*> polygons_in_order()
{
    std::vector<facetor::Polygon*> out;
    for (facetor::Polygon& polygon : facetor::object_model.polygon_list) out.push_back(&polygon);
    return out;
}

}  // namespace facetor_test

namespace facetor {
// Lets gtest print points in failure messages.
inline void PrintTo(const PolygonPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
}  // namespace facetor
