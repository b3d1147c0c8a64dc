// The motorbike's body and its rider. The body file is in the bike's tilted model frame,
// where korvex draws the wheels, the fork, the bars and the exhausts; the whole bike is then
// drawn at half size, so one file unit is half a world unit.
#include "tools/mesh.h"
#include "tools/models.h"
#include "tools/textures.h"
#include "tools/vehicle_frames.h"

namespace world {

namespace {

constexpr Colour BLUE{0.12f, 0.33f, 1.0f};  // full strength, as the car's red
constexpr Colour WHITE{0.95f, 0.95f, 0.95f};
constexpr Colour BLACK{0.06f, 0.06f, 0.07f};
constexpr Colour ENGINE{0.3f, 0.3f, 0.33f};
constexpr Colour ALLOY{0.72f, 0.73f, 0.76f};
constexpr Colour TYRE{0.11f, 0.11f, 0.12f};
constexpr Colour SCREEN{0.55f, 0.7f, 0.9f, 0.45f};
// The rider's.
constexpr Colour LEATHER{0.95f, 0.95f, 0.95f};
constexpr Colour TRIM{0.85f, 0.1f, 0.1f};
constexpr Colour HELMET{0.85f, 0.1f, 0.1f};
constexpr Colour VISOR{0.05f, 0.05f, 0.1f};
constexpr Colour DARK{0.08f, 0.08f, 0.08f};

// An elliptical ring of eight points round the x axis: centre height y, half-width hw (z),
// half-height hh. Point i lies 45 i degrees from the top towards +z.
std::vector<Vec3> x_ring(double x, double y, double hw, double hh)
{
    return ellipse_ring({x, y, 0}, 'x', hh, hw, 8, 0);
}

// A flat ring in the wheel's middle plane, between radii r0 and r1, round an axle: korvex's
// torus tyres and rims cover it when driving; on the selection screen it is the wheel.
void wheel_ring(MeshBuilder& mesh, Vec3 axle, double r0, double r1, Colour colour)
{
    constexpr int segments = 12;
    const std::vector<Vec3> inner = ellipse_ring(axle, 'z', r0, r0, segments);
    const std::vector<Vec3> outer = ellipse_ring(axle, 'z', r1, r1, segments);
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % segments;
        // Faces +z, the bike's left; seen from the right it is lit as its back.
        mesh.face({inner[i], outer[i], outer[j], inner[j]}, colour);
    }
}

void stand_in_wheels(MeshBuilder& mesh)
{
    wheel_ring(mesh, MOTO_REAR_AXLE, 5.3, 6.3, ALLOY);
    wheel_ring(mesh, MOTO_REAR_AXLE, 6.3, 7.9, TYRE);
    wheel_ring(mesh, MOTO_FRONT_AXLE, 5.3, 6.2, ALLOY);
    wheel_ring(mesh, MOTO_FRONT_AXLE, 6.2, 7.1, TYRE);
    mesh.face(ellipse_ring(MOTO_REAR_AXLE, 'z', 2, 2, 8), ALLOY);
    mesh.face(ellipse_ring(MOTO_FRONT_AXLE, 'z', 2, 2, 8), ALLOY);
}

void engine(MeshBuilder& mesh)
{
    // Crankcase: its profile in (x, y), chamfered front and back, as wide as the frame.
    const double profile[][2] = {{-11, -8},   {-11, -11}, {-8, -16.5},
                                 {-1, -16.5}, {2, -13},   {2, -8}};
    std::vector<Vec3> left, right;
    for (const auto& p : profile) {
        left.push_back({p[0], p[1], 4});
        right.push_back({p[0], p[1], -4});
    }
    mesh.loft({left, right}, ENGINE, true, true);
    // Cylinders leaning forward, their head under the tank.
    mesh.loft({{{-5, -8, -3.5}, {-1, -8, -3.5}, {-1, -8, 3.5}, {-5, -8, 3.5}},
               {{-10, -1, -3.5}, {-6, -1, -3.5}, {-6, -1, 3.5}, {-10, -1, 3.5}}},
              ENGINE, true, true);
    // Side covers.
    for (const double side : {1.0, -1.0}) {
        std::vector<Vec3> cover = ellipse_ring({-4, -13, 5 * side}, 'z', 3, 3, 8);
        mesh.face_outward(cover, ALLOY, {-4, -13, 0});
    }
    mesh.box({-14, -8, -4}, {-12, 0, 4}, BLACK);  // radiator
}

void frame(MeshBuilder& mesh)
{
    for (const double side : {1.0, -1.0}) {
        // Twin spars from the steering head round the engine to the swing-arm pivot.
        mesh.beam({-15, 4, 3 * side}, {1, -2, 4.5 * side}, 1.2, ALLOY);
        mesh.beam({1, -2, 4.5 * side}, {2, -11, 4 * side}, 1.2, ALLOY);
        // Swing arm to the rear axle, outside the tyre and under the silencer.
        mesh.beam({2, -11, 3.2 * side}, {12, -13, 3 * side}, 0.8, ALLOY);
        // Foot pegs.
        mesh.beam({3, -9, 4.2 * side}, {3, -9, 6.2 * side}, 0.5, BLACK);
    }
}

void tank_and_seat(MeshBuilder& mesh)
{
    const std::vector<std::vector<Vec3>> tank = {x_ring(-14, 3.5, 3, 2.5), x_ring(-10, 4, 4.5, 3.5),
                                                 x_ring(-4, 3.5, 4.5, 3.5),
                                                 x_ring(0, 2.5, 3.5, 2.5)};
    mesh.loft_faces(tank, [](std::size_t, std::size_t face) -> std::optional<Colour> {
        // The face from the top towards +z carries a white stripe.
        return face == 0 ? WHITE : BLUE;
    });
    mesh.face_outward(tank.front(), BLUE, {-10, 4, 0});
    mesh.face_outward(tank.back(), BLUE, {-4, 4, 0});
    mesh.box({0, 2, -3.5}, {9, 4, 3.5}, BLACK);  // seat

    // Tail: a straight part carrying the number either side, then tapering up to the light.
    auto ring = [](double x, double bottom, double top, double half) {
        return std::vector<Vec3>{
            {x, bottom, -half}, {x, bottom, half}, {x, top, half}, {x, top, -half}};
    };
    const std::vector<std::vector<Vec3>> tail = {ring(8, 1, 6, 3.5), ring(14, 1, 6, 3.5),
                                                 ring(18, 4, 7, 1.5)};
    constexpr std::size_t LEFT_WALL = 1, RIGHT_WALL = 3;
    mesh.loft_faces(tail, [](std::size_t segment, std::size_t face) -> std::optional<Colour> {
        if (segment == 0 && (face == LEFT_WALL || face == RIGHT_WALL)) return std::nullopt;
        return BLUE;
    });
    mesh.face_outward(tail.front(), BLUE, {11, 3, 0});
    mesh.face_outward(tail.back(), Colour{0.9f, 0.05f, 0.05f}, {15, 5, 0});  // tail light
    mesh.textured_face({{8, 1, 3.5}, {14, 1, 3.5}, {14, 6, 3.5}, {8, 6, 3.5}}, WHITE,
                       TEX_NUMBER_MOTO);
    mesh.textured_face({{14, 1, -3.5}, {8, 1, -3.5}, {8, 6, -3.5}, {14, 6, -3.5}}, WHITE,
                       TEX_NUMBER_MOTO);
}

void fairing(MeshBuilder& mesh)
{
    // From the nose back to the tank, clear of the front tyre's top at any steering angle.
    const std::vector<std::vector<Vec3>> shell = {x_ring(-26, 2, 2.5, 3.5), x_ring(-23, 2, 4, 5),
                                                  x_ring(-18, 1.5, 4.5, 5.5),
                                                  x_ring(-13, 2.5, 4, 3.5)};
    mesh.loft_faces(shell, [](std::size_t segment, std::size_t face) -> std::optional<Colour> {
        if (segment == 1 && (face == 2 || face == 5)) return WHITE;  // a stripe on the flanks
        return BLUE;
    });
    // The nose carries the race number on the square through the ring's diagonal points;
    // the four points between them close the cap. Seen from ahead +z is on the right, so
    // points 5, 3, 1, 7 are the plate's bottom-left, bottom-right, top-right and top-left.
    const std::vector<Vec3>& nose = shell.front();
    mesh.textured_face({nose[5], nose[3], nose[1], nose[7]}, WHITE, TEX_NUMBER_MOTO);
    for (const std::size_t mid : {0, 2, 4, 6})
        mesh.face_outward({nose[(mid + 7) % 8], nose[mid], nose[(mid + 1) % 8]}, BLUE, {-20, 2, 0});
    // Windscreen over the bars' clamp, translucent.
    mesh.face({{-24, 6.5, 2.5}, {-24, 6.5, -2.5}, {-19, 10.5, -2}, {-19, 10.5, 2}}, SCREEN);
}

}  // namespace

