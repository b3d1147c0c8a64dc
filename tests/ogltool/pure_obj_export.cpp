// ogltool's OBJ export: the object as the loader draws it, in OBJ's axes, one material per
// colour and texture, the loader's texture coordinates.
#include "tests/ogltool/ogltool_fixture.h"

#include "common/sgi_writer.h"
#include "ogltool/obj_export.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using ogltool::export_object;
using ogltool::ExportResult;

// Each test writes a small object file, runs the export on it and compares the resulting OBJ and
// MTL text with exact expected lines. Object text comes from block() and filler points from
// ring(), while lines_starting() pulls one kind of record out of the output, in file order.
// Everything is read and written by relative name, so the input and its texture must be written
// before export_object() runs. The path test is the exception: it calls the naming function alone
// and needs no file.
class ObjExport : public ogltool_test::ScratchFolder {};

// An empty colour or texture leaves its line out altogether, which is how a test makes a block
// inherit the colour before it. Size is taken from the points, so the two cannot disagree.
std::string block(const std::string& colour, const std::string& texture,
                  const std::vector<std::array<int, 3>>& points)
{
    std::string b = "POLY:\n";
    if (!colour.empty()) b += "Color: " + colour + "\n";
    if (!texture.empty()) b += "Texture: " + texture + "\n";
    b += "Size: " + std::to_string(points.size()) + "\nPoints:\n";
    for (const auto& p : points)
        b += " " + std::to_string(p[0]) + "\t\t" + std::to_string(p[1]) + "\t\t" +
             std::to_string(p[2]) + "\n";
    return b + "\n";
}

// The points are distinct but lie on one straight line: ring(3) gives (0, 0, 1), (1, 2, 4), (2, 4,
// 7). They serve where only the number of points matters, not the shape.
std::vector<std::array<int, 3>> ring(int n)
{
    std::vector<std::array<int, 3>> out;
    for (int i = 0; i < n; ++i) out.push_back({i, 2 * i, 3 * i + 1});
    return out;
}

// A match counts only at the start of a line, so "Kd" does not pick up "map_Kd" lines, and "v "
// with its blank leaves out "vt" lines.
std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

TEST_F(ObjExport, AsTheLoaderDrawsIt)
{
    std::vector<std::uint8_t> pixels(256 * 256 * 4, 200);
    write("Textures/t.rgb", encode_sgi_image(pixels.data(), 256, 256, 4, "t"));
    // A block without a colour keeps the colour before it; the first one gets OpenGL's
    // default material. Polygons of fewer than 3 points draw nothing (but set their colour).
    const std::string object =
        block("", "Textures/t.rgb", ring(3)) +
        block("1.0 0.0 0.0 1.0", "", {{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}) +
        block("", "Textures/t.rgb", ring(5)) + block("0 1 0 1", "", {{0, 0, 0}, {1, 1, 1}}) +
        block("", "Textures/t.rgb", ring(8)) + block("", "Textures/t.rgb", ring(9)) +
        block("0 0 1 0.5", "Textures/absent.rgb", ring(4));
    write("in.ogl", object);
    const ExportResult r = export_object("in.ogl", "out.obj");
    ASSERT_TRUE(r.written);
    EXPECT_EQ(r.summary.polygons, 6);
    EXPECT_EQ(r.summary.skipped, 1);
    // The two points of the skipped block are not counted, which leaves 32.
    EXPECT_EQ(r.summary.points, 3 + 3 + 5 + 8 + 9 + 4);
    // Six polygons share five materials because the rings of 8 and 9 points are both green with
    // t.rgb. Red counts twice, once plain and once textured.
    EXPECT_EQ(r.summary.materials, 5);
    EXPECT_EQ(r.summary.textures, std::vector<std::string>{"t.png"});
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], "in.ogl: texture 'Textures/absent.rgb' illisible : ses polygones "
                             "gardent leur couleur");

    const std::string obj = read("out.obj");
    // OBJ's y is the height: the point (1, 2, 3) is the vertex (1, 3, 2).
    const std::vector<std::string> vertices = lines_starting(obj, "v ");
    ASSERT_EQ(vertices.size(), 32u);
    // Index 3 is the first vertex of the second polygon, after the three of ring(3).
    EXPECT_EQ(vertices[3], "v 1 3 2");
    const std::vector<std::string> faces = lines_starting(obj, "f ");
    ASSERT_EQ(faces.size(), 6u);
    // vt 1 (0, 0), 2 (1, 0), 3 (0.5, 1), 4 (1, 1), 5 (0, 1), 6 (1, 0.5), 7 (0.5, 0), 8 (0, 0.5).
    EXPECT_EQ(faces[0], "f 1/1 2/2 3/3");
    EXPECT_EQ(faces[1], "f 4 5 6");
    EXPECT_EQ(faces[2], "f 7/1 8/2 9/4 10/3 11/5");
    // Eight points go round the square through corners and edge middles: (0, 0), (0.5, 0), (1, 0),
    // (1, 0.5) and so on. Five points use the four corners plus the middle of the top edge.
    EXPECT_EQ(faces[3], "f 12/1 13/7 14/2 15/6 16/4 17/3 18/5 19/8");
    EXPECT_EQ(faces[4], "f 20 21 22 23 24 25 26 27 28") << "9 points: no coordinates";
    EXPECT_EQ(faces[5], "f 29 30 31 32") << "unreadable texture: colour only";
    EXPECT_EQ(lines_starting(obj, "usemtl"),
              (std::vector<std::string>{"usemtl m1", "usemtl m2", "usemtl m3", "usemtl m4",
                                        "usemtl m5"}));

    const std::string mtl = read("out.mtl");
    EXPECT_EQ(
        lines_starting(mtl, "Kd"),
        (std::vector<std::string>{"Kd 0.800000 0.800000 0.800000", "Kd 1.000000 0.000000 0.000000",
                                  "Kd 1.000000 0.000000 0.000000", "Kd 0.000000 1.000000 0.000000",
                                  "Kd 0.000000 0.000000 1.000000"}));
    EXPECT_EQ(lines_starting(mtl, "d "),
              (std::vector<std::string>{"d 1.000000", "d 1.000000", "d 1.000000", "d 1.000000",
                                        "d 0.500000"}));
    // These belong to m1, m3 and m4; the absent texture gives m5 no map line.
    EXPECT_EQ(lines_starting(mtl, "map_Kd"),
              (std::vector<std::string>{"map_Kd t.png", "map_Kd t.png", "map_Kd t.png"}));
}

