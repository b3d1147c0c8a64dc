// ogltool check on object files: one small file per fault, its line and kind; the sample
// world's files clean.
#include "common/object_file.h"
#include "ogltool/check_command.h"
#include "ogltool/check_object.h"
#include "tests/ogltool/check_support.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace ogltool;

namespace {

// Runs check_object_text on small object files built from string literals and compares its
// findings, with line and kind, to those expected. The fixture's check() also compares the points
// the checker walked with those read_object_blocks reads, so a checker that parts from the loader
// fails there. Blocks are put together from attribute lines and point lists, which makes a
// finding's line a sum of block lengths. Other tests cover texture lookup, a CheckContext shared
// by several files, the sample world and generated files.
constexpr FindingKind E = FindingKind::ERROR;
constexpr FindingKind W = FindingKind::WARNING;

// A triangle block of 8 lines: header, colour, size, "Points:", 3 points, empty line.
const std::string TRIANGLE = "POLY:\nColor: 0.000000 1.000000 0.000000 1.000000\nSize: 3\n"
                             "Points:\n 0\t\t0\t\t0\n 10\t\t0\t\t0\n 0\t\t0\t\t10\n\n";

std::string block(const std::string& attributes, const std::string& points)
{
    return "POLY:\n" + attributes + "Points:\n" + points + "\n";
}

// Flat in the plane y = 0 and convex, as THREE is, so cases that use them get no finding about
// shape.
const std::string SQUARE = " 0 0 0\n 10 0 0\n 10 0 10\n 0 0 10\n";
const std::string THREE = " 0 0 0\n 10 0 0\n 0 0 10\n";
// Nine corners of a circle of radius 100, rounded.
const std::string NINE = " 100 0 0\n 77 0 64\n 17 0 98\n -50 0 87\n -94 0 34\n -94 0 -34\n"
                         " -50 0 -87\n 17 0 -98\n 77 0 -64\n";

// The points read_object_blocks reads after each "Points:".
class PointCounter : public ObjectBlockVisitor {
public:
    // One entry per "Points:", in file order: two TRIANGLE blocks give 3 and 3.
    std::vector<int> counts;
    // Opens the entry that point() adds to; back() on an empty vector would be undefined. The
    // argument is not kept, so an entry holds the points really read.
    void points_begin(int) override { counts.push_back(0); }
    void point(int, int, int) override { ++counts.back(); }
};

// The reference for the checker's walk: the reader runs with a visitor that records nothing but
// points.
std::vector<int> loader_walk(const std::string& text)
{
    TextScanner scanner(text);
    PointCounter counter;
    read_object_blocks(scanner, counter);
    return counter.counts;
}

struct ObjectCase {
    const char* name;
    std::string text;
    std::vector<Expected> expected;
    bool exact = true;
};

class ObjectCheck : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::make_unique<ScratchWorkdir>();
        dir_->write("Textures/ok.rgb", verbatim_sgi(256, 256, 3));
        dir_->write("Textures/small.rgb", verbatim_sgi(64, 32, 3));
        // 600 bytes are the 512 of the header and 88 of pixels, so the header is whole and the
        // image data is not.
        dir_->write("Textures/bad.rgb", verbatim_sgi(256, 256, 3).substr(0, 600));
    }
    // Checks the text, and holds the check's walk to the loader's: the same points read
    // after each "Points:".
    Findings check(const std::string& text)
    {
        // A context per call, so that a texture met in one case is looked up and reported afresh
        // in the next.
        CheckContext context;
        std::vector<int> checked;
        Findings found = check_object_text(text, "a.ogl", context, &checked);
        // Not fatal, so a walk that differs is reported and the findings of the same case are
        // still compared.
        EXPECT_EQ(checked, loader_walk(text));
        return found;
    }
    std::unique_ptr<ScratchWorkdir> dir_;
};

