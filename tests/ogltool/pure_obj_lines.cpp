// The line reading of OBJ texts (the import's only reading of them) and of MTL texts: the
// statements it finds on the lines exporters write, whatever the line ends.
#include "ogltool/obj_lines.h"

#include <gtest/gtest.h>

namespace {

using namespace ogltool;

// Feeds short OBJ and MTL texts to scan_obj_lines and scan_mtl_texture_lines and checks the line
// numbers and index errors they report. Line numbers count from 1 and include blank and comment
// lines, and a CRLF pair counts as one line end, so the same text must give the same numbers with
// the three endings. A face with fewer than three corners goes to a counter and not to face_lines.
TEST(ObjLines, LinesOfStatementsWhateverTheLineEnds)
{
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const std::string e = end;
        const std::string text = "# comment" + e + "mtllib a.mtl b.mtl" + e + "v 0 0 0" + e +
                                 "  v 1 0 0" + e + e + "vt 0 0" + e + "v 0 1 0" + e + "usemtl red" +
                                 e + "f 1 2 3" + e + "f 1 2" + e + "l 1 2" + e + "p 1" + e +
                                 "\tf 3 2 1";
        const ObjLines lines = scan_obj_lines(text);
        EXPECT_EQ(lines.vertex_lines, (std::vector<std::uint32_t>{3, 4, 7})) << int(end[0]);
        EXPECT_EQ(lines.face_lines, (std::vector<std::uint32_t>{9, 13})) << int(end[0]);
        EXPECT_EQ(lines.small_faces, 1u);
        EXPECT_EQ(lines.lines, 1u);
        EXPECT_EQ(lines.points, 1u);
        ASSERT_EQ(lines.material_files.size(), 2u);
        EXPECT_EQ(lines.material_files[1].text, "b.mtl");
        EXPECT_EQ(lines.material_files[1].line, 2u);
        ASSERT_EQ(lines.material_uses.size(), 1u);
        EXPECT_EQ(lines.material_uses[0].text, "red");
        EXPECT_EQ(lines.material_uses[0].line, 8u);
        EXPECT_TRUE(lines.bad_indices.empty());
    }
}

TEST(ObjLines, IndicesCheckedAgainstTheElementsTheyReach)
{
    const std::string text = "v 0 0 0\nv 1 0 0\nvt 0 0\n"
                             "f 1/1 2/1 3/1\n"     // 4: vertex 3 comes later: fine
                             "f -2/-1 -1/-1 -3\n"  // 5: -3 reaches before the first vertex
                             "f 1/2 1//1 0\n"      // 6: vt 2 beyond, vn 1 beyond, index 0
                             "f 4 x 1\n"           // 7: 4 beyond the file, x no number
                             "v 0 1 0\n";
    const ObjLines lines = scan_obj_lines(text);
    struct Want {
        std::uint32_t line;
        BadIndex::Kind kind;
        char element;
        long long index, available;
    };
    // Errors are expected in reading order, corner by corner. The available count follows the same
    // rule: 3 for the index 4, 2 for the index -3.
    const Want want[] = {
        {5, BadIndex::BEYOND, 'v', -3, 2}, {6, BadIndex::BEYOND, 't', 2, 1},
        {6, BadIndex::BEYOND, 'n', 1, 0},  {6, BadIndex::ZERO, 'v', 0, 2},
        {7, BadIndex::BEYOND, 'v', 4, 3},  {7, BadIndex::NOT_A_NUMBER, 'v', 0, 2},
    };
    ASSERT_EQ(lines.bad_indices.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const BadIndex& b = lines.bad_indices[i];
        SCOPED_TRACE(b.token);
        EXPECT_EQ(b.line, want[i].line);
        EXPECT_EQ(b.kind, want[i].kind);
        EXPECT_EQ(b.element, want[i].element);
        // Text that is no number has no index to compare, and the available count is checked for
        // BEYOND alone; the values in the other rows just fill the table.
        if (b.kind != BadIndex::NOT_A_NUMBER) {
            EXPECT_EQ(b.index, want[i].index);
        }
        if (b.kind == BadIndex::BEYOND) {
            EXPECT_EQ(b.available, want[i].available);
        }
    }
}

