// What the Formula 1 car draws: its wheels, its steering, its driver, and its model lists.
#include "korvex/formula1.h"
#include "tests/korvex/gl_scene_setup.h"
#include "tests/korvex/vehicle_geometry.h"

#include <gtest/gtest.h>

#include <string>

using namespace korvex;

namespace {

// The height does not follow the radius: the wheel test draws radius 6 about this same centre. At
// radius 3 the tyre just touches y = 0.
constexpr double WHEEL_CENTRE_Y = 3.0;

// The angle of (x, y) about the origin in 0 .. 2 pi, with rounding just below 0 taken as 0.
double turn_of(double x, double y)
{
    // atan2 answers in -pi to pi. A first point at angle 0 that rounds to -0.00005 must stay 0;
    // read as almost a full turn, it would become the largest angle and spoil the check on where
    // the strips end. An angle of -0.5 becomes about 5.78.
    const double a = std::atan2(y, x);
    if (a > -1e-4) return std::max(a, 0.0);
    return a + 2 * std::numbers::pi;
}

// The fixture files' vertices (file p q r is GL (p, r, q)).
const Vec3 BODY_TRIANGLE[] = {{-10, 1, -2}, {10, 1, -2}, {0, 1, 2}};
// These are the model's own coordinates; placed_pilot() carries them to where the car's draw puts
// them.
const Vec3 PILOT_TRIANGLE[] = {{0, 10, 0}, {2, 10, 0}, {0, 12, 0}};

// Where the driver's vertex v lands: rotate -10 about z, raise 5, halve.
Vec3 placed_pilot(Vec3 v) { return rotate_about(Vec3{0, 5, 0} + 0.5 * v, {0, 0, 1}, -10); }

}  // namespace

TEST(Formula1Wheel, HubCapAndFourStripsAtTheTwoRadii)
{
    struct Case {
        float r, w;
    };
    for (const Case c : {Case{3, 3}, Case{3, 5}, Case{6, 2}}) {
        // The full vector keeps the vertices that neighbouring triangles share, for the triangle
        // count at the end: 3 * (62 + 248) = 930. The loop below uses distinct points, so each
        // ring position counts once.
        const auto vertices = drawn_vertices(10, [&] { formula1_draw_wheel(c.r, c.w); });
        int hub_cap = 0, hub_rings = 0, tread_rings = 0;
        int cap_past_full_turn = 0;
        double strip_last_turn = 0;
        for (const Vec3& v : distinct(vertices)) {
            const double radius = std::hypot(v.x, v.y - WHEEL_CENTRE_Y);
            const double turn = turn_of(v.x, v.y - WHEEL_CENTRE_Y);
            const bool on_hub = std::abs(radius - c.r / 3) < 2e-3;
            const bool on_tread = std::abs(radius - c.r) < 2e-3;
            ASSERT_TRUE(on_hub || on_tread) << "radius " << radius;
            // The cap lies in the plane z = 0 and the strips' edges at plus and minus half the
            // width, so z alone tells them apart even where both have the hub's radius.
            if (std::abs(v.z) < 1e-3) {
                EXPECT_TRUE(on_hub) << "the cap is the hub's size";
                ++hub_cap;
                // The cap's last point is just past the full turn: 6.3 - 2 pi.
                cap_past_full_turn += std::abs(turn - (6.3 - 2 * std::numbers::pi)) < 1e-3;
            } else {
                EXPECT_NEAR(std::abs(v.z), c.w / 2, 1e-3);
                hub_rings += on_hub;
                tread_rings += on_tread;
                // Only strip points feed this maximum. The cap runs past the full turn, and its
                // points would hide where the strips stop.
                strip_last_turn = std::max(strip_last_turn, turn);
            }
        }
        EXPECT_EQ(hub_cap, 64) << "r " << c.r;
        EXPECT_EQ(hub_rings, 64) << "two rings of 32 at the hub";
        EXPECT_EQ(tread_rings, 64) << "two rings of 32 at the tread";
        EXPECT_EQ(cap_past_full_turn, 1);
        EXPECT_NEAR(strip_last_turn, 6.2, 1e-3) << "the strips stop short of the full turn";
        // One polygon of 64 and four strips of 32 pairs, as triangles.
        EXPECT_EQ(vertices.size(), 3u * (62 + 4 * 62));
    }
}

