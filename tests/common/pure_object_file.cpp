// The word-based reading procedure of object files, and the writer's exact lines.
#include "common/file_io.h"
#include "common/object_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Records what the procedure reports, one line per event.
class Recorder : public ObjectBlockVisitor {
public:
    // Events pile up in one string, so a single comparison covers their order, number and values.
    // Floats use the stream's default six significant digits: 0.1f is logged as 0.1 and 1e1 as 10.
    std::ostringstream log;
    // The header word is logged as it was read, colon included, which shows when some other word
    // was taken for a header.
    void block_begin(const std::string& w) override { log << "block " << w << ";"; }
    void colour(const std::array<float, 4>& c) override
    {
        log << "colour " << c[0] << ' ' << c[1] << ' ' << c[2] << ' ' << c[3] << ";";
    }
    void texture(const std::string& n) override { log << "texture " << n << ";"; }
    void size(int n) override { log << "size " << n << ";"; }
    // This is the announced count, not the number of points that follow; the two differ when the
    // text is cut short. The event stays open until points_end writes the semicolon.
    void points_begin(int n) override { log << "points " << n << ":"; }
    void point(int p, int q, int r) override { log << " (" << p << ',' << q << ',' << r << ')'; }
    void points_end() override { log << ";"; }
};

// Runs the whole procedure over a text in memory and returns the event log. The scanner and the
// recorder live for this call alone, so no state passes from one case to the next.
std::string read_blocks(const std::string& text)
{
    TextScanner scanner(text);
    Recorder r;
    read_object_blocks(scanner, r);
    return r.log.str();
}

struct ReadCase {
    const char* name;
    std::string text;
    std::string expected;
};

class ObjectReading : public testing::TestWithParam<ReadCase> {};

TEST_P(ObjectReading, ReportsBlocksInFileOrder)
{
    EXPECT_EQ(read_blocks(GetParam().text), GetParam().expected);
}

// Serves both directions: the reader's cases parse it, and the writing test expects the same bytes
// back. Changing a tab or a blank line here therefore changes what the writer must produce.
const std::string square = "POLY:\nColor: 1.000000 0.000000 0.000000 1.000000\nSize: 4\nPoints:\n"
                           " -10\t\t-10\t\t0\n -10\t\t10\t\t0\n 10\t\t10\t\t0\n 10\t\t-10\t\t0\n\n";
const std::string square_events =
    "block POLY:;colour 1 0 0 1;size 4;points 4: (-10,-10,0) (-10,10,0) (10,10,0) (10,-10,0);";

