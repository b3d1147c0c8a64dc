// ogltool's OBJ import on models as exporters write them: axes, sizing, faces, colours,
// textures, and the inputs it must refuse without writing anything.
#include "tests/ogltool/ogltool_fixture.h"

#include "common/sgi_image.h"
#include "ogltool/obj_import.h"

#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ogltool::import_model;
using ogltool::ImportOptions;
using ogltool::ImportResult;
using ogltool_test::read_polygons;
using ogltool_test::ReadPolygon;
using Points = std::vector<std::array<int, 3>>;

class ObjImport : public ogltool_test::ScratchFolder {
protected:
    ImportResult import(const std::string& obj, const std::vector<std::string>& flags = {},
                        const std::string& mtl = "")
    {
        write("model.obj", obj);
        if (!mtl.empty()) write("model.mtl", mtl);
        // The object goes into the world's object folder, as korvex reads it: its textures
        // then land in Textures/ of the scratch folder, the world.
        std::filesystem::create_directories("Objets");
        ImportOptions o;
        o.model_path = "model.obj";
        o.output_path = "Objets/out.ogl";
        for (std::size_t i = 0; i < flags.size(); ++i) {
            if (flags[i] == "--scale") {
                o.fixed_scale = true;
                o.scale = std::stod(flags[++i]);
            } else if (flags[i] == "--size") {
                o.size = std::stod(flags[++i]);
            } else if (flags[i] == "--z-up") {
                o.z_up = true;
            } else if (flags[i] == "--textures") {
                o.texture_folder = flags[++i];
            } else if (flags[i] == "--force") {
                o.force = true;
            } else if (flags[i] == "--clip-budget") {
                o.clip_budget = std::stod(flags[++i]);
            }
        }
        return import_model(o);
    }
    std::vector<ReadPolygon> output() const { return read_polygons(read("Objets/out.ogl")); }

    // Joins the messages with a line end after each, so a test can search for a fragment without
    // knowing which message holds it, and print the whole text when it fails.
    static std::string messages(const ImportResult& r)
    {
        std::string all;
        for (const std::string& m : r.messages) all += m + "\n";
        return all;
    }
};

// A box from (-1, 0, -1) to (3, 2, 1), y up, every face counter-clockwise seen from outside.
const std::string BOX_VERTICES = "v -1 0 1\nv 3 0 1\nv 3 2 1\nv -1 2 1\n"
                                 "v -1 0 -1\nv 3 0 -1\nv 3 2 -1\nv -1 2 -1\n";
// The order of the faces matters: AxesAndSizing takes the third one as the top.
const std::string BOX_FACES = "f 1 2 3 4\n"   // z = 1
                              "f 6 5 8 7\n"   // z = -1
                              "f 4 3 7 8\n"   // y = 2, the top
                              "f 5 6 2 1\n"   // y = 0
                              "f 2 6 7 3\n"   // x = 3
                              "f 5 1 4 8\n";  // x = -1

// The OpenGL normal of a polygon as the loader draws it: point (p, q, r) is vertex (p, r, q).
std::array<double, 3> drawn_normal(const Points& pts)
{
    // Newell's method: each edge adds its share, and the modulo closes the loop from the last
    // corner to the first. The sum points to the side from which the corners run
    // counter-clockwise, and its length is twice the area of a flat polygon, concave or not. For
    // the 4 by 2 top of the box at scale 1, the y sum is 0 + 2*6 + 0 + (-2)*(-2) = 16, twice 8 and
    // positive, so it faces up.
    std::array<double, 3> n{0, 0, 0};
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const auto& a = pts[i];
        const auto& b = pts[(i + 1) % pts.size()];
        // The second and third coordinates trade places here, and drawn_centre must do the same
        // swap, or normals and centres would lie in different axes.
        const double ax = a[0], ay = a[2], az = a[1], bx = b[0], by = b[2], bz = b[1];
        n[0] += (ay - by) * (az + bz);
        n[1] += (az - bz) * (ax + bx);
        n[2] += (ax - bx) * (ay + by);
    }
    return n;
}

std::array<double, 3> drawn_centre(const Points& pts)
{
    // This is the mean of the corners, not the centroid of the surface; the two agree for the
    // rectangles of the box, where it is used.
    std::array<double, 3> c{0, 0, 0};
    for (const auto& p : pts) c = {c[0] + p[0], c[1] + p[2], c[2] + p[1]};
    for (double& v : c) v /= static_cast<double>(pts.size());
    return c;
}

// Checks the four ways a model is placed: default size, chosen size, fixed scale and z up. The
// expected corners also pin the rounding to whole units.
TEST_F(ObjImport, AxesAndSizing)
{
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        Points top;  // the third face, y = 2 in the model
    };
    // Trace of the first corner, OBJ vertex 4 at (-1, 2, 1): by default x gives (-1 - 1) * 10 =
    // -20, depth 1 * 10 = 10 and height 2 * 10 = 20. With --size 100 the factor is 100 / 4 = 25.
    // At --scale 2.5 the products -2.5, 2.5 and 7.5 become -3, 3 and 8, so halves round away from
    // zero.
    const Case cases[] = {
        // Largest extent 4 becomes 40: factor 10, x centred on 1, depth on 0, base at 0.
        {"default: 40 units, centred on its base",
         {},
         {{-20, 10, 20}, {20, 10, 20}, {20, -10, 20}, {-20, -10, 20}}},
        {"--size 100",
         {"--size", "100"},
         {{-50, 25, 50}, {50, 25, 50}, {50, -25, 50}, {-50, -25, 50}}},
        // OBJ (x, y, z) is the point (x, z, y), coordinates kept.
        {"--scale 1 keeps the coordinates",
         {"--scale", "1"},
         {{-1, 1, 2}, {3, 1, 2}, {3, -1, 2}, {-1, -1, 2}}},
        {"--scale 2.5 multiplies without centring",
         {"--scale", "2.5"},
         {{-3, 3, 5}, {8, 3, 5}, {8, -3, 5}, {-3, -3, 5}}},
        // z up: OBJ (x, y, z) is the point (x, -y, z); the model's y = 2 face is now a side.
        {"--z-up --scale 1",
         {"--z-up", "--scale", "1"},
         {{-1, -2, 1}, {3, -2, 1}, {3, -2, -1}, {-1, -2, -1}}},
    };
    for (const Case& c : cases) {
        const ImportResult r = import(BOX_VERTICES + BOX_FACES, c.flags);
        // An ASSERT rather than an EXPECT, since after a failed import out.ogl would still hold
        // the previous case.
        ASSERT_TRUE(r.written) << c.what << "\n" << messages(r);
        const auto polygons = output();
        ASSERT_EQ(polygons.size(), 6u) << c.what;
        // Index 2 is the top only as long as polygons come out in the order of the face lines.
        EXPECT_EQ(polygons[2].points, c.top) << c.what;
        EXPECT_EQ(r.summary.polygons, 6) << c.what;
        EXPECT_EQ(r.summary.faces, 6) << c.what;
    }
}

