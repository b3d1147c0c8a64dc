// ogltool's import on inputs it used to misread without a word: coordinates that are no
// numbers, material names with blanks, wide encodings, vertex colours, exact convex faces of
// many corners, models too fine for their size, and more colours than facetor's palette holds.
#include "tests/ogltool/ogltool_fixture.h"

#include "ogltool/obj_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using ogltool::import_model;
using ogltool::ImportOptions;
using ogltool::ImportResult;
using ogltool_test::read_polygons;
using ogltool_test::ReadPolygon;

// Runs import_model on OBJ text written by the test, then looks at whether a file was written, at
// the messages and summary, and at the polygons read back. import() puts the model and its
// materials in the scratch folder, which is the working directory, and converts them into Objets/;
// output() reads the result with the shared reader. Files stay until the test ends, so a later
// import can use a material file that an earlier one left.
class ImportInputs : public ogltool_test::ScratchFolder {
protected:
    // `name` says what the file tries; its object goes to Objets/<name>.ogl.
    ImportResult import(const std::string& name, const std::string& obj,
                        const std::string& mtl = "", double size = 0, int colours = 0)
    {
        write(name + ".obj", obj);
        if (!mtl.empty()) write(name + ".mtl", mtl);
        // The writes above create the folders of their own paths alone, and the output goes into
        // this one.
        std::filesystem::create_directories("Objets");
        ImportOptions o;
        o.model_path = name + ".obj";
        o.output_path = "Objets/" + name + ".ogl";
        // A size of 0 stands for none: the model then keeps its scale, so 10 in the model is 10 in
        // the object.
        if (size > 0) o.size = size;
        else o.fixed_scale = true;
        // Left alone, the limit is the importer's default, which the palette test expects to be
        // 48.
        if (colours > 0) o.colour_limit = colours;
        return import_model(o);
    }
    std::vector<ReadPolygon> output(const std::string& name) const
    {
        // read() gives empty text for a file that does not exist, so tests that index the result
        // assert `written` first.
        return read_polygons(read("Objets/" + name + ".ogl"));
    }
    static std::string messages(const ImportResult& r)
    {
        std::string all;
        // The line end after each message lets a test search for its text plus "\n", and so
        // require that the message stops there.
        for (const std::string& m : r.messages) all += m + "\n";
        return all;
    }
};

const std::string TRIANGLE = "v 0 0 0\nv 10 0 0\nv 0 10 0\nf 1 2 3\n";

TEST_F(ImportInputs, CoordinatesThatAreNoNumbersAreRefusedWithTheirLine)
{
    struct Case {
        const char* name;
        std::string second_vertex;
        std::string message;
    };
    const Case cases[] = {
        {"nan_coordinate", "v nan 0 0",
         "nan_coordinate.obj:2: sommet aux coordonn\351es non "
         "finies ('nan')"},
        {"inf_coordinate", "v 0 inf 0",
         "inf_coordinate.obj:2: sommet aux coordonn\351es non "
         "finies ('inf')"},
        {"huge_coordinate", "v 0 0 1e999",
         "huge_coordinate.obj:2: sommet aux coordonn\351es "
         "non finies ('1e999')"},
        {"word_coordinate", "v abc 0 0", "word_coordinate.obj:2: coordonn\351e 'abc' illisible"},
        {"trailing_garbage", "v 1.5x 0 0",
         "trailing_garbage.obj:2: coordonn\351e '1.5x' "
         "illisible"},
        {"two_coordinates", "v 1 2",
         "two_coordinates.obj:2: sommet de moins de trois "
         "coordonn\351es"},
        {"nan_colour", "v 1 0 0 nan 0 0",
         "nan_colour.obj:2: sommet aux coordonn\351es non "
         "finies ('nan')"},
    };
    for (const Case& c : cases) {
        const ImportResult r =
            import(c.name, "v 0 0 0\n" + c.second_vertex + "\nv 0 10 0\nf 1 2 3\n");
        // A refusal shows in three places: the result, the absence of a file in Objets/ and the
        // closing message. None of these checks is fatal, so the remaining cases still run.
        EXPECT_FALSE(r.written) << c.name;
        EXPECT_FALSE(exists(std::string("Objets/") + c.name + ".ogl")) << c.name;
        EXPECT_NE(messages(r).find(c.message + "\n"), std::string::npos) << c.name << "\n"
                                                                         << messages(r);
        EXPECT_NE(messages(r).find("sommets illisibles : aucun fichier \351crit"),
                  std::string::npos);
    }
    // Numbers as exporters write them all read.
    const ImportResult r =
        import("number_forms", "v +1 -0 .5 # a comment\nv 1e1 0. 0\nv 0 1.0E+1 0\nv 1e-400 0 0\n"
                               "f 1 2 3\n");
    // 1e-400 is below the smallest double and comes to 0, which is accepted, while 1e999 above
    // overflows and is refused. No face uses that vertex: it is tested by the import succeeding.
    ASSERT_TRUE(r.written) << messages(r);
    // The .5 rounds up to 1. The model's third coordinate comes out second and its second comes
    // out third, so 0 10 0 becomes 0, 0, 10.
    EXPECT_EQ(output("number_forms")[0].points,
              (std::vector<std::array<int, 3>>{{1, 1, 0}, {10, 0, 0}, {0, 0, 10}}));
}