TEST_F(ObjExport, MaterialFileBesideTheObj)
{
    EXPECT_EQ(ogltool::material_path_for("a/b.obj"), "a/b.mtl");
    EXPECT_EQ(ogltool::material_path_for("B.OBJ"), "B.mtl");
    EXPECT_EQ(ogltool::material_path_for("model"), "model.mtl");
    // Only an ending of the file name itself is replaced, so the ".obj" in the folder's name
    // stays.
    EXPECT_EQ(ogltool::material_path_for("dir.obj/model"), "dir.obj/model.mtl");
}

// An MTL holds only numbers an OBJ reader takes: colours that are not finite in the object
// file are written as 0 (NaN, -inf) or 1 (+inf), said once; huge ones are written whole.
TEST_F(ObjExport, ColoursAreWrittenAsFiniteNumbers)
{
    write("non_finite_colour.ogl",
          block("nan inf -inf 1", "", {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}) +
              block("1e38 0 0 1", "", {{0, 0, 0}, {10, 0, 0}, {0, 0, 9}}));
    const ExportResult r = export_object("non_finite_colour.ogl", "out.obj");
    ASSERT_TRUE(r.written);
    const std::string mtl = read("out.mtl");
    EXPECT_NE(mtl.find("\nKd 0.000000 1.000000 0.000000\nd 1.000000\n"), std::string::npos) << mtl;
    // The long number is the float nearest to 1e38, printed in fixed notation without an exponent.
    EXPECT_NE(mtl.find("\nKd 99999996802856924650656260769173209088.000000 0.000000 0.000000\n"
                       "d 1.000000\nillum 1\n"),
              std::string::npos)
        << mtl;
    EXPECT_EQ(mtl.find("nan"), std::string::npos);
    EXPECT_EQ(mtl.find("inf"), std::string::npos);
    ASSERT_EQ(r.messages.size(), 1u);
    // The octal escape ends after three digits; a hexadecimal one would take the "c" that follows
    // as another digit.
    EXPECT_EQ(r.messages[0],
              "non_finite_colour.ogl: couleurs non finies \351crites 0 (NaN, -inf) ou 1 (+inf)");
}

}  // namespace