TEST(Formula1Body, FrontWheelsTurnWithTheSteeringAndTheRestStays)
{
    // Starts from a fresh state and sets the body list to -1, which leaves the body model out, so
    // the vertices compared are those of the wheels and rods. Both calls must draw in the same
    // order, since the results are matched by index.
    const auto draw = [](float steer) {
        vehicle_state = VehicleState{};
        vehicle_state.steer_angle = steer;
        formula1_state.formula1_body_list = -1;
        return drawn_vertices(40, formula1_draw_body);
    };
    const auto straight = draw(0);
    const auto turned = draw(25);
    vehicle_state = VehicleState{};
    ASSERT_EQ(straight.size(), turned.size());
    int front_moved = 0;
    for (std::size_t i = 0; i < straight.size(); ++i) {
        const Vec3 s = straight[i];
        if (distance(s, turned[i]) < 1e-3) continue;
        // Only front wheel points move, turned about the upright through their wheel.
        const Vec3 centre{-15, 0, s.z > 0 ? 5.0 : -5.0};
        // The sign of z picks the wheel's upright. Front wheels are 3 wide about z = +-5 and so
        // never reach z = 0, which makes the choice unambiguous.
        EXPECT_LT(distance(turned[i], rotate_about(s, {0, 1, 0}, 25, centre)), 2e-3)
            << "vertex " << i << " at " << s.x << ", " << s.y << ", " << s.z;
        EXPECT_LT(std::abs(s.x + 15), 3.01);
        ++front_moved;
    }
    // A wheel drawn alone gives 930 vertices, so one turning wheel cannot pass 1800, while two
    // give 1860 and leave a little room for points on the upright that do not move.
    EXPECT_GT(front_moved, 2 * 3 * 300) << "both front wheels turn";

    // The wheels stand on the ground at their axles: front x = -15, z = +-5; rear x = 20,
    // z = +-7, all 3 up; rear tyres are wider.
    struct Wheel {
        double x, z, half_width;
    };
    for (const Wheel w :
         {Wheel{-15, -5, 1.5}, Wheel{-15, 5, 1.5}, Wheel{20, -7, 2.5}, Wheel{20, 7, 2.5}}) {
        int at_tread = 0;
        // Only the unsteered drawing is used, as steering would carry the front treads off these
        // planes. Repeated vertices are counted, so a wheel's 64 distinct tread points come to
        // well over 100.
        for (const Vec3& v : straight) {
            const bool tread = std::abs(std::hypot(v.x - w.x, v.y - WHEEL_CENTRE_Y) - 3) < 2e-3 &&
                               std::abs(std::abs(v.z - w.z) - w.half_width) < 1e-3;
            at_tread += tread;
        }
        EXPECT_GT(at_tread, 100) << "wheel at " << w.x << ", " << w.z;
    }
}

// Through the hooks the car installs (over the motorbike's), as the driving screen reaches it:
// they load the car's files and draw the car.
TEST(Formula1Draw, LeavesTheDriverOutOnBoard)
{
    const WorkingDirectory folder(VEHICLE_FIXTURES);
    reset_gl_state();
    VehicleHooks hooks;
    motorbike_install(hooks);
    formula1_install(hooks);
    formula1_state = Formula1State{};
    hooks.load_models(false);
    ASSERT_NE(formula1_state.formula1_body_list, -1);
    ASSERT_NE(formula1_state.formula1_pilot_list, -1);
    struct Case {
        ViewMode mode;
        bool driver;
    };
    for (const Case c :
         {Case{VIEW_FIXED, true}, Case{VIEW_CHASE, true}, Case{VIEW_ONBOARD, false}}) {
        const auto vertices = distinct(drawn_vertices(40, [&] { hooks.draw(c.mode); }));
        for (const Vec3& v : BODY_TRIANGLE)
            EXPECT_EQ(count_near(vertices, v), 1) << "view " << int(c.mode);
        for (const Vec3& v : PILOT_TRIANGLE)
            EXPECT_EQ(count_near(vertices, placed_pilot(v)), c.driver ? 1 : 0)
                << "view " << int(c.mode);
    }
}

