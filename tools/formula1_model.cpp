// The Formula 1 car's body and its driver. The body is drawn at scale 1, so its corners are
// whole model units: the shapes are laid out on that grid rather than rounded onto it.
#include "tools/mesh.h"
#include "tools/models.h"
#include "tools/textures.h"
#include "tools/vehicle_frames.h"

namespace world {

namespace {

// Full-strength colours: korvex lights the body with one normal for all its faces, at
// best about a third on the selection screen's tilted turntable.
constexpr Colour RED{1.0f, 0.08f, 0.06f};
constexpr Colour WHITE{0.95f, 0.95f, 0.95f};
constexpr Colour BLACK{0.06f, 0.06f, 0.07f};
constexpr Colour CARBON{0.16f, 0.16f, 0.18f};
constexpr Colour TYRE{0.11f, 0.11f, 0.12f};
constexpr Colour RIM{0.65f, 0.66f, 0.7f};

// One cross-section of the monocoque: a flat bottom of half-width a at height b, the widest
// point c at height m, a top of half-width d at height t. Six points, the same sense round x.
std::vector<Vec3> hull_ring(double x, double a, double b, double c, double m, double d, double t)
{
    return {{x, b, -a}, {x, b, a}, {x, m, c}, {x, t, d}, {x, t, -d}, {x, m, -c}};
}
constexpr std::size_t HULL_TOP = 3;  // the face from point 3 to point 4

// The octagon of a wheel's side, radius 3 on the grid; and its hub, about a third of it.
constexpr double OUTER[8][2] = {{3, 0},  {2, 2},   {0, 3},  {-2, 2},
                                {-3, 0}, {-2, -2}, {0, -3}, {2, -2}};
constexpr double INNER[8][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// Wheels that korvex's own tyres hide when driving but that show on the selection screen,
// where only the body is drawn. A rear one fills its tyre between z0 and z1.
void rear_stand_in(MeshBuilder& mesh, Vec3 centre, double z0, double z1)
{
    auto at = [&](const double(&ring)[8][2], int i, double z) {
        return Vec3{centre.x + ring[i][0], centre.y + ring[i][1], z};
    };
    const Vec3 axis_mid{centre.x, centre.y, (z0 + z1) / 2};
    for (int i = 0; i < 8; ++i) {
        const int j = (i + 1) % 8;
        mesh.face_outward({at(OUTER, i, z0), at(OUTER, j, z0), at(OUTER, j, z1), at(OUTER, i, z1)},
                          TYRE, axis_mid);
        for (const double z : {z0, z1})
            mesh.face_outward({at(OUTER, i, z), at(OUTER, j, z), at(INNER, j, z), at(INNER, i, z)},
                              TYRE, axis_mid);
    }
    for (const double z : {z0, z1}) {
        std::vector<Vec3> hub;
        for (int i = 0; i < 8; ++i) hub.push_back(at(INNER, i, z));
        mesh.face_outward(hub, RIM, axis_mid);
    }
}

// A front one turns with its tyre about the vertical through the centre, so it is a lens:
// full radius only in the middle plane, hub-sized one unit either side, which keeps it
// inside the turned tyre up to full lock.
void front_stand_in(MeshBuilder& mesh, Vec3 centre)
{
    auto at = [&](const double(&ring)[8][2], int i, double dz) {
        return Vec3{centre.x + ring[i][0], centre.y + ring[i][1], centre.z + dz};
    };
    for (const double dz : {-1.0, 1.0}) {
        for (int i = 0; i < 8; ++i) {
            const int j = (i + 1) % 8;
            mesh.face_outward(
                {at(OUTER, i, 0), at(OUTER, j, 0), at(INNER, j, dz), at(INNER, i, dz)}, TYRE,
                centre);
        }
        std::vector<Vec3> hub;
        for (int i = 0; i < 8; ++i) hub.push_back(at(INNER, i, dz));
        mesh.face_outward(hub, RIM, centre);
    }
}

void monocoque(MeshBuilder& mesh)
{
    // x, a, b, c, m, d, t
    const std::vector<std::vector<Vec3>> rings = {
        hull_ring(-27, 1, 2, 1, 2, 1, 3),  // nose tip, on the front wing
        hull_ring(-21, 1, 2, 2, 3, 1, 4),
        hull_ring(-14, 1, 2, 2, 3, 2, 5),  // between the front wheels
        hull_ring(-7, 2, 1, 3, 3, 2, 5),   // dashboard
        hull_ring(-5, 2, 1, 3, 3, 3, 5),   // the cockpit opens
        hull_ring(3, 2, 1, 3, 3, 3, 5),    // behind the driver's head
        hull_ring(4, 2, 1, 3, 3, 2, 6),    // roll hoop
        hull_ring(10, 2, 1, 3, 3, 2, 6),
        hull_ring(16, 1, 1, 2, 3, 1, 4),  // engine cover
        hull_ring(23, 1, 1, 1, 2, 1, 3),  // gearbox, between the rear wheels
    };
    mesh.loft_faces(rings, [](std::size_t segment, std::size_t face) -> std::optional<Colour> {
        if (face == HULL_TOP && segment == 4) return BLACK;  // the cockpit opening
        if (face == HULL_TOP && segment <= 1) return WHITE;  // a stripe on the nose
        if (face == 0) return CARBON;                        // the floor
        return RED;
    });
    mesh.face_outward(rings.front(), RED, {-20, 3, 0});
    mesh.face_outward(rings.back(), CARBON, {16, 2, 0});
}

void air_box(MeshBuilder& mesh)
{
    auto ring = [](double x, double bottom, double top) {
        return std::vector<Vec3>{{x, bottom, -1}, {x, bottom, 1}, {x, top, 1}, {x, top, -1}};
    };
    const std::vector<std::vector<Vec3>> rings = {ring(4, 6, 9), ring(9, 6, 9), ring(16, 4, 5)};
    constexpr std::size_t BOTTOM = 0, LEFT_SIDE = 1, RIGHT_SIDE = 3;
    mesh.loft_faces(rings, [](std::size_t segment, std::size_t face) -> std::optional<Colour> {
        if (segment == 0 && (face == LEFT_SIDE || face == RIGHT_SIDE)) return std::nullopt;
        if (face == BOTTOM) return std::nullopt;  // sits on the roll hoop
        return RED;
    });
    mesh.face_outward(rings.front(), BLACK, {6, 7, 0});  // the intake over the driver's head
    // The number, read from either side with the nose on the left of the reader's view.
    mesh.textured_face({{4, 6, 1}, {9, 6, 1}, {9, 9, 1}, {4, 9, 1}}, WHITE, TEX_NUMBER_F1);
    mesh.textured_face({{9, 6, -1}, {4, 6, -1}, {4, 9, -1}, {9, 9, -1}}, WHITE, TEX_NUMBER_F1);
}

void side_pod(MeshBuilder& mesh, double side)
{
    // side = +1 (left) or -1 (right); the inner wall at |z| = 2 lies inside the monocoque.
    auto ring = [side](double x, double outer, double top) {
        return std::vector<Vec3>{
            {x, 1, 2 * side}, {x, 1, outer * side}, {x, top, outer * side}, {x, top, 2 * side}};
    };
    const std::vector<std::vector<Vec3>> rings = {ring(-5, 5, 4), ring(9, 5, 4), ring(16, 3, 2)};
    constexpr std::size_t OUTER_WALL = 1, INNER_WALL = 3;
    mesh.loft_faces(rings, [](std::size_t segment, std::size_t face) -> std::optional<Colour> {
        if (face == INNER_WALL) return std::nullopt;
        if (segment == 0 && face == OUTER_WALL) return std::nullopt;  // the sponsor panel
        return face == 0 ? CARBON : RED;
    });
    mesh.face_outward(rings.front(), BLACK, {0, 2, 3.5 * side});  // radiator inlet
    if (side > 0)
        mesh.textured_face({{-5, 1, 5}, {9, 1, 5}, {9, 4, 5}, {-5, 4, 5}}, WHITE, TEX_SPONSOR_F1);
    else
        mesh.textured_face({{9, 1, -5}, {-5, 1, -5}, {-5, 4, -5}, {9, 4, -5}}, WHITE,
                           TEX_SPONSOR_F1);
}

void wings(MeshBuilder& mesh)
{
    // Front wing: main plane under the nose tip, a flap either side, end plates beyond the
    // wheels' outer faces.
    mesh.box({-29, 1, -8}, {-23, 2, 8}, CARBON);
    mesh.box({-25, 2, 2}, {-23, 3, 7}, RED);
    mesh.box({-25, 2, -7}, {-23, 3, -2}, RED);
    mesh.box({-29, 1, 7}, {-22, 4, 8}, WHITE);
    mesh.box({-29, 1, -8}, {-22, 4, -7}, WHITE);
    // Rear wing behind the rear wheels, on a pylon from the gearbox.
    mesh.box({22, 3, -1}, {25, 7, 1}, CARBON);
    mesh.box({24, 7, -6}, {28, 8, 6}, CARBON);
    mesh.box({26, 9, -6}, {29, 10, 6}, RED);
    mesh.box({24, 4, 6}, {29, 11, 7}, WHITE);
    mesh.box({24, 4, -7}, {29, 11, -6}, WHITE);
    mesh.box({23, 1, -1}, {24, 2, 1}, Colour{0.9f, 0.1f, 0.1f});  // rain light
}

void details(MeshBuilder& mesh)
{
    // Mirrors beside the cockpit.
    mesh.box({-7, 5, 3}, {-6, 6, 4}, BLACK);
    mesh.box({-7, 5, -4}, {-6, 6, -3}, BLACK);
    // Rear suspension arms towards the hubs, short of the tyres' inner faces. The front
    // wheels turn into the space where front arms would be: korvex's rods do there.
    mesh.box({19, 3, 1}, {21, 4, 4}, CARBON);
    mesh.box({19, 3, -4}, {21, 4, -1}, CARBON);
}

}  // namespace

Polygons formula1_shell()
{
    MeshBuilder mesh;
    monocoque(mesh);
    air_box(mesh);
    side_pod(mesh, 1);
    side_pod(mesh, -1);
    wings(mesh);
    details(mesh);
    return mesh.polygons();
}

Polygons formula1_stand_in_wheels()
{
    MeshBuilder mesh;
    for (const WheelPlace& w : F1_WHEELS) {
        if (w.steered) {
            front_stand_in(mesh, w.centre);
        } else {
            // Two units either side of the middle, inside the tyre's 2.5.
            rear_stand_in(mesh, w.centre, w.centre.z - 2, w.centre.z + 2);
        }
    }
    return mesh.polygons();
}

Polygons formula1_body()
{
    Polygons body = formula1_shell();
    const Polygons wheels = formula1_stand_in_wheels();
    body.insert(body.end(), wheels.begin(), wheels.end());
    return body;
}

Polygons formula1_driver()
{
    MeshBuilder mesh(f1_driver_file_point);
    constexpr Colour HELMET{0.98f, 0.82f, 0.1f};
    constexpr Colour VISOR{0.05f, 0.05f, 0.1f};
    constexpr Colour SUIT{0.85f, 0.1f, 0.08f};
    constexpr Colour GLOVE{0.1f, 0.1f, 0.1f};

    // The helmet, a faceted ball over the cockpit rim, the visor band facing forward (-x).
    const Vec3 head{1.0, 6.6, 0};
    constexpr double radius = 1.3;
    constexpr int sides = 10;
    const std::vector<std::vector<Vec3>> rings =
        ball_rings(head, radius, radius, 6, sides, 180.0 / sides);
    // Face i of a ring faces the angle 36 (i + 1) degrees from +x round y: faces 3 to 5 look
    // ahead (-x). The band just above the middle carries the visor, the top one a stripe.
    mesh.loft_faces(rings, [&](std::size_t band, std::size_t side) -> std::optional<Colour> {
        if (band == 1 && side >= 3 && side <= 5) return VISOR;
        if (band == 0 && (side == 4 || side == 8)) return Colour{0.1f, 0.2f, 0.8f};
        return HELMET;
    });
    mesh.face_outward(rings.front(), HELMET, head);
    mesh.face_outward(rings.back(), HELMET, head);
    // Shoulders and arms, in the cockpit up to its rim; hands on the steering wheel.
    mesh.box({-0.5, 4.0, -2.0}, {2.5, 5.6, 2.0}, SUIT);
    mesh.box({0.3, 5.2, -0.6}, {1.5, 5.8, 0.6}, SUIT);  // neck
    mesh.beam({0.0, 5.0, 1.8}, {-3.5, 4.6, 1.2}, 0.45, SUIT);
    mesh.beam({0.0, 5.0, -1.8}, {-3.5, 4.6, -1.2}, 0.45, SUIT);
    mesh.box({-4.2, 4.1, -1.5}, {-3.4, 5.3, 1.5}, GLOVE);  // steering wheel and gloves
    return mesh.polygons();
}

}  // namespace world