TEST_F(ImportInputs, MaterialNamesKeepTheirBlanks)
{
    // Cut at the first blank, both names would be "Hard" and the two faces would share a colour.
    // The second usemtl ends in two blanks, which must not count as part of the name.
    const ImportResult r = import("material_with_blanks",
                                  "mtllib material_with_blanks.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\n"
                                  "usemtl Hard Plastic\nf 1 2 3\nusemtl Hard Rubber  \nf 1 3 2\n",
                                  "newmtl Hard Plastic\nKd 1 0 0\nnewmtl Hard Rubber\nKd 0 0 1\n");
    ASSERT_TRUE(r.written) << messages(r);
    EXPECT_EQ(r.messages.size(), 0u) << messages(r);
    const auto polygons = output("material_with_blanks");
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].colour, (std::array<float, 4>{1, 0, 0, 1}));
    EXPECT_EQ(polygons[1].colour, (std::array<float, 4>{0, 0, 1, 1}));
}

TEST_F(ImportInputs, ByteOrderMarks)
{
    // The UTF-8 mark stands right before the first "v" and has to be skipped for that keyword to
    // be recognised.
    const ImportResult utf8 = import("utf8_mark", "\357\273\277" + TRIANGLE);
    EXPECT_TRUE(utf8.written) << messages(utf8);
    EXPECT_EQ(output("utf8_mark").size(), 1u);

    // Spells ASCII text in units of `width` bytes behind a byte order mark: "v", 0x76, becomes 76
    // 00 in little-endian UTF-16 and 00 76 in big-endian.
    auto widen = [](const std::string& text, bool big, int width) {
        std::string out;
        // U+FEFF first, then each ASCII byte.
        const std::string all = std::string(1, '\0') + text;
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Index 0 is the '\0' put in front, a place kept for the mark. The cast keeps a byte
            // above 0x7F from being sign-extended when it is widened.
            const unsigned code = i == 0 ? 0xFEFF : static_cast<unsigned char>(all[i]);
            std::string unit(static_cast<std::size_t>(width), '\0');
            for (int b = 0; b < width && b < 4; ++b) {
                // Big-endian starts from the highest byte: at width 4 the shifts are 24, 16, 8 and
                // 0, and the mark comes out as 00 00 FE FF.
                const int shift = big ? 8 * (width - 1 - b) : 8 * b;
                unit[static_cast<std::size_t>(b)] = static_cast<char>((code >> shift) & 0xFF);
            }
            out += unit;
        }
        return out;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* encoding;
    };
    // The little-endian UTF-32 mark, FF FE 00 00, begins with the UTF-16 one, FF FE. A reader that
    // tried the shorter mark first would name the wrong encoding in the third case.
    const Case cases[] = {
        {"utf16_little_endian", widen(TRIANGLE, false, 2), "UTF-16 (petit-boutiste)"},
        {"utf16_big_endian", widen(TRIANGLE, true, 2), "UTF-16 (gros-boutiste)"},
        {"utf32_little_endian", widen(TRIANGLE, false, 4), "UTF-32 (petit-boutiste)"},
        {"utf32_big_endian", widen(TRIANGLE, true, 4), "UTF-32 (gros-boutiste)"},
    };
    for (const Case& c : cases) {
        const ImportResult r = import(c.name, c.bytes);
        EXPECT_FALSE(r.written) << c.name;
        // Compared whole, so one message too many fails as well.
        EXPECT_EQ(messages(r), std::string(c.name) + ".obj: fichier en " + c.encoding +
                                   ", pas en UTF-8 : le r\351enregistrer en UTF-8 : aucun "
                                   "fichier \351crit\n")
            << c.name;
    }
}