// Two shapes fail convexity in different ways. The L of six corners has one corner that turns
// against the others. The star's five corners turn the same way but add up to two full turns, so a
// check of turn directions alone would pass it.
TEST_F(ObjectCheck, EachFaultIsFoundOnItsLineWithItsKind)
{
    const std::string colour = "Color: 1 0 0 1\n";
    const std::vector<ObjectCase> cases = {
        {"keyword run together with its value: the block runs into the next",
         "POLY:\nColor: 1 0 0 1\nSize:3\nPoints:\n" + THREE + "\n" + TRIANGLE,
         {{1, E,
           "sans \253 Size: \273 : sa lecture ne s'arr\352te pas \340 ses points et continue "
           "dans le bloc de la ligne 9"},
          {3, E, "coll\351"}}},
        {"misspelt colour keyword in the last block",
         TRIANGLE + block("Colour: 0 1 0 1\nSize: 3\n", THREE),
         {{9, E, "sans \253 Color: \273 ni \253 Texture: \273"}, {10, E, "mal \351crit"}}},
        {"no size: the loop takes the next block's attributes",
         "POLY:\nColor: 1 0 0 1\nPoints:\n" + THREE + "\n" + TRIANGLE,
         {{1, E, "continue dans le bloc de la ligne 8"}}},
        {"no colour and no texture",
         block("Size: 3\n", THREE) + TRIANGLE,
         {{1, E, "sans \253 Color: \273 ni \253 Texture: \273"}},
         false},
        {"fewer points than the size before the end",
         block(colour + "Size: 4\n", THREE),
         {{3, E, "annonce 4 points, le fichier se termine apr\350s 3"}}},
        {"size 0", block(colour + "Size: 0\n", "") + TRIANGLE, {{3, E, "taille 0"}}},
        {"negative size",
         block(colour + "Size: -2\n", "") + TRIANGLE,
         {{3, E, "taille n\351gative (-2)"}}},
        {"more points than the size",
         block(colour + "Size: 3\n", THREE + " 5 5 5\n") + TRIANGLE,
         {{8, E, "nombres en trop apr\350s les 3 points"}}},
        {"texture on a polygon of 9 points",
         block(colour + "Texture: Textures/ok.rgb\nSize: 9\n", NINE),
         {{3, W, "9 points : il ne re\347oit aucune coordonn\351e de texture"}}},
        {"texture on a polygon of 2 points",
         block(colour + "Texture: Textures/ok.rgb\nSize: 2\n", " 0 0 0\n 10 0 0\n"),
         {{3, W, "2 points"}, {5, W, "d\351g\351n\351r\351"}}},
        {"not planar",
         block(colour + "Size: 4\n", " 0 0 0\n 100 0 0\n 100 0 100\n 0 30 100\n"),
         {{4, W, "non plan"}}},
        {"not convex",
         block(colour + "Size: 6\n",
               " 0 0 0\n 100 0 0\n 100 0 40\n 40 0 40\n 40 0 100\n 0 0 100\n"),
         {{4, W, "non convexe"}}},
        {"a star is not convex",
         block(colour + "Size: 5\n", " 100 0 0\n -81 0 59\n 31 0 -95\n 31 0 95\n -81 0 -59\n"),
         {{4, W, "non convexe"}}},
        {"collinear points only",
         block(colour + "Size: 3\n", " 0 0 0\n 10 0 0\n 20 0 0\n"),
         {{4, W, "d\351g\351n\351r\351"}}},
        {"repeated points only",
         block(colour + "Size: 3\n", " 5 5 5\n 5 5 5\n 5 5 5\n"),
         {{4, W, "d\351g\351n\351r\351"}}},
        {"colour component outside 0..1",
         block("Color: 1.2 0 0 1\nSize: 3\n", THREE),
         {{2, W, "1.2 hors de 0..1"}}},
        {"texture missing",
         block(colour + "Texture: Textures/absent.rgb\nSize: 4\n", SQUARE),
         {{3, E, "texture introuvable : \253 Textures/absent.rgb \273"}}},
        {"texture unreadable",
         block(colour + "Texture: Textures/bad.rgb\nSize: 4\n", SQUARE),
         {{3, E, "texture illisible"}}},
        {"texture not 256 x 256",
         block(colour + "Texture: Textures/small.rgb\nSize: 4\n", SQUARE),
         {{3, W, "de 64 x 32 : elle sera redimensionn\351e"}}},
        {"word longer than 51 characters",
         block(colour + "Texture: Textures/" + std::string(50, 'n') + ".rgb\nSize: 4\n", SQUARE),
         {{3, E, "plus de 51 caract\350res"}, {3, E, "texture introuvable"}}},
        {"texture line after the size line",
         "POLY:\nColor: 1 0 0 1\nSize: 3\nTexture: Textures/ok.rgb\nPoints:\n" + THREE,
         {{4, E, "doit venir en dernier"}},
         false},
        {"misspelt header word",
         "Poly:\n" + colour + "Size: 3\nPoints:\n" + THREE,
         {{1, E, "mal \351crit, \253 POLY: \273 attendu"}}},
        {"other header word",
         "BLOC:\n" + colour + "Size: 3\nPoints:\n" + THREE,
         {{1, W, "n'en lit pas les points"}}},
        {"misspelt Points:",
         TRIANGLE + "POLY:\n" + colour + "Size: 3\nPoint:\n" + THREE,
         {{12, E, "\253 Point: \273 : mot-cl\351 mal \351crit, \253 Points: \273 attendu"}},
         false},
        {"file cut short inside a block",
         "POLY:\nColor: 1 0 0 1\n",
         {{1, E, "coup\351 par la fin du fichier"}}},
        {"empty file", "", {{1, W, "aucun polygone"}}},
        {"unknown attribute word",
         block(colour + "Normal: 0 0 1\nSize: 3\n", THREE),
         {{3, W, "mot inconnu \253 Normal: \273"}}},
        {"colour that cannot be read",
         block("Color: 1 0 rouge 1\nSize: 3\n", THREE),
         {{2, E, "couleur illisible"}, {2, W, "mot inconnu \253 rouge \273"}}},
        {"coordinate beyond 32 bits",
         block(colour + "Size: 3\n", " 0 0 0\n 99999999999 0 0\n 0 0 10\n"),
         {{6, E, "hors des entiers de 32 bits"}}},
        {"size before the colour",
         "POLY:\nSize: 3\n" + colour + "Points:\n" + THREE,
         {{2, W, "doit venir en dernier"}}},
        {"carriage returns and no final line end read clean",
         "POLY:\r\nColor: 1 0 0 1\r\nSize: 3\r\nPoints:\r\n 0 0 0\r\n 10 0 0\r\n 0 0 10",
         {}},
    };
    for (const ObjectCase& c : cases) {
        // The whole table runs in one test, so the trace is what tells which case failed.
        SCOPED_TRACE(c.name);
        expect_findings(check(c.text), c.expected, c.exact);
    }
}

