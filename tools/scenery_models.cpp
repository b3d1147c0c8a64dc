// The objects placed round the circuit. Each stands on y = 0 of its own frame, faces +z (the
// side the track is on once placed) and is drawn at the scale its placement gives.
//
// Every textured polygon carries its own copy of its picture and defines it again each frame,
// so textures go where they show most: the crowd, the boards' fronts, a few tree crowns.
#include "tools/mesh.h"
#include "tools/models.h"
#include "tools/textures.h"

namespace world {

namespace {

constexpr Colour BARK{0.42f, 0.27f, 0.13f};
constexpr Colour LEAVES{0.2f, 0.45f, 0.13f};
constexpr Colour NEEDLES{0.08f, 0.33f, 0.14f};
constexpr Colour CONCRETE{0.72f, 0.71f, 0.68f};
constexpr Colour STEEL{0.55f, 0.57f, 0.6f};
constexpr Colour DARK{0.12f, 0.12f, 0.14f};
constexpr Colour WHITE{0.95f, 0.95f, 0.95f};
constexpr Colour TYRE_BLACK{0.1f, 0.1f, 0.1f};
constexpr Colour TYRE_RED{0.85f, 0.1f, 0.08f};

void trunk(MeshBuilder& mesh, double r0, double r1, double top)
{
    mesh.loft({ellipse_ring({0, -1, 0}, 'y', r0, r0, 6), ellipse_ring({0, top, 0}, 'y', r1, r1, 6)},
              BARK, false, false);
}

}  // namespace

Polygons tree()
{
    MeshBuilder mesh;
    trunk(mesh, 1.6, 1.1, 16);
    // The crown, a faceted ball; half the faces of its upper middle band are textured, the
    // leaves there letting the face's own green show between them.
    const Vec3 centre{0, 27, 0};
    const std::vector<std::vector<Vec3>> rings = ball_rings(centre, 11, 12, 6, 8, 0);
    constexpr std::size_t TEXTURED_BAND = 1;
    mesh.loft_faces(rings, [](std::size_t band, std::size_t side) -> std::optional<Colour> {
        if (band == TEXTURED_BAND && side % 2 == 0) return std::nullopt;
        // Alternate greens, so the crown does not read as one flat colour.
        return side % 2 ? LEAVES : Colour{0.26f, 0.52f, 0.16f};
    });
    const std::vector<Vec3>& upper = rings[TEXTURED_BAND];
    const std::vector<Vec3>& lower = rings[TEXTURED_BAND + 1];
    for (std::size_t i = 0; i < upper.size(); i += 2) {
        const std::size_t j = (i + 1) % upper.size();
        // Seen from outside, the lower ring is the bottom and point j is on the left.
        mesh.textured_face({lower[j], lower[i], upper[i], upper[j]}, LEAVES, TEX_FOLIAGE);
    }
    mesh.face_outward(rings.front(), LEAVES, centre);
    mesh.face_outward(rings.back(), Colour{0.15f, 0.35f, 0.1f}, centre);
    return mesh.polygons();
}

Polygons fir()
{
    MeshBuilder mesh;
    trunk(mesh, 1.4, 1.0, 10);
    for (int k = 0; k < 3; ++k) {
        const double base_y = 7 + 10 * k;
        const double radius = 12 - 3.5 * k;
        const Vec3 apex{0, base_y + 17, 0};
        const std::vector<Vec3> base = ellipse_ring({0, base_y, 0}, 'y', radius, radius, 8, 22.5);
        const Colour shade{NEEDLES.r, static_cast<float>(NEEDLES.g + 0.05 * k), NEEDLES.b};
        for (std::size_t i = 0; i < base.size(); ++i)
            mesh.face_outward({base[i], base[(i + 1) % base.size()], apex}, shade,
                              {0, base_y + 4, 0});
        mesh.face_outward(base, Colour{0.06f, 0.22f, 0.1f}, {0, base_y + 4, 0});
    }
    return mesh.polygons();
}

Polygons grandstand()
{
    MeshBuilder mesh;
    constexpr double half = 150;
    constexpr double front_z = 20, back_z = -30;
    constexpr double front_y = 5, back_y = 40;
    // Terraces of spectators, five panels of the crowd picture, rising away from the track.
    for (int k = 0; k < 5; ++k) {
        const double x0 = -half + 60 * k, x1 = x0 + 60;
        mesh.textured_face({{x0, front_y, front_z},
                            {x1, front_y, front_z},
                            {x1, back_y, back_z},
                            {x0, back_y, back_z}},
                           CONCRETE, TEX_CROWD);
    }
    const Vec3 inside{0, 10, -10};
    mesh.face_outward({{-half, -1, front_z},
                       {half, -1, front_z},
                       {half, front_y, front_z},
                       {-half, front_y, front_z}},
                      WHITE, inside);
    mesh.face_outward(
        {{-half, -1, back_z}, {half, -1, back_z}, {half, back_y, back_z}, {-half, back_y, back_z}},
        CONCRETE, inside);
    for (const double x : {-half, half})
        mesh.face_outward(
            {{x, -1, front_z}, {x, front_y, front_z}, {x, back_y, back_z}, {x, -1, back_z}},
            CONCRETE, inside);
    // A roof held from behind by columns, so that nothing hides the crowd.
    mesh.loft({{{-half - 5, 52, 26},
                {-half - 5, 54, 26},
                {-half - 5, 58, back_z - 4},
                {-half - 5, 56, back_z - 4}},
               {{half + 5, 52, 26},
                {half + 5, 54, 26},
                {half + 5, 58, back_z - 4},
                {half + 5, 56, back_z - 4}}},
              WHITE, true, true);
    for (int k = 0; k <= 4; ++k) {
        const double x = -half + 75 * k;
        mesh.box({x - 2, -1, back_z - 5}, {x + 2, 57, back_z - 1}, STEEL);
    }
    return mesh.polygons();
}

Polygons start_gantry()
{
    MeshBuilder mesh;
    // Posts beyond the kerbs of a road up to 210 wide; the beam high over it.
    for (const double side : {1.0, -1.0})
        mesh.box({-3, -1, side > 0 ? 105.0 : -113.0}, {3, 70, side > 0 ? 113.0 : -105.0}, STEEL);
    mesh.box({-3, 60, -113}, {3, 70, 113}, DARK);
    // Five starting lights facing the grid (-x).
    for (int k = 0; k < 5; ++k) {
        const double z = -24 + 12 * k;
        mesh.box({-6, 61, z - 4}, {-3, 69, z + 4}, DARK);
        mesh.face_outward({{-7, 62, z + 3}, {-7, 62, z - 3}, {-7, 68, z - 3}, {-7, 68, z + 3}},
                          Colour{1.0f, 0.1f, 0.05f}, {-4, 65, z});
    }
    // The chequered flag hangs under the beam: a thin board, a picture on each of its faces
    // along the road, read the right way round from either way.
    const Vec3 flag_middle{0, 49, 0};
    mesh.face_outward({{-1, 38, -16}, {1, 38, -16}, {1, 38, 16}, {-1, 38, 16}}, WHITE, flag_middle);
    mesh.face_outward({{-1, 60, -16}, {1, 60, -16}, {1, 60, 16}, {-1, 60, 16}}, WHITE, flag_middle);
    mesh.face_outward({{-1, 38, 16}, {1, 38, 16}, {1, 60, 16}, {-1, 60, 16}}, WHITE, flag_middle);
    mesh.face_outward({{-1, 38, -16}, {1, 38, -16}, {1, 60, -16}, {-1, 60, -16}}, WHITE,
                      flag_middle);
    // Seen from -x, +z is on the right; seen from +x, on the left.
    mesh.textured_face({{-1, 38, -16}, {-1, 38, 16}, {-1, 60, 16}, {-1, 60, -16}}, WHITE,
                       TEX_CHEQUERED);
    mesh.textured_face({{1, 38, 16}, {1, 38, -16}, {1, 60, -16}, {1, 60, 16}}, WHITE,
                       TEX_CHEQUERED);
    return mesh.polygons();
}

Polygons start_line()
{
    // Two rows of squares across the road, drawn at half scale: 1 above the ground here is
    // half a unit over the road surface there, and the 336 across are 168 there, inside a
    // road of 175.
    MeshBuilder mesh;
    constexpr int columns = 16;
    constexpr double square = 21;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < columns; ++col) {
            const double x0 = -square + square * row, x1 = x0 + square;
            const double z0 = -square * columns / 2 + square * col, z1 = z0 + square;
            const Colour c = (row + col) % 2 ? WHITE : DARK;
            mesh.face_outward({{x0, 1, z0}, {x1, 1, z0}, {x1, 1, z1}, {x0, 1, z1}}, c, {0, -10, 0});
        }
    return mesh.polygons();
}