// Found by fuzzing: an index of twenty digits overflowed while it was read.
TEST(ObjLines, IndexOfTwentyDigitsIsBeyondNotOverflowed)
{
    const ObjLines lines = scan_obj_lines("v 0 0 0\nf 1 1 11111111111111111111111\n"
                                          "f 1 1 -99999999999999999999\n");
    ASSERT_EQ(lines.bad_indices.size(), 2u);
    EXPECT_EQ(lines.bad_indices[0].kind, BadIndex::BEYOND);
    // The bound is loose on purpose: such a number does not fit a long long, so what counts is
    // that it stays huge and keeps its sign, and does not wrap round to an index that looks valid.
    EXPECT_GT(lines.bad_indices[0].index, 1000000000000LL);
    EXPECT_EQ(lines.bad_indices[1].kind, BadIndex::BEYOND);
    EXPECT_LT(lines.bad_indices[1].index, -1000000000000LL);
}

TEST(ObjLines, CornersReachTheirVertices)
{
    const ObjLines lines =
        scan_obj_lines("v 0 0 0\nv 1 0 0\nvt 0 0\nvn 0 0 1\nf 1 2 4\nf 1 2\nv 0 1 0\n"
                       "vt 1 1\nf -1/2 -3/-1 2//1 3/1/1\nv 1 1 0\n");
    EXPECT_TRUE(lines.bad_indices.empty());
    EXPECT_EQ(lines.face_corners, (std::vector<std::uint32_t>{3, 4}));
    // A positive index reaches forward, a negative one back from where it is written; a face
    // of fewer than three corners has none.
    EXPECT_EQ(lines.face_vertices, (std::vector<std::uint32_t>{0, 1, 3, 2, 0, 1, 2}));
    EXPECT_EQ(lines.texture_coordinates, 2u);
}

// The names of an "mtllib" as the files are looked for: split at spaces, a backslash keeping
// the next byte, a tab inside a name.
TEST(ObjLines, MaterialFileNames)
{
    struct Case {
        const char* line;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"mtllib a.mtl  b.mtl", {"a.mtl", "b.mtl"}},
        {"mtllib my\\ file.mtl", {"my file.mtl"}},
        {"mtllib\ta.mtl\tb.mtl", {"a.mtl\tb.mtl"}},
        {"mtllib a.mtl ", {"a.mtl", ""}},
    };
    for (const Case& c : cases) {
        const ObjLines lines = scan_obj_lines(std::string("v 0 0 0\n") + c.line + "\n");
        std::vector<std::string> names;
        for (const ObjStatement& s : lines.material_files) {
            names.push_back(s.text);
            EXPECT_EQ(s.line, 2u) << c.line;
        }
        EXPECT_EQ(names, c.names) << c.line;
    }
}

// The line and point statements are skipped, but one the loader could not read makes the
// file unreadable, as does a skin weight of a negative joint.
TEST(ObjLines, StatementsThatMakeTheFileUnreadable)
{
    struct Case {
        const char* line;
        bool unreadable;
    };
    const Case cases[] = {
        {"l 1 2", false},
        {"l 1/1 2/2", false},
        {"p 1 -1", false},
        {"l 1 0", true},
        {"p x", true},
        {"l 1/0 2/1", true},
        {"l 1//0", true},
        {"p 1/1/0", true},
        {"vw 1 0 0.5 2 0.5", false},
        {"vw 1 2", false},
        {"vw 1 -2 0.5", true},
        {"vw 1 joint 0.5", true},
        {"vw 1 -0 1", false},
        {"vw 1 -1e-60 1", false},
        {"vw 1 1e 1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scan_obj_lines(std::string("v 0 0 0\n") + c.line + "\n").unreadable, c.unreadable)
            << c.line;
}

TEST(ObjLines, TextureLinesOfMaterials)
{
    const auto lines = scan_mtl_texture_lines(
        "# m\r\nnewmtl plain\r\nKd 1 0 0\r\nnewmtl wood\r\n  map_Kd -s 2 2 1 wood.png\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].material, "plain");
    EXPECT_EQ(lines[0].line, 0u);
    EXPECT_EQ(lines[1].material, "wood");
    EXPECT_EQ(lines[1].line, 5u);
}

}  // namespace
