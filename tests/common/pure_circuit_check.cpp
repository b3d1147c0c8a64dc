// The strict walk of circuit files: it reads every file exactly as the lenient reader does,
// and a file has no error only when it is whole. korvex's live reload and `ogltool check`
// both stand on these two promises.
#include "common/circuit_check.h"
#include "common/circuit_file.h"
#include "common/file_io.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

Circuit sample()
{
    Circuit c;
    for (int i = 0; i < 6; ++i)
        c.sections.push_back({{-100 * i, 50, 5}, {-100 * i, 50, 305}, i == 5 ? 0 : 90});
    c.objects = {{42, "Objets/arbre.ogl", {100, 50, -200}, 1.21f, -90},
                 {7, "b.ogl", {0, 0, 0}, 1.0f, 0}};
    return c;
}

// Same reading, field by field (a NaN scale is the same NaN for both).
void expect_same_reading(const Circuit& strict, const Circuit& lenient, const std::string& what)
{
    EXPECT_EQ(strict.sections, lenient.sections) << what;
    ASSERT_EQ(strict.objects.size(), lenient.objects.size()) << what;
    for (std::size_t i = 0; i < strict.objects.size(); ++i) {
        const CircuitObject& a = strict.objects[i];
        const CircuitObject& b = lenient.objects[i];
        EXPECT_EQ(a.file_name, b.file_name) << what;
        EXPECT_EQ(a.position, b.position) << what;
        EXPECT_TRUE(a.scale == b.scale || (std::isnan(a.scale) && std::isnan(b.scale))) << what;
        EXPECT_EQ(a.direction, b.direction) << what;
    }
}

TEST(StrictCircuit, APrefixOfAWholeFileHasAnErrorUnlessItEndsOnARecordsLastLine)
{
    const std::string whole = format_circuit_file(sample());
    const CheckedCircuit full = decode_checked_circuit(whole);
    EXPECT_EQ(full.first_error(), nullptr);
    expect_same_reading(full.circuit, sample(), "whole");
    // A file caught mid-write: every prefix reads as the lenient reader reads it, and holds an
    // error unless it stops on the last line of the section part or of an object record (the
    // file then reads as a whole circuit with fewer objects, or a direction cut short: those
    // the wait for a file that holds still is there for).
    int without_error = 0;
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const std::string prefix = whole.substr(0, n);
        const CheckedCircuit cut = decode_checked_circuit(prefix);
        expect_same_reading(cut.circuit, decode_circuit(prefix), "prefix of " + std::to_string(n));
        std::string body = prefix;
        while (body.ends_with('\n')) body.pop_back();
        const std::size_t start = body.rfind('\n');
        const std::string last = start == std::string::npos ? body : body.substr(start + 1);
        // The objects header, or an object's direction with at least one digit of it.
        const bool on_last_line = last.starts_with("Les objets de la scene.") ||
                                  (last.starts_with("\tDirection : ") &&
                                   std::isdigit(static_cast<unsigned char>(last.back())));
        EXPECT_EQ(cut.first_error() == nullptr, on_last_line) << "prefix of " << n << " bytes";
        without_error += cut.first_error() == nullptr;
    }
    EXPECT_LT(without_error, 60) << "of " << whole.size() << " prefixes";
}

TEST(StrictCircuit, FirstErrorByLine)
{
    struct Case {
        const char* what;
        std::string text;
        int line;  // 0: no error
    };
    const std::string whole = format_circuit_file(sample());
    const Case cases[] = {
        {"whole", whole, 0},
        {"CRLF line ends",
         [&] {
             std::string crlf;
             for (const char c : whole) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return crlf;
         }(),
         0},
        {"no object", format_circuit_file({}), 0},
        {"empty", "", 1},
        {"garbage", "garbage", 1},
        {"headers only", "DONNEES D'UN CIRCUIT\nLe Circuit\n", 3},
        {"a value left out in the second section",
         [&] {
             std::string t = whole;
             const std::size_t third = t.find("Point gauche", t.find("Point gauche", 30) + 1);
             t.replace(t.find("\tz = 5", third), 6, "\tz = ");
             return t;
         }(),
         16},
        {"\"Objet n\260\" in UTF-8",
         [&] {
             std::string t = whole;
             t.replace(t.find("Objet n\260"), 8, "Objet n\302\260");
             return t;
         }(),
         64},
    };
    for (const Case& c : cases) {
        const CheckedCircuit checked = decode_checked_circuit(c.text);
        const CircuitFault* fault = checked.first_error();
        EXPECT_EQ(fault ? fault->line : 0, c.line) << c.what;
        expect_same_reading(checked.circuit, decode_circuit(c.text), c.what);
        EXPECT_EQ(checked.section_lines.size(), checked.circuit.sections.size()) << c.what;
        EXPECT_EQ(checked.object_lines.size(), checked.circuit.objects.size()) << c.what;
    }
}

// Every hostile circuit reads the same both ways.
TEST(StrictCircuit, HostileCircuitsReadAsTheLenientReaderReadsThem)
{
    std::string templ = (fs::temp_directory_path() / "strict-circuit-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const std::string command = "python3 " SOURCE_DIR "/tests/hostile/make_hostile.py " + templ;
    ASSERT_EQ(std::system(command.c_str()), 0);
    int circuits = 0;
    for (const auto& entry : fs::directory_iterator(templ)) {
        if (entry.path().extension() != ".cir") continue;
        const std::string text = read_whole_file(entry.path().string()).value_or("");
        expect_same_reading(decode_checked_circuit(text).circuit, decode_circuit(text),
                            entry.path().filename().string());
        ++circuits;
    }
    EXPECT_GE(circuits, 15);
    fs::remove_all(templ);
}

}  // namespace
