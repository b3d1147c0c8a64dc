// Helpers for the tests of the sample world: the generated files (made once per test
// program), the checked-in data/ folder, and reading object files back into polygons.
#pragma once

#include "common/object_file.h"
#include "common/text_scanner.h"
#include "tools/geometry.h"
#include "tools/world.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace world_test {

// data/ of the source tree: the world as checked in, where korvex runs.
inline std::filesystem::path data_dir()
{
    return std::filesystem::path(TEST_FIXTURES).parent_path().parent_path() / "data";
}

// The generator's files by path.
inline const std::map<std::string, std::string>& generated()
{
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> m;
        for (world::WorldFile& f : world::build_world()) m[f.path] = std::move(f.bytes);
        return m;
    }();
    return files;
}

inline const std::string& generated_file(const std::string& path)
{
    static const std::string none;
    const auto it = generated().find(path);
    return it == generated().end() ? none : it->second;
}

// The polygons of an object file, read by the readers' shared procedure.
inline std::vector<ObjectPolygon> read_polygons(const std::string& text)
{
    struct Collect : ObjectBlockVisitor {
        std::vector<ObjectPolygon> polygons;
        void block_begin(const std::string&) override { polygons.emplace_back(); }
        void colour(const std::array<float, 4>& rgba) override { polygons.back().colour = rgba; }
        void texture(const std::string& name) override { polygons.back().texture = name; }
        void point(int p, int q, int r) override { polygons.back().points.push_back({p, q, r}); }
    } collect;
    TextScanner scanner(text);
    read_object_blocks(scanner, collect);
    return collect.polygons;
}

// A file point (x, depth, height) as the vertex it draws: (x, height, depth).
inline world::Vec3 vertex(const std::array<int, 3>& p)
{
    return {static_cast<double>(p[0]), static_cast<double>(p[2]), static_cast<double>(p[1])};
}

inline std::vector<world::Vec3> vertices(const std::vector<ObjectPolygon>& polygons)
{
    std::vector<world::Vec3> out;
    for (const ObjectPolygon& polygon : polygons)
        for (const auto& p : polygon.points) out.push_back(vertex(p));
    return out;
}

}  // namespace world_test