TEST_F(ImportInputs, VertexColoursPaintFacesWithoutMaterial)
{
    // The corners are red, blue, magenta and one without colour. usemtl holds for the faces after
    // it, so the first three faces have no material although the library is loaded.
    const ImportResult r = import("vertex_colours",
                                  "mtllib vertex_colours.mtl\n"
                                  "v 0 0 0 1 0 0\nv 10 0 0 0 0 1\nv 0 10 0 1 0 1\nv 0 0 10\n"
                                  "f 1 2 3\nf 1 2 4\nf 4 2 3\nusemtl green\nf 1 3 2\n",
                                  "newmtl green\nKd 0 1 0\n");
    ASSERT_TRUE(r.written) << messages(r);
    const auto polygons = output("vertex_colours");
    ASSERT_EQ(polygons.size(), 4u);
    const std::array<std::array<float, 4>, 4> expected{{
        {2.0f / 3, 0, 2.0f / 3, 1},  // mean of red, blue, magenta
        {0.5f, 0, 0.5f, 1},          // of red and blue, the uncoloured corner left out
        {0.5f, 0, 1, 1},             // of blue and magenta
        {0, 1, 0, 1},                // the material wins
    }};
    // Thirds pass through decimal text and floats on their way here, so they are compared within a
    // tolerance.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(polygons[i].colour[k], expected[i][k], 1e-6) << i << " " << k;
    EXPECT_TRUE(r.summary.vertex_colours);
}

// Read as floats, the corners of a large circle wander off it by more than the tolerance of
// its flatness and it was dropped; as doubles it stays one polygon.
TEST_F(ImportInputs, AnExactlyConvexFaceOfManyCornersStaysWhole)
{
    // At radius 10000 a corner stands about 0.00002 off the line between its two neighbours, while
    // floats of that size are about 0.001 apart.
    constexpr int corners = 100000;
    std::string obj;
    // A vertex line is at most 38 characters long, so adding the vertices needs no regrowth.
    obj.reserve(corners * 40);
    char line[80];
    for (int i = 0; i < corners; ++i) {
        // Nine decimals keep the bulge of 0.00002 in the text; fewer than five would lose it
        // before the importer reads it.
        std::snprintf(line, sizeof line, "v %.9f 0 %.9f\n",
                      10000 * std::cos(2 * M_PI * i / corners),
                      -10000 * std::sin(2 * M_PI * i / corners));
        obj += line;
    }
    obj += "f";
    for (int i = 1; i <= corners; ++i) obj += " " + std::to_string(i);
    const ImportResult r = import("convex_100000_corners", obj + "\n");
    ASSERT_TRUE(r.written) << messages(r);
    const auto polygons = output("convex_100000_corners");
    ASSERT_EQ(polygons.size(), 1u);
    // The circumference, about 62832 units, puts 100000 corners 0.63 apart, so many neighbours
    // round to one integer point.
    EXPECT_GT(polygons[0].points.size(), 50000u) << "rounding merges neighbours, no more";
}

