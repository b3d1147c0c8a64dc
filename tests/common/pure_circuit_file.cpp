// Circuit files: the exact text written, and reading by patterns.
#include "common/circuit_file.h"
#include "common/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace {

// Checks the text form of a circuit in both directions, in memory and on disk. sample() and
// sample_text are the same circuit as data and as text, so a change to one needs the same change
// in the other. Tests write with format_circuit_file, read with parse, and compare through
// expect_same. The variants alter sample_text and must still read as sample(); the last tests use
// damaged text, extreme values and real files.
Circuit sample()
{
    Circuit c;
    c.sections = {{{-10, 0, 5}, {10, 0, 5}, 90}, {{-12, -3, -40}, {8, 7, -41}, -350}};
    // 1.1f * 1.1f has no exact decimal form in six places: it is written as 1.210000 and read back
    // only nearly equal.
    c.objects = {{42, "Objets/arbre.ogl", {100, 50, -200}, 1.1f * 1.1f, -90},
                 {7, "b.ogl", {0, 0, 0}, 1.0f, 0}};
    return c;
}

// An octal escape takes at most three digits, so "\26042" is the byte \260 followed by the text
// 42, and "\2607" is that byte followed by 7.
const std::string sample_text =
    "DONNEES D'UN CIRCUIT\nLe Circuit\n"
    "Point gauche : \n\tx = -10\n\ty = 0\n\tz = 5\nPoint droite : \n\tx = 10\n\ty = 0\n\tz = 5\n"
    "Direction : 90\n\n"
    "Point gauche : \n\tx = -12\n\ty = -3\n\tz = -40\nPoint droite : \n\tx = 8\n\ty = 7\n\tz = "
    "-41\n"
    "Direction : -350\n\n"
    "Les objets de la scene.\n"
    "Objet n\26042\n\tNom du fichier : Objets/arbre.ogl\n"
    "\tPosition de depart : x=100, y=50, z=-200\n\tEchelle : 1.210000\n\tDirection : -90\n\n"
    "Objet n\2607\n\tNom du fichier : b.ogl\n"
    "\tPosition de depart : x=0, y=0, z=0\n\tEchelle : 1.000000\n\tDirection : 0\n\n";

// Scales are compared approximately, because the text keeps six decimals. The objects' numbers, 42
// and 7 in the sample, are not compared. The size check returns early, so the loop never indexes
// past the shorter list.
void expect_same(const Circuit& a, const Circuit& b)
{
    EXPECT_EQ(a.sections, b.sections);
    ASSERT_EQ(a.objects.size(), b.objects.size());
    for (std::size_t i = 0; i < a.objects.size(); ++i) {
        EXPECT_EQ(a.objects[i].file_name, b.objects[i].file_name);
        EXPECT_EQ(a.objects[i].position, b.objects[i].position);
        EXPECT_FLOAT_EQ(a.objects[i].scale, b.objects[i].scale);
        EXPECT_EQ(a.objects[i].direction, b.objects[i].direction);
    }
}

// Sections are read before objects, the order in which the text holds them.
Circuit parse(const std::string& text)
{
    CircuitReader reader(text);
    Circuit c;
    c.sections = reader.read_sections();
    c.objects = reader.read_objects();
    return c;
}

TEST(CircuitFile, WritesTheExactText)
{
    EXPECT_EQ(format_circuit_file(sample()), sample_text);
    EXPECT_EQ(format_circuit_file({}),
              "DONNEES D'UN CIRCUIT\nLe Circuit\nLes objets de la scene.\n");
}

TEST(CircuitFile, ReadsBackWhatItWrites)
{
    expect_same(parse(sample_text), sample());
    const Circuit empty = parse(format_circuit_file({}));
    EXPECT_TRUE(empty.sections.empty());
    EXPECT_TRUE(empty.objects.empty());
    Circuit no_objects = sample();
    no_objects.objects.clear();
    expect_same(parse(format_circuit_file(no_objects)), no_objects);
}