Polygons tyre_wall()
{
    MeshBuilder mesh;
    constexpr int stacks = 8;
    constexpr double radius = 3.5, tyre_height = 3;
    for (int s = 0; s < stacks; ++s) {
        const double x = -26.25 + 7.5 * s;
        for (int t = 0; t < 3; ++t) {
            const Colour colour = (s + t) % 2 ? TYRE_RED : TYRE_BLACK;
            const auto low = ellipse_ring({x, tyre_height * t, 0}, 'y', radius, radius, 6, 30);
            const auto high =
                ellipse_ring({x, tyre_height * (t + 1), 0}, 'y', radius, radius, 6, 30);
            mesh.loft({low, high}, colour, false, t == 2);
        }
    }
    return mesh.polygons();
}

Polygons advert_board(const std::string& texture)
{
    MeshBuilder mesh;
    for (const double x : {-25.0, 25.0}) mesh.box({x - 1, -1, -2}, {x + 1, 5, 0}, STEEL);
    // The board: its back and edges plain, its face to the track the sponsor's.
    const Vec3 inside{0, 12, -1};
    const double x0 = -30, x1 = 30, y0 = 5, y1 = 20, z0 = -2, z1 = 0;
    mesh.face_outward({{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}}, STEEL, inside);
    mesh.face_outward({{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}, STEEL, inside);
    mesh.face_outward({{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, STEEL, inside);
    mesh.face_outward({{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}}, STEEL, inside);
    mesh.face_outward({{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, STEEL, inside);
    mesh.textured_face({{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, WHITE, texture);
    return mesh.polygons();
}

Polygons pit_building()
{
    MeshBuilder mesh;
    constexpr double half = 200, depth = 20, height = 30;
    const Vec3 inside{0, 15, 0};
    // The front: eight garage openings between pillars, under a band of wall.
    constexpr int garages = 8;
    constexpr double bay = 2 * half / garages, door = 36;
    for (int g = 0; g < garages; ++g) {
        const double x0 = -half + bay * g;
        const double d0 = x0 + (bay - door) / 2, d1 = d0 + door;
        mesh.face_outward({{x0, -1, depth}, {d0, -1, depth}, {d0, 20, depth}, {x0, 20, depth}},
                          CONCRETE, inside);
        mesh.face_outward({{d0, -1, depth}, {d1, -1, depth}, {d1, 20, depth}, {d0, 20, depth}},
                          DARK, inside);
        mesh.face_outward(
            {{d1, -1, depth}, {x0 + bay, -1, depth}, {x0 + bay, 20, depth}, {d1, 20, depth}},
            CONCRETE, inside);
    }
    mesh.face_outward(
        {{-half, 20, depth}, {half, 20, depth}, {half, height, depth}, {-half, height, depth}},
        WHITE, inside);
    mesh.face_outward(
        {{-half, -1, -depth}, {half, -1, -depth}, {half, height, -depth}, {-half, height, -depth}},
        CONCRETE, inside);
    for (const double x : {-half, half})
        mesh.face_outward(
            {{x, -1, -depth}, {x, -1, depth}, {x, height, depth}, {x, height, -depth}}, CONCRETE,
            inside);
    // Roof overhanging the pit lane, and the circuit's name on top.
    mesh.box({-half - 5, height, -depth - 2}, {half + 5, height + 2, depth + 10}, WHITE);
    for (const double x : {-28.0, 28.0})
        mesh.box({x - 1, height + 2, 9}, {x + 1, height + 6, 11}, STEEL);
    mesh.box({-30, height + 6, 9}, {30, height + 21, 11}, STEEL, MeshBuilder::Side::POS_Z);
    mesh.textured_face({{-30, height + 6, 11},
                        {30, height + 6, 11},
                        {30, height + 21, 11},
                        {-30, height + 21, 11}},
                       WHITE, TEX_AD_VELMO);
    return mesh.polygons();
}

}  // namespace world