TEST_F(ObjectCheck, ATextureIsReportedOnceWhereItIsFirstNamed)
{
    const std::string textured = "Color: 1 0 0 1\nTexture: Textures/absent.rgb\nSize: 4\n";
    expect_findings(check(block(textured, SQUARE) + block(textured, SQUARE)),
                    {{3, E, "texture introuvable"}});
}

TEST_F(ObjectCheck, EveryObjectFileOfARunSaysItsOwnTextureFaults)
{
    const std::string text =
        block("Color: 1 0 0 1\nTexture: Textures/small.rgb\nSize: 4\n", SQUARE) +
        block("Color: 1 0 0 1\nTexture: Textures/absent.rgb\nSize: 4\n", SQUARE);
    // One context serves both files: the image it holds is reused, while b.ogl must still report
    // faults already said for a.ogl. A context made inside the loop would not test that.
    CheckContext context;
    for (const char* file : {"a.ogl", "b.ogl"}) {
        SCOPED_TRACE(file);
        expect_findings(check_object_text(text, file, context),
                        {{3, W, "64 x 32"}, {13, E, "introuvable"}});
    }
    EXPECT_EQ(context.textures.size(), 1u) << "the image found is read once";
}

TEST_F(ObjectCheck, TexturesAreFoundFromTheWorldFolderAsKorvexRunsThere)
{
    // Lies under World/ alone, so it is reached from the folder above World/Objets and not from
    // the working directory.
    dir_->write("World/Textures/far.rgb", verbatim_sgi(256, 256, 4));
    const std::string text = block("Color: 1 0 0 1\nTexture: Textures/far.rgb\nSize: 4\n", SQUARE);
    CheckContext context;
    EXPECT_EQ(describe(check_object_text(text, "World/Objets/a.ogl", context)), "");
    // A second context, so that the image found above cannot answer for this lookup. For
    // Other/a.ogl the world folder works out as ".", which the message quotes.
    CheckContext elsewhere;
    expect_findings(check_object_text(text, "Other/a.ogl", elsewhere),
                    {{3, E,
                      "ni depuis le dossier courant, ni depuis le dossier du monde "
                      "\253 . \273"}});
}

