// Small objects to try the object editor and the circuit editor with: colours only, so that
// they open from any working directory.
#include "tools/mesh.h"
#include "tools/models.h"

namespace world {

Polygons example_cube()
{
    MeshBuilder mesh;
    // One colour per face, so each face can be told apart while editing.
    const Colour colours[] = {{0.9f, 0.1f, 0.1f},   {0.1f, 0.7f, 0.1f},  {0.1f, 0.2f, 0.9f},
                              {0.95f, 0.85f, 0.1f}, {0.9f, 0.45f, 0.1f}, {0.6f, 0.2f, 0.8f}};
    const Vec3 c{0, 10, 0};
    auto p = [](int i, int j, int k) {
        return Vec3{i ? 10.0 : -10.0, j ? 20.0 : 0.0, k ? 10.0 : -10.0};
    };
    mesh.face_outward({p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1)}, colours[0], c);
    mesh.face_outward({p(0, 1, 0), p(1, 1, 0), p(1, 1, 1), p(0, 1, 1)}, colours[1], c);
    mesh.face_outward({p(0, 0, 0), p(1, 0, 0), p(1, 1, 0), p(0, 1, 0)}, colours[2], c);
    mesh.face_outward({p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1)}, colours[3], c);
    mesh.face_outward({p(0, 0, 0), p(0, 1, 0), p(0, 1, 1), p(0, 0, 1)}, colours[4], c);
    mesh.face_outward({p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1)}, colours[5], c);
    return mesh.polygons();
}

Polygons example_house()
{
    MeshBuilder mesh;
    constexpr Colour WALL{0.93f, 0.88f, 0.75f};
    constexpr Colour ROOF{0.7f, 0.2f, 0.12f};
    constexpr Colour DOOR{0.4f, 0.25f, 0.12f};
    constexpr Colour WINDOW{0.5f, 0.7f, 0.95f};
    const Vec3 inside{0, 10, 0};
    // Walls 30 wide (x), 20 deep (z), gables reaching 26.
    mesh.face_outward({{-15, 0, 10}, {-5, 0, 10}, {-5, 16, 10}, {-15, 16, 10}}, WALL, inside);
    mesh.face_outward({{-5, 0, 10}, {1, 0, 10}, {1, 11, 10}, {-5, 11, 10}}, DOOR, inside);
    mesh.face_outward({{-5, 11, 10}, {1, 11, 10}, {1, 16, 10}, {-5, 16, 10}}, WALL, inside);
    mesh.face_outward({{1, 0, 10}, {15, 0, 10}, {15, 16, 10}, {1, 16, 10}}, WALL, inside);
    mesh.face_outward({{-15, 0, -10}, {15, 0, -10}, {15, 16, -10}, {-15, 16, -10}}, WALL, inside);
    for (const double x : {-15.0, 15.0})
        mesh.face_outward({{x, 0, -10}, {x, 0, 10}, {x, 16, 10}, {x, 26, 0}, {x, 16, -10}}, WALL,
                          inside);
    mesh.face_outward({{-16, 15, 11}, {16, 15, 11}, {16, 26, 0}, {-16, 26, 0}}, ROOF, inside);
    mesh.face_outward({{-16, 15, -11}, {16, 15, -11}, {16, 26, 0}, {-16, 26, 0}}, ROOF, inside);
    // A window beside the door, standing just proud of the wall.
    mesh.face_outward({{5, 6, 11}, {11, 6, 11}, {11, 12, 11}, {5, 12, 11}}, WINDOW, inside);
    return mesh.polygons();
}

Polygons example_signpost()
{
    MeshBuilder mesh;
    mesh.box({-1, 0, -1}, {1, 30, 1}, Colour{0.5f, 0.5f, 0.52f});
    // An arrow-shaped sign, pointing along +x.
    const Vec3 inside{4, 25, 0};
    const std::vector<Vec3> front = {
        {-8, 22, 1}, {10, 22, 1}, {15, 25, 1}, {10, 28, 1}, {-8, 28, 1}};
    std::vector<Vec3> back;
    for (const Vec3& p : front) back.push_back({p.x, p.y, -1});
    mesh.face_outward(front, Colour{0.1f, 0.35f, 0.9f}, inside);
    mesh.face_outward(back, Colour{0.1f, 0.35f, 0.9f}, inside);
    for (std::size_t i = 0; i < front.size(); ++i) {
        const std::size_t j = (i + 1) % front.size();
        mesh.face_outward({front[i], front[j], back[j], back[i]}, Colour{0.9f, 0.9f, 0.9f}, inside);
    }
    return mesh.polygons();
}

}  // namespace world