// Whatever the source axes, each face stays front-facing from outside once drawn: its
// OpenGL normal points away from the middle of the box.
TEST_F(ObjImport, OutsideFacesStayFrontFacing)
{
    // With y up, the importer's swap and the loader's swap cancel out, so the winding is kept.
    // With z up, (x, y, z) ends up drawn at (x, z, -y), which is a rotation and keeps it too.
    // Losing the minus sign would mirror the model and turn its faces inside out.
    for (const bool z_up : {false, true}) {
        std::vector<std::string> flags{"--scale", "10"};
        if (z_up) flags.push_back("--z-up");
        ASSERT_TRUE(import(BOX_VERTICES + BOX_FACES, flags).written);
        const auto polygons = output();
        ASSERT_EQ(polygons.size(), 6u);
        // The mean of the six face centres is the middle of the box: with y up at scale 10, the
        // heights 10 four times, 20 and 0 give 60 / 6 = 10.
        std::array<double, 3> middle{0, 0, 0};
        for (const auto& p : polygons)
            for (int k = 0; k < 3; ++k) middle[k] += drawn_centre(p.points)[k] / 6;
        for (const auto& p : polygons) {
            const auto n = drawn_normal(p.points);
            const auto c = drawn_centre(p.points);
            // The dot product of the normal with the way from the middle to the face. For the y-up
            // top it is 1600 * (20 - 10) = 16000; a face wound the wrong way would give a negative
            // number.
            const double outward =
                n[0] * (c[0] - middle[0]) + n[1] * (c[1] - middle[1]) + n[2] * (c[2] - middle[2]);
            EXPECT_GT(outward, 0) << (z_up ? "z up" : "y up");
        }
    }
}

// Half the length of the Newell sum. This is the true area only for a flat polygon, which is why
// folded shapes are given no expected area.
double drawn_area(const Points& pts)
{
    const auto n = drawn_normal(pts);
    return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
}

// A face that is convex and nearly flat stays one polygon, and others become triangles. Checks
// both the count and, where an area is given, that the pieces cover the face and look the same
// way.
TEST_F(ObjImport, FacesKeptWholeOrCutIntoTriangles)
{
    struct Case {
        const char* what;
        std::string obj;
        std::size_t polygons;
        // Zero or less means the area and the facing are not checked, as for the folded and
        // self-crossing shapes.
        double area;  // of the face, which the polygons must cover
    };
    // The areas by hand: the hexagon is a 20 by 20 square plus two triangles of 100, so 600; the L
    // is 10 * 30 + 20 * 10 = 500. A face of n corners cut into triangles gives n - 2 of them: 4
    // for the six corners of the L, 3 for the pentagram.
    const Case cases[] = {
        {"convex hexagon: one polygon in file order",
         "v 0 0 0\nv 20 0 0\nv 30 0 10\nv 20 0 20\nv 0 0 20\nv -10 0 10\nf 6 5 4 3 2 1\n", 1, 600},
        {"concave L: triangles",
         "v 0 0 0\nv 0 0 -30\nv 10 0 -30\nv 10 0 -10\nv 30 0 -10\nv 30 0 0\nf 6 5 4 3 2 1\n", 4,
         500},
        {"quad folded out of its plane: two triangles",
         "v 0 0 0\nv 100 0 0\nv 100 30 100\nv 0 0 100\nf 1 2 3 4\n", 2, -1},
        {"quad off its plane within one unit: kept whole",
         "v 0 0 0\nv 100 0 0\nv 100 0.8 100\nv 0 0 100\nf 1 2 3 4\n", 1, -1},
        {"a corner on the line of its neighbours: kept whole",
         "v 0 0 0\nv 10 0 0\nv 20 0 0\nv 20 0 -20\nv 0 0 -20\nf 1 2 3 4 5\n", 1, 400},
        {"pentagram crossing itself: triangles",
         "v 0 0 100\nv 59 0 -81\nv -95 0 31\nv 95 0 31\nv -59 0 -81\nf 1 2 3 4 5\n", 3, -1},
    };
    for (const Case& c : cases) {
        const ImportResult r = import(c.obj, {"--scale", "1"});
        ASSERT_TRUE(r.written) << c.what << "\n" << messages(r);
        const auto polygons = output();
        ASSERT_EQ(polygons.size(), c.polygons) << c.what;
        // Counts faces that were split, not the pieces: the L makes four triangles but adds 1.
        EXPECT_EQ(r.summary.split_faces, c.polygons > 1 ? 1 : 0) << c.what;
        double area = 0;
        for (const auto& p : polygons) area += drawn_area(p.points);
        if (c.area <= 0) continue;
        // The areas are summed without sign, so overlapping pieces cannot cancel out: a triangle
        // reaching outside the L would push the total above 500, and a gap would leave it below.
        EXPECT_NEAR(area, c.area, 1e-9) << c.what;
        // The pieces face the way the face does (up for the flat ones).
        for (const auto& p : polygons) EXPECT_GT(drawn_normal(p.points)[1], 0) << c.what;
    }
    // The hexagon keeps its corners in file order.
    ASSERT_TRUE(import(cases[0].obj, {"--scale", "1"}).written);
    // File order means the order of the face line, 6 down to 1, so the first point is vertex 6,
    // (-10, 0, 10), with its last two coordinates swapped. The import just above is needed because
    // out.ogl held the last case of the loop.
    EXPECT_EQ(output()[0].points,
              (Points{{-10, 10, 0}, {0, 20, 0}, {20, 20, 0}, {30, 10, 0}, {20, 0, 0}, {0, 0, 0}}));
}

