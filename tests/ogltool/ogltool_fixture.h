// A scratch folder that the ogltool tests work in: the test's working directory while it
// runs, so that file names read and written are relative, as on a user's command line.
#pragma once

#include "common/file_io.h"
#include "common/object_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ogltool_test {

class ScratchFolder : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ogltool-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override
    {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    static void write(const std::string& path, const std::string& bytes)
    {
        const std::filesystem::path p(path);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
        ASSERT_TRUE(write_file_atomically(path, bytes)) << path;
    }
    static std::string read(const std::string& path) { return read_whole_file(path).value_or(""); }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    std::string folder_;

private:
    std::filesystem::path previous_;
};

// An object file's polygons as the shared reading procedure gives them.
struct ReadPolygon {
    std::array<float, 4> colour{};
    std::string texture;
    std::vector<std::array<int, 3>> points;
    bool operator==(const ReadPolygon&) const = default;
};

inline std::vector<ReadPolygon> read_polygons(const std::string& text)
{
    struct Visitor : ObjectBlockVisitor {
        std::vector<ReadPolygon> out;
        ReadPolygon current;
        void block_begin(const std::string&) override { current = {}; }
        void colour(const std::array<float, 4>& c) override { current.colour = c; }
        void texture(const std::string& t) override { current.texture = t; }
        void point(int p, int q, int r) override { current.points.push_back({p, q, r}); }
        void points_end() override { out.push_back(current); }
    } visitor;
    TextScanner scanner(text);
    read_object_blocks(scanner, visitor);
    return visitor.out;
}

// Pillow, at /usr/bin/python3 since another python3 may come first on PATH.
inline bool have_pillow()
{
    return std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0;
}

}  // namespace ogltool_test