// facetor's palette holds black, white and 48 more: the first colour past those is said once,
// on its line; black, white and colours met before do not count.
TEST_F(ObjectCheck, MoreColoursThanFacetorsPaletteHoldsAreSaidOnce)
{
    std::string text = block("Color: 0 0 0 1\nSize: 3\n", THREE) +  // lines 1 to 8
                       block("Color: 1 1 1 1\nSize: 3\n", THREE);   // 9 to 16
    // Fifty new colours, with reds from 0.10 to 0.59, go two past the limit, so a finding per
    // extra colour would show up as two. Starting from 10 keeps two decimals: from 0, "0.1" and
    // "0.10" would be one colour.
    for (int i = 0; i < 50; ++i) {
        const std::string colour = "Color: 0." + std::to_string(10 + i) + " 0.5 0.25 1\n";
        text += block(colour + "Size: 3\n", THREE);
        // This repeat is the 1 in the middle of the sum below: it pushes the later colours one
        // block further.
        if (i == 0) text += block(colour + "Size: 3\n", THREE);  // again: no new colour
    }
    // The 49th new colour is block 2 + 1 + 48 (from 0): its colour line is 51 * 8 + 2.
    expect_findings(check(text), {{410, W, "plus de 48 couleurs : facetor"}});
    EXPECT_EQ(check(text).size(), 1u);
    // 48 new colours and the two it starts with: nothing to say.
    std::string fits = block("Color: 0 0 0 1\nSize: 3\n", THREE);
    // Reds 0.10 to 0.57 make exactly 48. The white block added last checks that a full palette
    // still takes a colour it started with.
    for (int i = 0; i < 48; ++i)
        fits += block("Color: 0." + std::to_string(10 + i) + " 0.5 0.25 1\nSize: 3\n", THREE);
    EXPECT_EQ(describe(check(fits + block("Color: 1 1 1 1\nSize: 3\n", THREE))), "");
}

TEST_F(ObjectCheck, ControlBytesOfAFileAreShownEscaped)
{
    // \x1B is the escape byte, and with [2J it makes the sequence that clears a terminal. The
    // finding has to show the four characters \x1B in its place.
    const Findings found = check(block("Color: 1 0 0 1\n\x1B[2J\nSize: 3\n", THREE));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].message.find("\\x1B[2J"), std::string::npos) << found[0].message;
}

// Every file of the sample world, checked from its folder as korvex runs there, and from
// the project's top as a CI job would run it: no finding at all.
TEST(SampleWorld, EveryFileChecksClean)
{
    namespace fs = std::filesystem;
    const fs::path world = fs::path(SOURCE_DIR) / "data";
    std::vector<std::string> files;
    for (const char* folder : {"Objets", "Circuits", "Textures", "examples"}) {
        for (const auto& entry : fs::directory_iterator(world / folder))
            files.push_back(fs::path(folder) / entry.path().filename());
    }
    // With no files the loops below would pass without checking anything.
    ASSERT_GT(files.size(), 20u);
    const fs::path previous = fs::current_path();
    for (const fs::path& from : {world, world.parent_path()}) {
        fs::current_path(from);
        // A context per starting folder, so that nothing found from one answers for the other.
        CheckContext context;
        for (const std::string& file : files) {
            // From the top folder the name gains "data/", while the texture and object names
            // inside the files stay as they are and have to be found through the file's own path.
            const std::string named = from == world ? file : "data/" + file;
            SCOPED_TRACE(named);
            const auto bytes = read_whole_file(named);
            ASSERT_TRUE(bytes);
            EXPECT_EQ(describe(check_bytes(*bytes, named, checked_format(named), context)), "");
            // The comparison of walks below concerns points, which circuits and images do not
            // give.
            if (checked_format(named) != CheckedFormat::OBJECT) continue;
            std::vector<int> checked;
            check_object_text(*bytes, named, context, &checked);
            EXPECT_EQ(checked, loader_walk(*bytes));
            // Two empty walks are equal, so the comparison alone would pass a file in which
            // neither side found a "Points:".
            EXPECT_FALSE(checked.empty());
        }
    }
    fs::current_path(previous);
}

}  // namespace

namespace {

// The reliability work's hostile objects, when they are in the tree: the check walks each
// as the loader does.
TEST(HostileObjects, TheCheckReadsThemAsTheLoaderDoes)
{
    namespace fs = std::filesystem;
    const std::string maker = std::string(SOURCE_DIR) + "/tests/hostile/make_hostile.py";
    if (!fs::exists(maker)) GTEST_SKIP() << "no tests/hostile/ in this tree";
    ScratchWorkdir dir;
    // The script takes the folder as its argument, and the loop below reads what it left there. A
    // non-zero status stops the test.
    ASSERT_EQ(std::system(("/usr/bin/python3 " + maker + " " + dir.path()).c_str()), 0);
    int objects = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().extension() != ".ogl") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto bytes = read_whole_file(entry.path());
        // An entry that cannot be read has no text to walk, and is left out of the count.
        if (!bytes) continue;
        CheckContext context;
        std::vector<int> checked;
        // The findings are dropped: this test holds the two walks equal, whatever the checker has
        // to say about the content.
        check_object_text(*bytes, entry.path().filename(), context, &checked);
        EXPECT_EQ(checked, loader_walk(*bytes));
        ++objects;
    }
    // Fails a run in which the script wrote so few objects that the loop compared next to nothing.
    EXPECT_GT(objects, 10);
}

}  // namespace