// The second call must give the same sections again, not an empty rest, and must leave the reader
// able to find both objects.
TEST(CircuitFile, SectionPartCanBeReadTwice)
{
    CircuitReader reader(sample_text);
    const auto first = reader.read_sections();
    const auto second = reader.read_sections();
    EXPECT_EQ(first, second);
    EXPECT_EQ(reader.read_objects().size(), 2u);
}

struct Variant {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string text;
};

class CircuitVariants : public testing::TestWithParam<Variant> {};

// Line-end and spacing variants read like the file as written.
TEST_P(CircuitVariants, ReadLikeTheOriginal) { expect_same(parse(GetParam().text), sample()); }

std::string replace_all(std::string s, const std::string& from, const std::string& to)
{
    // The search goes on after the inserted text. In the crlf case the replacement itself holds
    // "\n", and searching from the same place would find it again without end.
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
    return s;
}

// The sample ends in two line ends: cutting one character removes the empty line, cutting two
// leaves the last line with no end at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, CircuitVariants,
    testing::Values(
        Variant{"no_trailing_empty_line", sample_text.substr(0, sample_text.size() - 1)},
        Variant{"no_final_line_end", sample_text.substr(0, sample_text.size() - 2)},
        Variant{"crlf", replace_all(sample_text, "\n", "\r\n")},
        Variant{"scale_notations",
                replace_all(replace_all(sample_text, "1.210000", "1.21"), "1.000000", "1e0")},
        Variant{"extra_blanks", replace_all(sample_text, "x = ", "x   =     ")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CircuitFile, BadInputStaysBounded)
{
    // A name of 100 characters or more does not fit the reader: that object is left out.
    Circuit c = sample();
    // The second object must still be read, so the reader has to find its way past the record it
    // leaves out.
    c.objects[0].file_name = std::string(120, 'n');
    const Circuit read = parse(format_circuit_file(c));
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(read.objects[0].file_name, "b.ogl");

    // Cut inside a record: the complete records stay, the cut one is dropped.
    const std::size_t cut = sample_text.find("\tEchelle : 1.000000");
    const Circuit partial = parse(sample_text.substr(0, cut));
    EXPECT_EQ(partial.sections.size(), 2u);
    EXPECT_EQ(partial.objects.size(), 1u);
    // Searching from the first Direction line finds the second section's right point, so only one
    // section is complete.
    const std::size_t in_section = sample_text.find("Point droite", sample_text.find("Direction"));
    EXPECT_EQ(parse(sample_text.substr(0, in_section)).sections.size(), 1u);

    // Garbage does not hang or crash.
    EXPECT_TRUE(parse("").sections.empty());
    EXPECT_TRUE(parse(std::string(5000, 'x')).objects.empty());
}

TEST(CircuitFile, LongestNumbersAreWrittenWhole)
{
    constexpr int low = std::numeric_limits<int>::min();
    Circuit c;
    c.sections = {{{low, low, low}, {low, low, low}, low}};
    // The longest values together: integers of 11 characters, a name of 99, and a scale with 39
    // digits before the point. Text cut short would lose the closing empty line checked below.
    c.objects = {{low, std::string(99, 'n'), {low, low, low}, -3.4e38f, low}};
    const std::string text = format_circuit_file(c);
    EXPECT_NE(text.find("\tEchelle : -339999995214436424907732413799364296704.000000\n"
                        "\tDirection : -2147483648\n\n"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("\n\n"));
    expect_same(parse(text), c);
}

TEST(CircuitFile, FileRoundTripAndMissingFile)
{
    const auto dir = std::filesystem::temp_directory_path() / "circuit-file-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "c.cir").string();
    ASSERT_TRUE(write_circuit_file(path, sample()));
    EXPECT_EQ(read_whole_file(path), sample_text);
    const auto read = read_circuit_file(path);
    // Stops the test here if nothing was read, before the result is dereferenced.
    ASSERT_TRUE(read);
    expect_same(*read, sample());
    EXPECT_FALSE(read_circuit_file((dir / "absent.cir").string()));
    // Writing doesn't create missing folders; it reports failure.
    EXPECT_FALSE(write_circuit_file((dir / "no" / "such" / "dir.cir").string(), sample()));
    std::filesystem::remove_all(dir);
}

}  // namespace