// The first header word is reported even when the text holds none, hence "block ;" for empty
// input, yet blanks after a complete block start no further one. "no_final_line_end" drops the two
// closing line ends, so the last number touches the end of the text. In "keyword_run_together",
// "Color:1" is one unknown word and is skipped; the texture and the size are then enough to go on
// to the points. In "huge_size_cut_short", five numbers make one point, and the incomplete 4 5 is
// not reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectReading,
    testing::Values(
        ReadCase{"empty", "", "block ;"}, ReadCase{"white_space_only", " \n\t\r\n", "block ;"},
        ReadCase{"square", square, square_events},
        ReadCase{"no_final_line_end", square.substr(0, square.size() - 2), square_events},
        ReadCase{"crlf",
                 "POLY:\r\nColor: 1 0 0 1\r\nSize: 4\r\nPoints:\r\n -10 -10 0\r\n"
                 " -10 10 0\r\n 10 10 0\r\n 10 -10 0\r\n\r\n",
                 square_events},
        // The word after a size-0 block's "Points:" is the next block's header word.
        ReadCase{"size_zero",
                 "POLY: Color: 0 0 1 1 Size: 0 Points: POLY: Color: 1 1 1 1 "
                 "Size: 1 Points: 1 2 3",
                 "block POLY:;colour 0 0 1 1;size 0;points 0:;block POLY:;colour 1 1 1 1;size 1;"
                 "points 1: (1,2,3);"},
        // Without a size the loop runs on through the points into the next block.
        ReadCase{"missing_size_runs_on",
                 "POLY: Color: 0 0 0 1 Points: 1 2 3 POLY: Color: 1 0 0 1 "
                 "Size: 1 Points: 4 5 6",
                 "block POLY:;colour 0 0 0 1;colour 1 0 0 1;size 1;points 1: (4,5,6);"},
        ReadCase{"colours_kept_unclamped", "POLY: Color: -0.5 2 1e1 .25 Size: 0 Points:",
                 "block POLY:;colour -0.5 2 10 0.25;size 0;points 0:;"},
        ReadCase{
            "texture_then_size",
            "POLY: Color: 1 1 1 1 Texture: a.rgb Size: 3 Points: 0 0 0 "
            "1 0 0 0 0 1",
            "block POLY:;colour 1 1 1 1;texture a.rgb;size 3;points 3: (0,0,0) (1,0,0) (0,0,1);"},
        // Once colour and size are seen the loop stops: a texture line after the size is the
        // word of the points step, so no points are read.
        ReadCase{"texture_after_size", "POLY: Color: 1 1 1 1 Size: 1 Texture: a.rgb",
                 "block POLY:;colour 1 1 1 1;size 1;block a.rgb;"},
        ReadCase{"keyword_run_together", "POLY: Color:1 Texture: t Size: 1 Points: 1 1 1",
                 "block POLY:;texture t;size 1;points 1: (1,1,1);"},
        ReadCase{"unknown_attribute_skipped", "POLY: Shine: 5 Color: 0 0 0 1 Size: 1 Points: 7 8 9",
                 "block POLY:;colour 0 0 0 1;size 1;points 1: (7,8,9);"},
        // A cut-short file with a huge size ends at the last point it holds.
        ReadCase{"huge_size_cut_short", "POLY: Color: 0 0 0 1 Size: 2000000000 Points: 1 2 3 4 5",
                 "block POLY:;colour 0 0 0 1;size 2000000000;points 2000000000: (1,2,3);"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectReading, TexturePopulatesFromMarkAndOverlongWordsAreTruncated)
{
    // Of the 80 characters 51 are kept, and the 29 left over must not disturb the "Size:" that
    // follows. The block has no colour, so the texture alone has to let the size end the
    // attributes.
    const std::string long_name(80, 'x');
    EXPECT_EQ(read_blocks("POLY: Texture: " + long_name + " Size: 0 Points:"),
              "block POLY:;texture " + std::string(51, 'x') + ";size 0;points 0:;");
}

TEST(ObjectWriting, WritesTheExactLines)
{
    ObjectPolygon red;
    red.colour = {1, 0, 0, 1};
    red.points = {{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}, {10, -10, 0}};
    ObjectPolygon textured;
    // Fractions that are exact in binary, so their six decimals involve no rounding.
    textured.colour = {0.5f, 0.25f, 0.125f, 0.75f};
    textured.texture = "Textures/flag.rgb";
    textured.points = {{1, 2, 3}, {-4, -5, -6}, {7, 8, 9}};
    ObjectPolygon colour_only;
    colour_only.colour = {0, 1, 0, 1};
    colour_only.texture = "t.rgb";
    // Such an entry yields just its colour and texture lines, with no "POLY:" header, size, points
    // or closing blank line, and the next block follows directly.
    colour_only.colour_only = true;
    EXPECT_EQ(format_object_file({red, colour_only, textured}),
              square +
                  "Color: 0.000000 1.000000 0.000000 1.000000\nTexture: t.rgb\n"
                  "POLY:\nColor: 0.500000 0.250000 0.125000 0.750000\nTexture: Textures/flag.rgb\n"
                  "Size: 3\nPoints:\n 1\t\t2\t\t3\n -4\t\t-5\t\t-6\n 7\t\t8\t\t9\n\n");
    // No polygons give no bytes at all, not even a line end.
    EXPECT_EQ(format_object_file({}), "");
}

// The colour and point lines are printf's "%f" and "%d" to the byte, whatever the values,
// rounding halves and extremes included.
TEST(ObjectWriting, NumbersAsPrintfPrintsThem)
{
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 0.5f,
                                 0.1f,
                                 0.0000005f,
                                 0.0000015f,
                                 0.1234565f,
                                 -0.75f,
                                 1e-7f,
                                 123456.789f,
                                 3e38f,
                                 -3e38f,
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    // A fixed seed makes the sequence the same on each run, so a mismatch can be reproduced. The
    // unsigned arithmetic wraps by definition.
    unsigned state = 7;
    for (int i = 0; i < 2000; ++i) {
        state = state * 1103515245u + 12345u;
        // The shift leaves 24 bits, which a float holds exactly, and dividing by 2^24 gives a
        // value from 0 to just under 1. One value in three stays in that range; the others are
        // spread up to 1000.
        values.push_back(static_cast<float>(state >> 8) / static_cast<float>(1 << 24) *
                         (i % 3 == 0 ? 1.0f : 1000.0f));
    }
    std::vector<ObjectPolygon> polygons;
    std::string all;
    // Takes the values four at a time. The 17 listed and 2000 generated ones make 504 groups, and
    // the bound drops the single value left over.
    for (std::size_t i = 0; i + 4 <= values.size(); i += 4) {
        ObjectPolygon p;
        // The groups at i = 8, 20, 32 and so on then take the previous polygon's colour instead.
        // Two polygons are already stored by the first of these, so back() has something to
        // return.
        p.colour = {values[i], values[i + 1], values[i + 2], values[i + 3]};
        // Runs of one colour, as models have them.
        if (i % 12 == 8) p.colour = polygons.back().colour;
        // Runs from -5000000 at i = 0 to 10933028 at i = 2012, so it crosses zero and stays well
        // inside int. INT_MIN below is the value whose negation does not fit an int.
        const int a = static_cast<int>(i) * 7919 - 5000000;
        p.points = {{a, INT_MIN, INT_MAX}, {0, -1, 1}};
        // Large enough for the longest case: a colour component such as -3e38 takes 47 bytes, so
        // four of them leave ample room for the other lines.
        char expected[512];
        std::snprintf(expected, sizeof expected,
                      "POLY:\nColor: %f %f %f %f\nSize: %d\nPoints:\n %d\t\t%d\t\t%d\n"
                      " %d\t\t%d\t\t%d\n\n",
                      static_cast<double>(p.colour[0]), static_cast<double>(p.colour[1]),
                      static_cast<double>(p.colour[2]), static_cast<double>(p.colour[3]), 2, a,
                      INT_MIN, INT_MAX, 0, -1, 1);
        // Formats one polygon per call and stops at the first mismatch, with its index, so that a
        // wrong format does not fail hundreds of times over.
        ASSERT_EQ(format_object_file({p}), expected) << i;
        polygons.push_back(p);
        all += expected;
    }
    // Neighbouring equal colours meet in this call alone, so it is the check that nothing carried
    // from one polygon to the next alters the text.
    EXPECT_EQ(format_object_file(polygons), all);
}

TEST(ObjectWriting, WrittenFileReadsBack)
{
    ObjectPolygon p;
    p.colour = {0.1f, 0.2f, 0.3f, 0.4f};
    p.points = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // The file holds 0.100000 for 0.1f, and the log's six digits bring it back to 0.1. Two equal
    // polygons show that the blank line between blocks is skipped as white space.
    EXPECT_EQ(read_blocks(format_object_file({p, p})),
              "block POLY:;colour 0.1 0.2 0.3 0.4;size 3;points 3: (1,2,3) (4,5,6) (7,8,9);"
              "block POLY:;colour 0.1 0.2 0.3 0.4;size 3;points 3: (1,2,3) (4,5,6) (7,8,9);");
}

TEST(ObjectWriting, ColourLinesOfHugeComponentsAreWrittenWhole)
{
    // Colours outside 0..1 pass through: "%f" of the largest floats takes 38 to 46 bytes each.
    ObjectPolygon p;
    // All four are finite floats, the last one just below the type's maximum. "%f" prints the
    // exact binary value, which is why the expected digits are not rows of zeros.
    p.colour = {1e30f, 2e30f, 3e30f, 3.4e38f};
    p.points = {{1, 2, 3}};
    const std::string text = format_object_file({p});
    EXPECT_EQ(text, "POLY:\nColor: 1000000015047466219876688855040.000000 "
                    "2000000030094932439753377710080.000000 2999999894026671207801419726848.000000 "
                    "339999995214436424907732413799364296704.000000\n"
                    "Size: 1\nPoints:\n 1\t\t2\t\t3\n\n");
    EXPECT_EQ(read_blocks(text),
              "block POLY:;colour 1e+30 2e+30 3e+30 3.4e+38;size 1;points 1: (1,2,3);");
    EXPECT_EQ(format_object_file({p, p}), text + text) << "the next block starts whole";
}

TEST(ObjectWriting, SaveReportsAndFailedSaveKeepsTheOldFile)
{
    const auto dir = std::filesystem::temp_directory_path() / "object-save-test";
    // The folder name is fixed, so whatever an interrupted earlier run left there has to go first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "a.ogl").string();
    ObjectPolygon p;
    p.points = {{0, 0, 0}};

    testing::internal::CaptureStdout();
    EXPECT_TRUE(save_object_file(path, {p}));
    // The \351 escapes are single bytes, e acute in Windows-1252, so the messages are compared in
    // that encoding and not in UTF-8.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Fichier de donn\351es '" + path + "' sauvegard\351.\n\n");
    EXPECT_EQ(read_whole_file(path), format_object_file({p}));

    // A directory where the file should go: nothing written, nothing claimed.
    const std::string blocked = (dir / "missing" / "b.ogl").string();
    // The parent folder "missing" was not created, so the file cannot be made. A new capture keeps
    // this message apart from the first save's.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(save_object_file(blocked, {p}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Impossible de cr\351er le fichier " + blocked + " !\n");

    // Unwritable folder: the old file stays as it was.
    if (geteuid() != 0) {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(save_object_file(path, {}));
        testing::internal::GetCapturedStdout();
        // Write permission must be back before remove_all, which cannot delete entries from a
        // read-only folder.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        EXPECT_EQ(read_whole_file(path), format_object_file({p}));
    }
    std::filesystem::remove_all(dir);
}

TEST(FileIo, DirectoryIsNoFileAndWritesKeepNormalModes)
{
    const auto dir = std::filesystem::temp_directory_path() / "file-io-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(read_whole_file(dir.string()));

    // The mode of a new file depends on the process's mask, so it is pinned for the test: 0666
    // without 022 gives the 0644 expected below. The caller's mask is kept and put back once the
    // modes have been checked.
    const mode_t mask = umask(022);
    const std::string fresh = (dir / "fresh.ogl").string();
    ASSERT_TRUE(write_file_atomically(fresh, "x"));
    EXPECT_EQ(std::filesystem::status(fresh).permissions(),
              std::filesystem::perms(0644));  // as a plain creation would give
    // 0640 differs from what a fresh creation gives under this mask, so the second save passes
    // only if it carries the existing file's mode over.
    std::filesystem::permissions(fresh, std::filesystem::perms(0640));
    ASSERT_TRUE(write_file_atomically(fresh, "y"));
    EXPECT_EQ(std::filesystem::status(fresh).permissions(), std::filesystem::perms(0640));
    umask(mask);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