Polygons motorbike_shell()
{
    MeshBuilder mesh;
    engine(mesh);
    frame(mesh);
    tank_and_seat(mesh);
    fairing(mesh);  // last: its windscreen blends over what is behind it
    return mesh.polygons();
}

Polygons motorbike_stand_in_wheels()
{
    MeshBuilder mesh;
    stand_in_wheels(mesh);
    return mesh.polygons();
}

Polygons motorbike_body()
{
    // The wheels first, so that the windscreen, last of the shell, blends over them too.
    Polygons body = motorbike_stand_in_wheels();
    const Polygons shell = motorbike_shell();
    body.insert(body.end(), shell.begin(), shell.end());
    return body;
}

Polygons motorbike_rider()
{
    MeshBuilder mesh(moto_rider_file_point);

    // Torso, crouched over the tank: rings at right angles to the spine.
    const Vec3 hips{5, 6, 0}, chest{-5, 11.5, 0};
    const Vec3 spine = normalised(chest - hips);
    const Vec3 across{0, 0, 1};
    const Vec3 depth = cross(across, spine);  // from the belly to the back
    auto torso_ring = [&](Vec3 c, double half_width, double half_depth) {
        std::vector<Vec3> ring;
        for (int i = 0; i < 8; ++i) {
            const double t = radians(22.5 + 45.0 * i);
            ring.push_back(c + depth * (half_depth * std::cos(t)) +
                           across * (half_width * std::sin(t)));
        }
        return ring;
    };
    const std::vector<std::vector<Vec3>> torso = {torso_ring(hips, 3.2, 2.2),
                                                  torso_ring((hips + chest) * 0.5, 3.4, 2.4),
                                                  torso_ring(chest, 3.8, 2.4)};
    mesh.loft_faces(torso, [&](std::size_t segment, std::size_t face) -> std::optional<Colour> {
        return (face == 1 || face == 2) && segment == 1 ? TRIM : LEATHER;
    });
    mesh.face_outward(torso.front(), LEATHER, (hips + chest) * 0.5);
    mesh.face_outward(torso.back(), LEATHER, (hips + chest) * 0.5);

    // Helmet, low behind the screen, visor ahead and a little down.
    const Vec3 head{-8.5, 13.5, 0};
    constexpr double radius = 2.6;
    const std::vector<std::vector<Vec3>> shell = ball_rings(head, radius, radius, 6, 10, 18);
    mesh.loft_faces(shell, [](std::size_t band, std::size_t side) -> std::optional<Colour> {
        if (band == 2 && side >= 3 && side <= 5) return VISOR;
        if (band == 0 && (side == 4 || side == 9)) return LEATHER;
        return HELMET;
    });
    mesh.face_outward(shell.front(), HELMET, head);
    mesh.face_outward(shell.back(), HELMET, head);

    for (const double side : {1.0, -1.0}) {
        const Vec3 grip = side > 0 ? MOTO_LEFT_GRIP : MOTO_RIGHT_GRIP;
        const Vec3 shoulder{-4.5, 12, 3.5 * side};
        const Vec3 elbow{-10, 9.8, 5.4 * side};
        mesh.beam(shoulder, elbow, 1.0, LEATHER);
        mesh.beam(elbow, grip + Vec3{0.8, 0, 0}, 0.9, TRIM);
        mesh.box(grip + Vec3{-0.6, -1.0, -1.0}, grip + Vec3{1.4, 1.0, 1.0}, DARK);  // glove
        const Vec3 hip{4, 5, 3 * side};
        const Vec3 knee{-4, 3, 5.4 * side};
        const Vec3 ankle{2.5, -7, 5.4 * side};
        mesh.beam(hip, knee, 1.4, LEATHER);
        mesh.beam(knee, ankle, 1.1, TRIM);
        mesh.box({1.5, -9.5, 4.6 * side - 1}, {5.5, -7, 4.6 * side + 1}, DARK);  // boot on the peg
    }
    return mesh.polygons();
}

}  // namespace world