TEST(Formula1Models, ReloadDeletesTheOldListsAndRetriesMissingFiles)
{
    reset_gl_state();
    {
        const WorkingDirectory folder(VEHICLE_FIXTURES);
        formula1_load_models(true);
    }
    // The names are kept because the next load overwrites the state, and only they can show
    // whether the old lists were deleted.
    const int old_body = formula1_state.formula1_body_list;
    const int old_pilot = formula1_state.formula1_pilot_list;
    ASSERT_TRUE(glIsList(old_body));
    ASSERT_TRUE(glIsList(old_pilot));

    // Textures on: the textured triangle carries its texture coordinates.
    const FeedbackView view(40);
    // A vertex with no coordinate of its own takes the current one. Starting from 0.25, an
    // untextured triangle would sum to 0.75, well apart from the 1.5 expected.
    glTexCoord4f(0.25f, 0.25f, 0, 1);
    const auto textured = capture_feedback([] { glCallList(formula1_state.formula1_body_list); });
    ASSERT_EQ(textured.size(), 1u);
    float s_sum = 0;
    for (const FeedbackVertex& v : textured[0].vertices) s_sum += v.s;
    EXPECT_EQ(s_sum, 1.5f) << "s of 0, 1 and 0.5";

    {
        const WorkingDirectory folder(VEHICLE_FIXTURES);
        formula1_load_models(false);
    }
    // GL may hand a freed name out again, so an old name that is still a list is accepted when it
    // is one of the new ones.
    for (const int old : {old_body, old_pilot}) {
        EXPECT_TRUE(!glIsList(old) || old == formula1_state.formula1_body_list ||
                    old == formula1_state.formula1_pilot_list)
            << "list " << old << " left behind";
    }
    // Set again because running the textured list left its last vertex's coordinate current.
    glTexCoord4f(0.25f, 0.25f, 0, 1);
    const auto plain = capture_feedback([] { glCallList(formula1_state.formula1_body_list); });
    ASSERT_EQ(plain.size(), 1u);
    for (const FeedbackVertex& v : plain[0].vertices) EXPECT_EQ(v.s, 0.25f) << "textures off";

    // Missing files: both lists gone and none made; the wheels and rods still draw.
    const int body = formula1_state.formula1_body_list;
    const int pilot = formula1_state.formula1_pilot_list;
    {
        const EmptyDirectory empty;
        // Declared after the empty folder and so destroyed before it: the process leaves the
        // folder before that object's own destructor runs.
        const WorkingDirectory folder(empty.path());
        formula1_load_models(false);
    }
    EXPECT_EQ(formula1_state.formula1_body_list, -1);
    EXPECT_EQ(formula1_state.formula1_pilot_list, -1);
    EXPECT_FALSE(glIsList(body));
    EXPECT_FALSE(glIsList(pilot));
    EXPECT_FALSE(drawn_vertices(40, [] { formula1_draw(VIEW_CHASE); }).empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    {
        // Loading from the -1 state must work too: an earlier failure may not stop a later load
        // from finding the files.
        const WorkingDirectory folder(VEHICLE_FIXTURES);
        formula1_load_models(false);
    }
    EXPECT_NE(formula1_state.formula1_body_list, -1);
    EXPECT_NE(formula1_state.formula1_pilot_list, -1);
}