// The same triangles written every way exporters write them give the same polygons.
TEST_F(ObjImport, IndexFormsAndLineEnds)
{
    const std::string vertices = "v 0 0 0\nv 10 0 0\nv 10 10 0\nv 0 10 0\nvt 0 0\nvt 1 0\nvt 1 1\n"
                                 "vn 0 0 1\n";
    ASSERT_TRUE(import(vertices + "f 1 2 3\nf 1 3 4\n", {"--scale", "1"}).written);
    const std::string reference = read("Objets/out.ogl");
    ASSERT_EQ(read_polygons(reference).size(), 2u);

    struct Case {
        const char* what;
        std::string obj;
    };
    const Case cases[] = {
        {"with vt", vertices + "f 1/1 2/2 3/3\nf 1/1 3/3 4/1\n"},
        {"with vn", vertices + "f 1//1 2//1 3//1\nf 1//1 3//1 4//1\n"},
        {"with vt and vn", vertices + "f 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/1/1\n"},
        {"negative indices", vertices + "f -4/-3/-1 -3/-2/-1 -2/-1/-1\nf -4 -2 -1\n"},
        {"groups and objects", "o quad\ng a\n" + vertices + "f 1 2 3\ng b\nf 1 3 4\n"},
        {"comments and blank lines", "# made by hand\n\n" + vertices + "\n  f 1 2 3\n\tf 1 3 4\n"},
        {"CRLF", "v 0 0 0\r\nv 10 0 0\r\nv 10 10 0\r\nv 0 10 0\r\nf 1 2 3\r\nf 1 3 4\r\n"},
        {"lone CR", "v 0 0 0\rv 10 0 0\rv 10 10 0\rv 0 10 0\rf 1 2 3\rf 1 3 4\r"},
        {"no final line end", vertices + "f 1 2 3\nf 1 3 4"},
        {"tabs and runs of blanks",
         "v\t0  0 0\nv 10 0\t0\nv 10 10 0\nv 0 10 0\nf  1\t2 3\nf 1 3 4 \n"},
    };
    for (const Case& c : cases) {
        const ImportResult r = import(c.obj, {"--scale", "1"});
        ASSERT_TRUE(r.written) << c.what << "\n" << messages(r);
        EXPECT_EQ(read("Objets/out.ogl"), reference) << c.what;
    }
}

