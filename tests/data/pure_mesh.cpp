// The mesh builder: the file's point order, rounding, faces turned outward, shading.
#include "tests/data/world_support.h"
#include "tools/mesh.h"

#include <gtest/gtest.h>

namespace {

using world::Colour;
using world::MeshBuilder;
using world::Vec3;
using world_test::vertex;

Vec3 normal_of(const ObjectPolygon& polygon)
{
    return world::polygon_normal(world_test::vertices({polygon}));
}

Vec3 centroid_of(const ObjectPolygon& polygon)
{
    Vec3 sum;
    for (const auto& p : polygon.points) sum = sum + vertex(p);
    return sum * (1.0 / polygon.points.size());
}

TEST(Mesh, PointsAreStoredXDepthHeightAndRounded)
{
    MeshBuilder mesh;
    mesh.face({{1, 2, 3}, {4.4, 2, 3}, {4.6, 5.5, -3.5}}, Colour{1, 1, 1});
    ASSERT_EQ(mesh.size(), 1u);
    const auto& points = mesh.polygons()[0].points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], (std::array<int, 3>{1, 3, 2}));
    EXPECT_EQ(points[1], (std::array<int, 3>{4, 3, 2}));
    EXPECT_EQ(points[2], (std::array<int, 3>{5, -4, 6}));  // halves round away from zero
}

TEST(Mesh, TransformIsAppliedBeforeRounding)
{
    MeshBuilder mesh([](const Vec3& v) { return v * 2.0 + Vec3{0, 5, 0}; });
    mesh.face({{0.25, 0, 0}, {1, 0, 0}, {1, 1, 0}}, Colour{});
    EXPECT_EQ(mesh.polygons()[0].points[0], (std::array<int, 3>{1, 0, 5}));  // 0.5 rounds to 1
    EXPECT_EQ(mesh.polygons()[0].points[2], (std::array<int, 3>{2, 0, 7}));
}

// A face that rounding folds onto a line or a point draws nothing: it is left out, and the
// corners rounding merges are kept once.
TEST(Mesh, CollapsedCornersAreMergedAndDegenerateFacesDropped)
{
    struct Case {
        const char* name;
        std::vector<Vec3> corners;
        std::size_t polygons, points;
    };
    const Case cases[] = {
        {"all within one unit", {{0, 0, 0}, {0.2, 0, 0}, {0.2, 0.3, 0}}, 0, 0},
        {"a line", {{0, 0, 0}, {1, 0, 0}, {1.1, 0, 0}, {0.1, 0, 0}}, 0, 0},
        {"quad to triangle", {{0, 0, 0}, {2, 0, 0}, {2.2, 0.1, 0}, {0, 2, 0}}, 1, 3},
        {"first equals last", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0.1, 0.1, 0}}, 1, 3},
    };
    for (const Case& c : cases) {
        MeshBuilder mesh;
        mesh.face(c.corners, Colour{});
        ASSERT_EQ(mesh.size(), c.polygons) << c.name;
        if (c.polygons) {
            EXPECT_EQ(mesh.polygons()[0].points.size(), c.points) << c.name;
        }
    }
}

TEST(Mesh, BoxAndLoftFacesPointOutward)
{
    MeshBuilder mesh;
    mesh.box({-3, 0, -2}, {5, 4, 2}, Colour{1, 0, 0});
    mesh.box({10, 10, 10}, {11, 30, 13}, Colour{0, 1, 0});
    ASSERT_EQ(mesh.size(), 12u);
    for (std::size_t i = 0; i < mesh.size(); ++i) {
        const ObjectPolygon& p = mesh.polygons()[i];
        const Vec3 centre = i < 6 ? Vec3{1, 2, 0} : Vec3{10.5, 20, 11.5};
        EXPECT_GT(world::dot(normal_of(p), centroid_of(p) - centre), 0) << "face " << i;
    }
    MeshBuilder loft;
    const auto ring = [](double x, double r) {
        return world::ellipse_ring({x, 0, 0}, 'x', r, r, 6);
    };
    loft.loft({ring(0, 4), ring(10, 6), ring(20, 2)}, Colour{}, true, true);
    ASSERT_EQ(loft.size(), 6u * 2 + 2);
    for (const ObjectPolygon& p : loft.polygons()) {
        const Vec3 c = centroid_of(p);
        EXPECT_GT(world::dot(normal_of(p), c - Vec3{10, 0, 0}), 0);
    }
}

TEST(Mesh, OpenSideOfABoxAndSkippedLoftFacesAreLeftOut)
{
    MeshBuilder mesh;
    mesh.box({0, 0, 0}, {2, 2, 2}, Colour{}, MeshBuilder::Side::POS_Z);
    ASSERT_EQ(mesh.size(), 5u);
    for (const ObjectPolygon& p : mesh.polygons()) EXPECT_LT(normal_of(p).z, 0.5);
    MeshBuilder loft;
    const auto ring = [](double x) { return world::ellipse_ring({x, 0, 0}, 'x', 5, 5, 4); };
    loft.loft_faces({ring(0), ring(10)},
                    [](std::size_t, std::size_t face) -> std::optional<Colour> {
                        if (face == 2) return std::nullopt;
                        return Colour{0, 0, 1};
                    });
    EXPECT_EQ(loft.size(), 3u);
}

// A textured face keeps its corners in the order given (the texture follows them) and its
// base colour as given; a coloured face is shaded by how it faces the fixed light.
TEST(Mesh, TexturedFacesKeepTheirOrderAndColourFacesAreShaded)
{
    MeshBuilder mesh;
    const std::vector<Vec3> inward = {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}};  // faces -z
    mesh.textured_face(inward, Colour{0.5f, 0.5f, 0.5f}, "Textures/t.rgb");
    const ObjectPolygon& t = mesh.polygons()[0];
    EXPECT_EQ(t.texture, "Textures/t.rgb");
    EXPECT_EQ(t.points[1], (std::array<int, 3>{0, 0, 4}));
    EXPECT_FLOAT_EQ(t.colour[0], 0.5f);

    auto shade = [](Vec3 n) { return world::face_shade(n); };
    EXPECT_DOUBLE_EQ(shade(world::SHADING_LIGHT), 1.0);
    EXPECT_GT(shade({0, 1, 0}), shade({1, 0, 0}));   // tops brighter than sides
    EXPECT_GT(shade({0, 0, 1}), shade({0, 0, -1}));  // the lit side brighter than the other
    EXPECT_GT(shade({0, -1, 0}), 0.3);               // the underside dark but not black
    MeshBuilder lit;
    lit.face({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, Colour{1, 1, 1, 0.5f});
    EXPECT_FLOAT_EQ(lit.polygons()[0].colour[0], static_cast<float>(shade({0, 0, 1})));
    EXPECT_FLOAT_EQ(lit.polygons()[0].colour[3], 0.5f);  // opacity is never shaded
}

}  // namespace