// A model of fine detail and one long part: at --size 40 its small faces round to nothing.
// The summary says how many and names a size that keeps 99% of them, which does.
TEST_F(ImportInputs, FacesLostToRoundingSuggestALargerSize)
{
    std::string obj;
    int vertices = 0;
    for (int i = 0; i < 200; ++i) {  // 200 small triangles along x
        const double x = i * 0.05;
        char text[120];
        std::snprintf(text, sizeof text, "v %f 0 0\nv %f 0 0\nv %f 0.02 0\nf %d %d %d\n", x,
                      x + 0.03, x + 0.01, vertices + 1, vertices + 2, vertices + 3);
        obj += text;
        // Face indices count from 1 through the whole file, so each triangle starts from the
        // number of vertices already written.
        vertices += 3;
    }
    // The long part is 100 units, against triangles 0.03 wide. With 100 brought down to 40 those
    // are 0.012 wide, far below one step of the integer coordinates.
    obj += "v 0 0 0\nv 100 0 0\nv 0 50 0\nf " + std::to_string(vertices + 1) + " " +
           std::to_string(vertices + 2) + " " + std::to_string(vertices + 3) + "\n";
    ImportResult r = import("fine_model_at_default_size", obj, "", 40);
    ASSERT_TRUE(r.written) << messages(r);
    EXPECT_GT(r.summary.lost_faces, 190);
    // Fatal, because the value is passed on as a size below, and import() takes 0 to mean no size.
    ASSERT_GT(r.summary.better_size, 40);
    // These options serve the wording of the summary; no import runs with their paths.
    ImportOptions o;
    o.model_path = "m.obj";
    o.output_path = "m.ogl";
    const std::string summary = ogltool::format_import_summary(o, r.summary);
    char expected[160];
    std::snprintf(expected, sizeof expected, "; --size %g en garde 99 %%\n", r.summary.better_size);
    EXPECT_NE(summary.find("  faces perdues \340 l'arrondi : "), std::string::npos) << summary;
    EXPECT_NE(summary.find(expected), std::string::npos) << summary;

    r = import("fine_model_at_the_size_named", obj, "", r.summary.better_size);
    ASSERT_TRUE(r.written);
    // The model has 201 faces and 99% of them is 198.99, so 199 must remain and two may go.
    EXPECT_GE(output("fine_model_at_the_size_named").size(), 199u);
    EXPECT_LE(r.summary.lost_faces, 2);

    // When nothing is left, the failure names the size.
    r = import("only_fine_faces", obj.substr(0, obj.rfind("v 0 0 0")) + "v 100 0 0\n", "", 40);
    // rfind cuts the model just before the large triangle, and a lone vertex at x = 100 takes its
    // place. No face uses that vertex, so the small faces are the whole model and none of them
    // remains.
    EXPECT_FALSE(r.written);
    EXPECT_NE(messages(r).find("aucun polygone ne reste apr\350s l'arrondi (--size "),
              std::string::npos)
        << messages(r);

    // A model whose few losses stay under 5% says nothing more.
    r = import("few_losses", "v 0 0 0\nv 10 0 0\nv 0 10 0\nv 0 0 0.1\nv 0.1 0 0\n"
                             "f 1 2 3\nf 1 2 3\nf 1 2 3\nf 1 2 3\nf 1 2 3\nf 1 2 3\nf 1 2 3\n"
                             "f 1 2 3\nf 1 2 3\nf 1 2 3\nf 1 2 3\nf 1 2 3\nf 1 2 3\nf 1 2 3\n"
                             "f 1 2 3\nf 1 2 3\nf 1 2 3\nf 1 2 3\nf 1 2 3\nf 1 2 3\nf 1 4 5\n");
    ASSERT_TRUE(r.written);
    // Twenty faces keep their shape, and face 1 4 5, with sides of 0.1, rounds to a single point:
    // 1 in 21 is 4.8%, just under the limit.
    EXPECT_EQ(r.summary.lost_faces, 1);
    EXPECT_EQ(ogltool::format_import_summary(o, r.summary).find("perdues"), std::string::npos);
}

TEST_F(ImportInputs, ColoursAreKeptWithinFacetorsPalette)
{
    std::string mtl, obj = "mtllib many_colours.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\n";
    // Red rises and green falls by 0.01 a step, which gives 100 distinct colours on 100 copies of
    // one triangle.
    for (int i = 0; i < 100; ++i) {
        mtl += "newmtl c" + std::to_string(i) + "\nKd " + std::to_string(i / 100.0) + " " +
               std::to_string(1 - i / 100.0) + " 0.5\n";
        obj += "usemtl c" + std::to_string(i) + "\nf 1 2 3\n";
    }
    // Counts colours in the written file, independently of the summary's own figure.
    auto distinct = [&](const std::string& name) {
        std::set<std::array<float, 4>> colours;
        for (const auto& p : output(name)) colours.insert(p.colour);
        return colours.size();
    };
    ImportResult r = import("many_colours", obj, mtl);
    ASSERT_TRUE(r.written);
    EXPECT_EQ(distinct("many_colours"), 48u);
    EXPECT_EQ(r.summary.model_colours, 100);
    EXPECT_EQ(r.summary.colours, 48);
    ImportOptions o;
    o.model_path = "many_colours.obj";
    o.output_path = "Objets/many_colours.ogl";
    EXPECT_NE(ogltool::format_import_summary(o, r.summary)
                  .find("  couleurs : 48 (le mod\350le en a 100, ramen\351es \340 48 pour la "
                        "palette de facetor ; "),
              std::string::npos)
        << ogltool::format_import_summary(o, r.summary);

    write("many_colours.obj", obj);
    // The text still names many_colours.mtl, left in the folder by the first import, so this
    // import depends on that one having run.
    r = import("ten_colours", obj, mtl, 0, 10);
    EXPECT_EQ(distinct("ten_colours"), 10u);
    // Within the limit, every colour is kept exactly.
    r = import("within_the_limit", obj, mtl, 0, 100);
    // 100 colours at a limit of 100: reaching the limit is allowed, and no face changes colour.
    EXPECT_EQ(distinct("within_the_limit"), 100u);
    EXPECT_EQ(r.summary.recoloured, 0);
}

}  // namespace