TEST_F(ObjImport, ColoursFromMaterials)
{
    // The opacity comes from d or from 1 - Tr: Tr 0.75 gives 0.25. In "wild", 1.5 becomes 1, -0.5
    // becomes 0 and an opacity of 2 becomes 1.
    const std::string mtl = "newmtl plain\nKd 0.2 0.4 0.6\n"
                            "newmtl half\nKd 1 1 1\nd 0.25\n"
                            "newmtl clear\nKd 0 0 1\nTr 0.75\n"
                            "newmtl wild\nKd 1.5 -0.5 0.5\nd 2\n";
    // The same triangle is drawn six times, so polygon i shows the material in force at the i-th
    // face. Identical faces must not be merged, or the indices below would shift.
    const std::string obj = "mtllib model.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\n"
                            "f 1 2 3\n"
                            "usemtl plain\nf 1 2 3\n"
                            "usemtl half\nf 1 2 3\n"
                            "usemtl clear\nf 1 2 3\n"
                            "usemtl wild\nf 1 2 3\n"
                            "usemtl nowhere\nf 1 2 3\n";
    const ImportResult r = import(obj, {"--scale", "1"}, mtl);
    ASSERT_TRUE(r.written) << messages(r);
    const auto polygons = output();
    ASSERT_EQ(polygons.size(), 6u);
    // The colours are compared exactly, so the output must hold enough digits to give back the
    // same float.
    const std::array<float, 4> grey{0.8f, 0.8f, 0.8f, 1};
    EXPECT_EQ(polygons[0].colour, grey) << "no material yet: light grey";
    EXPECT_EQ(polygons[1].colour, (std::array<float, 4>{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(polygons[2].colour, (std::array<float, 4>{1, 1, 1, 0.25f})) << "d";
    EXPECT_EQ(polygons[3].colour, (std::array<float, 4>{0, 0, 1, 0.25f})) << "1 - Tr";
    EXPECT_EQ(polygons[4].colour, (std::array<float, 4>{1, 0, 0.5f, 1})) << "clamped";
    EXPECT_EQ(polygons[5].colour, grey) << "unknown material";
    // Six faces but five colours: the face before any usemtl and the one with the unknown material
    // share the grey.
    EXPECT_EQ(r.summary.colours, 5);
    EXPECT_NE(messages(r).find("model.obj:14: mat\351riau 'nowhere' inconnu"), std::string::npos)
        << messages(r);
}

TEST_F(ObjImport, MissingMaterialFileKeepsGoingInGrey)
{
    const ImportResult r =
        import("# exported\nmtllib absent.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\nusemtl Red\nf 1 2 3\n",
               {"--scale", "1"});
    ASSERT_TRUE(r.written);
    ASSERT_EQ(output().size(), 1u);
    EXPECT_EQ(output()[0].colour, (std::array<float, 4>{0.8f, 0.8f, 0.8f, 1}));
    ASSERT_EQ(r.messages.size(), 1u) << "one message, not one per unknown material";
    EXPECT_EQ(r.messages[0], "model.obj:2: fichier de mat\351riaux 'absent.mtl' illisible "
                             "(fichier absent) : les faces gardent le gris clair");
    // However the name is spelled, the message says where it is named.
    for (const char* spelled : {"my\\ file.mtl", "a.mtl\tb.mtl"}) {
        const ImportResult named =
            import(std::string("v 0 0 0\nmtllib ") + spelled + "\nv 10 0 0\nv 0 10 0\nf 1 2 3\n",
                   {"--scale", "1"});
        ASSERT_EQ(named.messages.size(), 1u) << spelled;
        EXPECT_TRUE(named.messages[0].starts_with("model.obj:2: fichier de mat\351riaux '"))
            << named.messages[0];
    }
}

// A picture whose top rows are green and the rest red, so that its orientation shows.
std::string png_picture(int width, int height)
{
    // Four bytes a pixel, top row first, the layout stb_image_write expects; the last argument of
    // the call below is the matching row stride, width * 4.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // The division is whole: 32 rows give 8 green ones, and fewer than 4 rows would give
            // none. The top is also half transparent, so that losing the alpha channel shows as
            // well.
            const bool top = y < height / 4;
            p[0] = top ? 0 : 255;
            p[1] = top ? 255 : 0;
            p[2] = 0;
            p[3] = top ? 128 : 255;
        }
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

// Follows one image through the conversion: a path with a space, options before the path, two
// materials sharing it, the resize to 256 by 256 and the row order of the result.
TEST_F(ObjImport, TexturesBecome256SquareRgbaSgiFiles)
{
    write("maps/brick wall.png", png_picture(64, 32));
    // "-s 1 1 1" must be taken as an option and not as part of the name, while the space in "brick
    // wall.png" belongs to it. Both materials then point at the same image.
    const std::string mtl = "newmtl brick\nKd 0.5 0.5 0.5\nmap_Kd maps/brick wall.png\n"
                            "newmtl again\nKd 1 0 0\nmap_Kd -s 1 1 1 maps/brick wall.png\n";
    // A decagon (textured faces of more than 8 points are split) and a textured triangle.
    std::string obj = "mtllib model.mtl\nvt 0 0\nvt 1 1\n";
    // Ten corners at 36 degree steps on a circle of radius 100; the minus sign on z makes them run
    // counter-clockwise seen from above.
    for (int i = 0; i < 10; ++i)
        obj += "v " + std::to_string(100 * std::cos(i * M_PI / 5)) + " 0 " +
               std::to_string(-100 * std::sin(i * M_PI / 5)) + "\n";
    obj += "usemtl brick\nf 1/1 2/2 3/1 4/1 5/1 6/1 7/1 8/1 9/1 10/1\n"
           "usemtl again\nf 1/1 2/2 3/1\n";
    const ImportResult r = import(obj, {"--scale", "1"}, mtl);
    ASSERT_TRUE(r.written) << messages(r);

    const auto polygons = output();
    // The decagon gives two polygons and the triangle one. The first piece takes corners 1 to 8;
    // the second takes the two left over plus corners 1 and 8, which form the shared cut.
    ASSERT_EQ(polygons.size(), 3u);
    EXPECT_EQ(polygons[0].points.size(), 8u);
    EXPECT_EQ(polygons[1].points.size(), 4u);  // corners 1, 8, 9, 10
    EXPECT_EQ(polygons[1].points[0], polygons[0].points[0]);
    EXPECT_EQ(polygons[1].points[1], polygons[0].points[7]);
    EXPECT_EQ(r.summary.split_faces, 1);
    for (const auto& p : polygons) EXPECT_EQ(p.texture, "Textures/brick_wall.rgb");
    EXPECT_EQ(r.summary.textures, std::vector<std::string>{"Textures/brick_wall.rgb"})
        << "one file for one image";

    int w = 0, h = 0, components = 0;
    const auto pixels = read_rgb_image("Textures/brick_wall.rgb", w, h, components);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 256);
    EXPECT_EQ(components, 4);
    // Stored bottom row first: red at the start, the picture's green top at the end.
    const unsigned char* first = &pixels[0];
    // Row 255, column 10, four bytes a pixel. The green quarter of the picture fills about 64 of
    // the 256 rows, so the outermost row is far from the blend at the colour border.
    const unsigned char* last = &pixels[(255 * 256 + 10) * 4];
    EXPECT_EQ((std::array<int, 4>{first[0], first[1], first[2], first[3]}),
              (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ((std::array<int, 4>{last[0], last[1], last[2], last[3]}),
              (std::array<int, 4>{0, 255, 0, 128}));

    // The UVs cannot be kept: said once.
    int notes = 0;
    // Each comparison adds 0 or 1, which counts the messages that mention texture coordinates; two
    // materials and two faces use them, yet one message is expected.
    for (const std::string& m : r.messages)
        notes += m.find("coordonn\351es de texture") != std::string::npos;
    EXPECT_EQ(notes, 1) << messages(r);
}

TEST_F(ObjImport, TextureNamesFitTheReadersWords)
{
    const std::string long_name(70, 'n');
    write("maps/" + long_name + ".png", png_picture(16, 16));
    const std::string mtl = "newmtl a\nKd 1 1 1\nmap_Kd maps/" + long_name + ".png\n";
    const std::string obj = "mtllib model.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\nusemtl a\nf 1 2 3\n";

    ImportResult r = import(obj, {"--scale", "1"}, mtl);
    ASSERT_TRUE(r.written);
    const std::string name = output()[0].texture;
    // The whole path is held to 51 characters: 9 for "Textures/", 38 kept from the 70 of the name,
    // and 4 for ".rgb". The cut falls on the name, so the folder and the extension survive.
    EXPECT_EQ(name.size(), 51u);
    EXPECT_EQ(name, "Textures/" + std::string(38, 'n') + ".rgb");
    EXPECT_TRUE(exists(name));

    // A folder that leaves no room for a name: the texture is dropped, the colour kept.
    r = import(obj, {"--scale", "1", "--textures", std::string(48, 'd')}, mtl);
    // The folder's 48 characters, the slash and ".rgb" already make 53, over the 51 reached above,
    // so not even a one-letter name fits.
    ASSERT_TRUE(r.written);
    EXPECT_EQ(output()[0].texture, "");
    EXPECT_NE(messages(r).find("model.mtl:3: image"), std::string::npos) << messages(r);
}

// PNG, TGA, BMP and JPEG are converted. A file that has a picture's extension but not its content
// loses its texture, and its face is still written.
TEST_F(ObjImport, ImageFormats)
{
    std::vector<unsigned char> rgb(8 * 8 * 3, 200);
    auto sink = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    std::string tga, bmp, jpg;
    stbi_write_tga_to_func(sink, &tga, 8, 8, 3, rgb.data());
    stbi_write_bmp_to_func(sink, &bmp, 8, 8, 3, rgb.data());
    stbi_write_jpg_to_func(sink, &jpg, 8, 8, 3, rgb.data(), 95);
    write("a.png", png_picture(8, 8));
    write("b.tga", tga);
    write("c.bmp", bmp);
    write("d.jpg", jpg);
    write("e.png", "not a picture at all");
    const std::string mtl = "newmtl a\nmap_Kd a.png\nnewmtl b\nmap_Kd b.tga\nnewmtl c\n"
                            "map_Kd c.bmp\nnewmtl d\nmap_Kd d.jpg\nnewmtl e\nmap_Kd e.png\n";
    std::string obj = "mtllib model.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\n";
    // One face for each material, in the order of the files, so polygon 0 belongs to a.png and
    // polygon 4 to the undecodable e.png.
    for (const char* m : {"a", "b", "c", "d", "e"})
        obj += std::string("usemtl ") + m + "\nf 1 2 3\n";
    const ImportResult r = import(obj, {"--scale", "1", "--textures", "tex"}, mtl);
    ASSERT_TRUE(r.written);
    const auto polygons = output();
    ASSERT_EQ(polygons.size(), 5u);
    EXPECT_EQ(polygons[0].texture, "tex/a.rgb");
    EXPECT_EQ(polygons[1].texture, "tex/b.rgb");
    EXPECT_EQ(polygons[2].texture, "tex/c.rgb");
    EXPECT_EQ(polygons[3].texture, "tex/d.rgb");
    EXPECT_EQ(polygons[4].texture, "") << "undecodable: dropped";
    EXPECT_NE(
        messages(r).find("model.mtl:10: image 'e.png' illisible (format d'image non reconnu)"),
        std::string::npos)
        << messages(r);
}

TEST_F(ObjImport, MissingTextureKeepsTheColour)
{
    const ImportResult r =
        import("mtllib model.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\nusemtl wood\nf 1 2 3\n",
               {"--scale", "1"}, "# materials\nnewmtl wood\nKd 0.5 0.25 0\nmap_Kd wood.jpg\n");
    ASSERT_TRUE(r.written);
    ASSERT_EQ(output().size(), 1u);
    EXPECT_EQ(output()[0].texture, "");
    EXPECT_EQ(output()[0].colour, (std::array<float, 4>{0.5f, 0.25f, 0, 1}));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], "model.mtl:4: image 'wood.jpg' illisible (fichier absent) : texture "
                             "abandonn\351e, les faces gardent leur couleur");
    // The texture folder is not created when no image could be converted.
    EXPECT_FALSE(exists("Textures"));
}

// A reader given in the options supplies every file the model names, by the paths the import
// resolves; the disk is not read, and a file the reader lacks is unreadable as on disk.
TEST_F(ObjImport, NamedFilesThroughTheGivenReader)
{
    write("m/model.mtl", "newmtl wood\nKd 0 1 0\n");  // on disk: never read
    std::vector<std::string> asked;
    ImportOptions o;
    o.model_path = "m/model.obj";
    o.output_path = "Objets/out.ogl";
    o.fixed_scale = true;
    o.read_file = [&](const std::string& path) -> std::optional<std::string> {
        asked.push_back(path);
        if (path == "m/model.mtl")
            return "newmtl wood\nKd 0.5 0.25 0\nmap_Kd maps/wood.png\n"
                   "newmtl stone\nKd 0 0 1\nmap_Kd stone.png\n";
        if (path == "m/maps/wood.png") return png_picture(16, 8);
        return std::nullopt;
    };
    ImportResult r;
    const auto model = ogltool::convert_model("mtllib model.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\n"
                                              "usemtl wood\nf 1 2 3\nusemtl stone\nf 1 2 3\n",
                                              o, r);
    ASSERT_TRUE(model) << messages(r);
    EXPECT_EQ(asked, (std::vector<std::string>{"m/model.mtl", "m/maps/wood.png", "m/stone.png"}));
    ASSERT_EQ(model->polygons.size(), 2u);
    EXPECT_EQ(model->polygons[0].texture, "Textures/wood.rgb");
    EXPECT_EQ(model->polygons[0].colour, (std::array<float, 4>{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(model->polygons[1].texture, "");
    EXPECT_EQ(model->polygons[1].colour, (std::array<float, 4>{0, 0, 1, 1}));
    ASSERT_EQ(model->textures.size(), 1u);
    // Bottom row first: the picture's green top row ends the texture.
    const std::vector<std::uint8_t>& pixels = model->textures[0].pixels;
    ASSERT_EQ(pixels.size(), std::size_t{256} * 256 * 4);
    EXPECT_EQ((std::array<int, 4>{pixels[0], pixels[1], pixels[2], pixels[3]}),
              (std::array<int, 4>{255, 0, 0, 255}));
    ASSERT_EQ(r.messages.size(), 1u) << messages(r);
    EXPECT_EQ(r.messages[0], "m/model.mtl:6: image 'm/stone.png' illisible (fichier illisible) : "
                             "texture abandonn\351e, les faces gardent leur couleur");
}

// Images the system's stb_image mishandles are refused before it decodes them, with a reason,
// and no texture is written for them; the model is still converted, its face keeping its
// colour. A JPEG Huffman table of more than 256 codes: the decoder writes them past its
// arrays, wherever the table stands; a scan using a table never defined: the decoder reads
// memory it never set. A PNG data chunk longer than the file: the decoder
// reserves its claimed length first. A picture of no column: the resizer stops the program.
TEST_F(ObjImport, ImagesTheDecoderMishandlesAreRefused)
{
    const auto sink = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    std::string jpeg;
    stbi_write_jpg_to_func(sink, &jpeg, 8, 8, 3, std::vector<unsigned char>(192, 90).data(), 90);
    // Its length, class 0 and table 0, then the code counts: 2 of 15 bits and 255 of 16.
    const std::string bad_table =
        std::string("\377\304\0\023\0", 5) + std::string(14, '\0') + "\002\377";
    // A height line (8 rows, as the frame says) between the frame and the scan: the decoder
    // reads on past it.
    const std::string height_line("\377\334\0\004\0\010", 6);
    const std::size_t frame = jpeg.find("\377\300");
    ASSERT_NE(frame, std::string::npos);
    const std::size_t after_frame =
        frame + 2 +
        (std::size_t(std::uint8_t(jpeg[frame + 2])) << 8 | std::uint8_t(jpeg[frame + 3]));
    const std::string png = png_picture(4, 4);
    const std::size_t data = png.find("IDAT") - 4;
    std::string claims = png;
    claims.replace(data, 4, "\077\377\377\377");  // a gigabyte
    // A scan decoding its first component with tables 3, which the file never defines.
    std::string undefined = jpeg;
    const std::size_t scan = undefined.find("\377\332");
    ASSERT_NE(scan, std::string::npos);
    undefined[scan + 6] = '\063';
    // A BMP of no column: the decoder gives it, the resizer stops the program on it.
    std::string empty_bmp;
    stbi_write_bmp_to_func(sink, &empty_bmp, 4, 3, 3, std::vector<unsigned char>(36, 9).data());
    empty_bmp.replace(18, 4, std::string(4, '\0'));
    const char* jpeg_reason = "image JPEG corrompue";
    const char* png_reason = "image PNG tronqu\351e";
    struct ImageCase {
        const char* name;
        std::string bytes;
        const char* reason;  // none: kept
    };
    for (const ImageCase& c :
         {ImageCase{"plain.jpg", jpeg, nullptr},
          ImageCase{"first.jpg", jpeg.substr(0, 2) + bad_table + jpeg.substr(2), jpeg_reason},
          ImageCase{"height.jpg",
                    jpeg.substr(0, after_frame) + height_line + bad_table +
                        jpeg.substr(after_frame),
                    jpeg_reason},
          ImageCase{"last.jpg", jpeg.substr(0, jpeg.size() - 2) + bad_table + "\377\331",
                    jpeg_reason},
          ImageCase{"undefined.jpg", undefined, jpeg_reason},
          // The fuzzer's finding, as it found it.
          ImageCase{"found.jpg",
                    read_whole_file(SOURCE_DIR
                                    "/fuzz/corpus/model_image/regression_jpeg_huffman_over_256.jpg")
                        .value_or(""),
                    jpeg_reason},
          ImageCase{"picture.png", png, nullptr}, ImageCase{"claims.png", claims, png_reason},
          ImageCase{"cut.png", png.substr(0, data + 10), png_reason},
          ImageCase{"empty.bmp", empty_bmp, "image vide"}}) {
        ASSERT_GT(c.bytes.size(), 40u) << c.name;
        write(c.name, c.bytes);
        const ImportResult r =
            import("mtllib model.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\nusemtl a\nf 1 2 3\n",
                   {"--scale", "1"}, std::string("newmtl a\nKd 0 1 0\nmap_Kd ") + c.name + "\n");
        ASSERT_TRUE(r.written) << c.name;
        const std::string texture = std::string("Textures/") +
                                    std::string(c.name).substr(0, std::strlen(c.name) - 4) + ".rgb";
        EXPECT_EQ(exists(texture), !c.reason) << c.name;
        if (!c.reason) {
            EXPECT_EQ(output()[0].texture, texture) << messages(r);
            continue;
        }
        EXPECT_EQ(output()[0].texture, "") << c.name;
        EXPECT_EQ(output()[0].colour, (std::array<float, 4>{0, 1, 0, 1})) << c.name;
        ASSERT_EQ(r.messages.size(), 1u) << c.name << ": " << messages(r);
        EXPECT_EQ(r.messages[0], std::string("model.mtl:3: image '") + c.name + "' illisible (" +
                                     c.reason +
                                     ") : texture abandonn\351e, les faces gardent leur couleur")
            << c.name;
    }
    // Only the plain pictures left a texture.
    std::vector<std::string> textures;
    for (const auto& entry : std::filesystem::directory_iterator("Textures"))
        textures.push_back(entry.path().filename().string());
    std::sort(textures.begin(), textures.end());
    EXPECT_EQ(textures, (std::vector<std::string>{"picture.rgb", "plain.rgb"}));
}

// Work that grows with the input's claims stays bounded: a huge concave face is dropped rather
// than clipped for minutes, an image claiming a huge size is not decoded.
TEST_F(ObjImport, HostileSizesAreRefused)
{
    std::string obj;
    const int teeth = 1001;  // a saw of 2002 corners along x, its back at z = 300
    for (int i = 0; i < teeth; ++i)
        obj += "v " + std::to_string(2 * i) + " 0 0\nv " + std::to_string(2 * i + 1) + " 0 100\n";
    obj += "v " + std::to_string(2 * teeth) + " 0 300\nv 0 0 300\n";
    obj += "f";
    for (int i = 1; i <= 2 * teeth + 2; ++i) obj += " " + std::to_string(i);
    obj += "\nf 1 3 2\n";
    // Clipped whole within the default budget; dropped at once beyond a smaller one.
    ImportResult r = import(obj, {"--scale", "1"});
    ASSERT_TRUE(r.written);
    EXPECT_EQ(output().size(), 2003u);
    EXPECT_EQ(r.summary.large_faces, 0);
    r = import(obj, {"--scale", "1", "--clip-budget", "1e6"});
    ASSERT_TRUE(r.written);
    EXPECT_EQ(output().size(), 1u);
    EXPECT_EQ(r.summary.large_faces, 1);
    EXPECT_NE(messages(r).find("model.obj:2005: face de 2004 sommets"), std::string::npos)
        << messages(r);
    // A budget that holds the saw once: its copy after it is dropped, with a count and one
    // message; the triangle after both is kept.
    const std::size_t saw_end = obj.rfind("f 1 3 2\n");
    std::string twice = obj.substr(0, saw_end) +
                        obj.substr(obj.find("\nf ") + 1, saw_end - obj.find("\nf ") - 1) +
                        "f 1 3 2\n";
    r = import(twice, {"--scale", "1", "--clip-budget", "5e6"});
    ASSERT_TRUE(r.written) << messages(r);
    EXPECT_EQ(r.summary.over_budget, 1);
    EXPECT_EQ(output().size(), 2003u);
    EXPECT_NE(messages(r).find("model.obj:2006: temps de d\351coupage \351puis\351"),
              std::string::npos)
        << messages(r);

    // A circle of 3000 corners is convex: kept whole, however many (a count kept in a byte, as
    // some loaders keep it, would make it 184).
    std::string circle;
    for (int i = 0; i < 3000; ++i)
        circle += "v " + std::to_string(10000 * std::cos(i * 2 * M_PI / 3000)) + " 0 " +
                  std::to_string(-10000 * std::sin(i * 2 * M_PI / 3000)) + "\n";
    circle += "f";
    for (int i = 1; i <= 3000; ++i) circle += " " + std::to_string(i);
    r = import(circle + "\n", {"--scale", "1"});
    ASSERT_TRUE(r.written);
    ASSERT_EQ(output().size(), 1u);
    EXPECT_EQ(output()[0].points.size(), 3000u);
    // Faces after a large one keep their own corners.
    r = import(circle + "\nv 0 5 0\nf 1 2 3001\n", {"--scale", "1"});
    ASSERT_TRUE(r.written) << messages(r);
    ASSERT_EQ(output().size(), 2u);
    EXPECT_EQ(output()[1].points, (Points{{10000, 0, 0}, {10000, -21, 0}, {0, 0, 5}}));

    // A PNG header claiming 16384 x 16384 pixels (a gigabyte decoded), and nothing more.
    std::string png("\211PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x40\0\0\0\x40\0\x08\x06\0\0\0"
                    "\0\0\0\0",
                    33);
    write("huge.png", png);
    r = import("mtllib model.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\nusemtl a\nf 1 2 3\n",
               {"--scale", "1"}, "newmtl a\nmap_Kd huge.png\n");
    ASSERT_TRUE(r.written);
    EXPECT_EQ(output()[0].texture, "");
    EXPECT_NE(messages(r).find("(image trop grande)"), std::string::npos) << messages(r);

    // A side of millions of pixels makes the fitting take seconds, however few: refused
    // beyond 16384, the largest kept.
    const auto sink = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    struct SideCase {
        const char* name;
        int width, height;
        bool kept;
    };
    for (const SideCase& c :
         {SideCase{"wide.bmp", 16384, 1, true}, SideCase{"wider.bmp", 16385, 1, false},
          SideCase{"tall.bmp", 2, 16385, false}}) {
        std::string bmp;
        const std::vector<unsigned char> grey(std::size_t(c.width) * c.height * 3, 128);
        stbi_write_bmp_to_func(sink, &bmp, c.width, c.height, 3, grey.data());
        write(c.name, bmp);
        r = import("mtllib model.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\nusemtl a\nf 1 2 3\n",
                   {"--scale", "1"}, std::string("newmtl a\nmap_Kd ") + c.name + "\n");
        ASSERT_TRUE(r.written) << c.name;
        EXPECT_EQ(output()[0].texture.empty(), !c.kept) << c.name;
        EXPECT_EQ(messages(r).find("(image trop grande)") != std::string::npos, !c.kept)
            << c.name << ": " << messages(r);
    }
    // The fuzzer's finding: 160 bytes of a BMP claiming 1,048,580 x 3 pixels.
    std::string claim;
    stbi_write_bmp_to_func(sink, &claim, 4, 3, 3, std::vector<unsigned char>(36, 9).data());
    claim[18] = 0x04, claim[19] = 0x00, claim[20] = 0x10, claim[21] = 0x00;
    write("claim.bmp", claim);
    r = import("mtllib model.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\nusemtl a\nf 1 2 3\n",
               {"--scale", "1"}, "newmtl a\nmap_Kd claim.bmp\n");
    ASSERT_TRUE(r.written);
    EXPECT_NE(messages(r).find("(image trop grande)"), std::string::npos) << messages(r);

    // Files that never end are not read: a device named as materials or as an image.
    r = import("mtllib /dev/zero\nv 0 0 0\nv 10 0 0\nv 0 10 0\nf 1 2 3\n", {"--scale", "1"});
    ASSERT_TRUE(r.written);
    EXPECT_NE(messages(r).find("'/dev/zero' illisible (pas un fichier ordinaire)"),
              std::string::npos)
        << messages(r);
    r = import("mtllib model.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\nusemtl a\nf 1 2 3\n",
               {"--scale", "1"}, "newmtl a\nmap_Kd /dev/zero\n");
    ASSERT_TRUE(r.written);
    EXPECT_NE(messages(r).find("image '/dev/zero' illisible (pas un fichier ordinaire)"),
              std::string::npos)
        << messages(r);
}

// Faces that vanish are counted by cause, and the import goes on with the one good triangle.
TEST_F(ObjImport, DroppedAndSkippedAreCounted)
{
    const ImportResult r = import("v 0 0 0\nv 0.2 0 0\nv 0 0.2 0\nv 10 0 0\nv 0 10 0\n"
                                  "f 1 2 3\n"  // rounds to one point
                                  "f 1 4 5\n"
                                  "f 1 4\n"  // two corners
                                  "l 1 4 5\n"
                                  "p 1\n",
                                  {"--scale", "1"});
    ASSERT_TRUE(r.written);
    EXPECT_EQ(output().size(), 1u);
    // At scale 1 a coordinate of 0.2 rounds to 0, so the three corners fall on the same point. The
    // test is made after rounding: the face had an area in the file.
    EXPECT_EQ(r.summary.degenerate, 1);
    EXPECT_EQ(r.summary.small_faces, 1);
    // One counter serves both statements: the "l" line and the "p" line add one each.
    EXPECT_EQ(r.summary.lines_and_points, 2);
    ImportOptions options;
    options.model_path = "model.obj";
    options.output_path = "out.ogl";
    const std::string summary = ogltool::format_import_summary(options, r.summary);
    // An octal escape stops after three digits, so the c after \351 stays a letter; a hexadecimal
    // escape would take it in as another digit.
    EXPECT_NE(summary.find("  polygones \351crits : 1\n"), std::string::npos) << summary;
    EXPECT_NE(
        summary.find("  polygones d\351g\351n\351r\351s apr\350s l'arrondi (ignor\351s) : 1\n"),
        std::string::npos)
        << summary;
}

// Nothing to write, or input that cannot be trusted: no file at all, and a file already
// there stays as it was.
TEST_F(ObjImport, RefusedInputsWriteNothing)
{
    struct Case {
        const char* what;
        std::string obj;
        std::string message;
    };
    const std::string tri = "v 0 0 0\nv 10 0 0\nv 0 10 0\n";
    const Case cases[] = {
        {"empty file", "", "model.obj: aucune face \340 convertir : aucun fichier \351crit"},
        {"white space only", " \n\r\n\t\n", "model.obj: aucune face"},
        {"vertices but no face", tri, "model.obj: aucune face"},
        {"garbage text", "hello there\nthis is { not } a model\n", "model.obj: aucune face"},
        {"garbage bytes", std::string("\211PNG\r\n\x1a\n\0\0\0\rIHDR\377\376", 18),
         "model.obj: aucune face"},
        {"index beyond the vertices", tri + "f 1 2 9\n",
         "model.obj:4: indice de sommet 9 hors limites (3 disponibles) dans '9'"},
        {"negative index beyond", tri + "f -1 -2 -4\n",
         "model.obj:4: indice de sommet -4 hors limites (3 disponibles) dans '-4'"},
        {"negative index reaching a later vertex", "v 0 0 0\nf -1 -2 -3\nv 1 0 0\nv 0 1 0\n",
         "model.obj:2: indice de sommet -2 hors limites (1 disponibles)"},
        {"index 0", tri + "f 0 1 2\n", "model.obj:4: indice de sommet 0 invalide"},
        {"texture index beyond", tri + "vt 0 0\nf 1/1 2/2 3/1\n",
         "model.obj:5: indice de coordonn\351e de texture 2 hors limites (1 disponibles)"},
        {"not a number", tri + "f 1 two 3\n", "model.obj:4: indice de sommet illisible dans 'two'"},
        {"every face degenerate", tri + "f 1 1 2\n", "aucun polygone ne reste"},
        {"infinite coordinate", "v 0 0 0\nv 1e999 0 0\nv 0 1 0\nf 1 2 3\n",
         "model.obj:2: sommet aux coordonn\351es non finies"},
        {"coordinate beyond 32 bits", "v 0 0 0\nv 1e12 0 0\nv 0 1 0\nf 1 2 3\n",
         "model.obj:2: sommet trop loin de l'origine"},
        {"line of index 0", tri + "f 1 2 3\nl 1 0\n",
         "model.obj: le mod\350le n'a pas pu \352tre lu"},
        {"point of texture index 0", tri + "f 1 2 3\np 1/0\n",
         "model.obj: le mod\350le n'a pas pu"},
        {"weight of a negative joint", tri + "vw 1 -1 0.5\nf 1 2 3\n",
         "model.obj: le mod\350le n'a pas pu"},
    };
    for (const Case& c : cases) {
        write("Objets/out.ogl", "kept");
        const ImportResult r = import(c.obj, {"--scale", "1"});
        EXPECT_FALSE(r.written) << c.what;
        EXPECT_EQ(read("Objets/out.ogl"), "kept") << c.what;
        EXPECT_NE(messages(r).find(c.message), std::string::npos) << c.what << "\n" << messages(r);
    }
    const ImportResult missing = [&] {
        ImportOptions o;
        o.model_path = "absent.obj";
        o.output_path = "new.ogl";
        return import_model(o);
    }();
    EXPECT_FALSE(missing.written);
    EXPECT_FALSE(exists("new.ogl"));
    EXPECT_EQ(messages(missing), "absent.obj: impossible d'ouvrir le mod\350le (fichier absent)\n");
}

}  // namespace
