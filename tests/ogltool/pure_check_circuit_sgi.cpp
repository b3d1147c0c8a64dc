// ogltool check on circuit files and SGI images: one small file per fault, its line and
// kind.
#include "common/circuit_file.h"
#include "ogltool/check_circuit.h"
#include "ogltool/check_sgi.h"
#include "tests/ogltool/check_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ogltool;

namespace {

// Feeds check_circuit_text and check_sgi_bytes with tables of inputs, where each row carries the
// findings it must give. The circuit inputs start from one sound closed ring, changed as a Circuit
// before formatting or as text afterwards, so that a fault's line can be worked out from the
// ring's layout. They are checked in a scratch folder that holds the object files the ring names.
// The SGI inputs are built in memory, then cut or patched at a byte offset.
constexpr FindingKind E = FindingKind::ERROR;
constexpr FindingKind W = FindingKind::WARNING;

const std::string CUBE = "POLY:\nColor: 1 0 0 1\nSize: 4\nPoints:\n 0 0 0\n 10 0 0\n 10 0 10\n"
                         " 0 0 10\n\n";

// Twelve sections round a circle of radius 1000, the road 100 wide, closed by repeating
// the first; one cube placed. Section k's record starts on line 3 + 10 k; the objects
// header is line 133, the object's record 134 to 138.
Circuit ring()
{
    Circuit c;
    for (int k = 0; k <= 12; ++k) {
        // k % 12 brings section 12 back to angle 0, so its points are the very integers of section
        // 0, (950, 0, 0) and (1050, 0, 0). Taking cos and sin of a full turn would leave the
        // closing to rounding.
        const double a = (k % 12) * 2 * 3.14159265358979 / 12;
        // Rounds to the nearest integer. Section 3, at a quarter turn, has its points at (0, 0,
        // 950) and (0, 0, 1050).
        const auto at = [&](double r) {
            return CircuitPoint{static_cast<int>(std::lround(r * std::cos(a))), 0,
                                static_cast<int>(std::lround(r * std::sin(a)))};
        };
        // The direction grows by 30 a section: 90, 120, up to 420, with 0 for the closing one. The
        // case of a section cut short relies on 120 belonging to section 1.
        c.sections.push_back({at(950), at(1050), k == 12 ? 0 : 90 + 30 * k});
    }
    c.objects.push_back({7, "Objets/cube.ogl", {1200, 0, 0}, 1.0f, 0});
    return c;
}

std::string ring_text() { return format_circuit_file(ring()); }

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // std::string::replace throws out_of_range when given npos.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct CircuitCase {
    const char* name;
    std::string text;
    std::vector<Expected> expected;
    bool exact = true;
};

class CircuitCheck : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::make_unique<ScratchWorkdir>();
        dir_->write("Objets/cube.ogl", CUBE);
        dir_->write("Objets/bright.ogl", replaced(CUBE, "Color: 1 0 0 1", "Color: 2 0 0 1"));
    }
    // `file` is the name the findings carry and the path that object lookups work from; the text
    // itself comes from memory. A new context per call keeps what one check recorded out of the
    // next, which matters where a test changes the folder between two checks.
    Findings check(const std::string& text, const std::string& file = "c.cir")
    {
        CheckContext context;
        return check_circuit_text(text, file, context);
    }
    std::unique_ptr<ScratchWorkdir> dir_;
};

TEST_F(CircuitCheck, EachFaultIsFoundOnItsLineWithItsKind)
{
    const std::string good = ring_text();
    Circuit open = ring();
    open.sections.pop_back();
    Circuit crossing = ring();
    std::swap(crossing.sections[3].right, crossing.sections[4].right);  // a twisted piece
    Circuit narrow = ring();
    narrow.sections[5].right = narrow.sections[5].left;
    Circuit absent = ring();
    absent.objects[0].file_name = "Objets/absent.ogl";
    Circuit long_name = ring();
    // 100 letters and ".ogl" make 104 characters, past the 99 that the message names.
    long_name.objects[0].file_name = std::string(100, 'n') + ".ogl";
    Circuit flat = ring();
    flat.objects[0].scale = 0.0f;

    const std::vector<CircuitCase> cases = {
        {"a sound closed ring", good, {}},
        {"first header line changed",
         replaced(good, "DONNEES D'UN CIRCUIT", "DONNEES DU CIRCUIT"),
         {{1, W, "au lieu de \253 DONNEES D'UN CIRCUIT \273"}}},
        {"second header line changed",
         replaced(good, "Le Circuit\n", "Circuit\n"),
         {{2, W, "au lieu de \253 Le Circuit \273"}}},
        {"a header line missing",
         replaced(good, "Le Circuit\n", ""),
         {{2, E, "\253 Le Circuit \273 manquante"}},
         false},
        {"a value line that does not match",
         replaced(good, "\ty = 0\n", "\ty := 0\n"),
         {{5, E, "\253 y = \273 attendu, lu \253 y := 0 \273"}},
         false},
        {"a section record cut short",
         good.substr(0, good.find("Direction : 120")),
         {{13, E, "section coup\351e"}, {21, E, "\253 Les objets de la scene. \273 manquante"}}},
        {"an object record cut short",
         good.substr(0, good.find("\tEchelle")),
         {{134, E, "objet coup\351 par la fin du fichier"}}},
        {"objects header written in UTF-8",
         replaced(good, "Les objets de la scene.", "Les objets de la sc\303\250ne."),
         {{133, E, "en-t\352te des objets modifi\351"}},
         false},
        {"objects header missing",
         good.substr(0, good.find("Les objets")),
         {{133, E, "\253 Les objets de la scene. \273 manquante"}}},
        {"degree sign in UTF-8",
         replaced(good, "Objet n\260", "Objet n\302\260"),
         {{134, E, "en UTF-8 (octets C2 B0)"}}},
        {"degree sign left out",
         replaced(good, "Objet n\260", "Objet n"),
         {{134, E, "au lieu de \253 Objet n\260... \273"}}},
        {"object file not found",
         format_circuit_file(absent),
         {{135, E, "fichier objet introuvable : \253 Objets/absent.ogl \273"}}},
        {"object file name of 100 characters",
         format_circuit_file(long_name),
         {{135, E, "plus de 99 caract\350res"}}},
        {"scale of 0", format_circuit_file(flat), {{135, W, "\351chelle nulle"}}},
        {"track not closed",
         format_circuit_file(open),
         {{113, W, "circuit non ferm\351 : la derni\350re section est \340 "}}},
        {"sections that cross",
         format_circuit_file(crossing),
         {{43, W, "croise celle de la ligne 33"}}},
        {"width of 0", format_circuit_file(narrow), {{53, W, "largeur nulle"}}},
        {"empty file", "", {{1, E, "fichier vide"}}},
        {"an empty circuit", "DONNEES D'UN CIRCUIT\nLe Circuit\nLes objets de la scene.\n", {}},
        {"carriage returns read clean", replaced(good, "\n", "\r\n"), {}, false},
    };
    for (const CircuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        expect_findings(check(c.text), c.expected, c.exact);
    }
}

TEST_F(CircuitCheck, AnObjectFilesOwnFindingsComeOnceEachUnderItsOwnName)
{
    // Both objects name one file while their numbers, positions and scales differ, so a check made
    // per object would give its finding twice.
    Circuit c = ring();
    c.objects[0].file_name = "Objets/bright.ogl";
    c.objects.push_back({8, "Objets/bright.ogl", {-1200, 0, 0}, 2.0f, 90});
    const Findings found = check(format_circuit_file(c));
    ASSERT_EQ(found.size(), 1u) << describe(found);
    EXPECT_EQ(found[0].file, "Objets/bright.ogl");
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[0].kind, W);
}

TEST_F(CircuitCheck, ObjectsAreFoundFromTheWorldFolderAsKorvexRunsThere)
{
    // The file lies under World/ alone, so Objets/far.ogl can be reached through the circuit's
    // path, World/Circuits/c.cir, but not from the working directory.
    dir_->write("World/Objets/far.ogl", CUBE);
    Circuit c = ring();
    c.objects[0].file_name = "Objets/far.ogl";
    EXPECT_EQ(describe(check(format_circuit_file(c), "World/Circuits/c.cir")), "");
    // Has to run before the folder below is created, which would turn "not found" into
    // "unreadable".
    expect_findings(check(format_circuit_file(c), "c.cir"), {{135, E, "introuvable"}});
    // What exists from the working directory is what korvex opens, a folder too: the check
    // reads the same and finds it unreadable, where korvex fails to load it.
    std::filesystem::create_directories(dir_->path() + "/Objets/far.ogl");
    expect_findings(check(format_circuit_file(c), "World/Circuits/c.cir"),
                    {{135, E, "fichier objet illisible : \253 Objets/far.ogl \273"}});
}

// `readable` is tested apart from the findings: in the table, a warning leaves the image readable
// and an error does not.
struct SgiCase {
    const char* name;
    std::string bytes;
    std::vector<Expected> expected;
    bool readable;
};

// Takes the string by value, so the base image shared by the rows stays as it was.
std::string with16(std::string s, std::size_t at, unsigned v)
{
    put16(s, at, v);
    return s;
}
std::string with32(std::string s, std::size_t at, std::uint32_t v)
{
    put32(s, at, v);
    return s;
}

TEST(SgiCheck, EveryReaderCheckHasItsReasonInWords)
{
    const std::string rgb = verbatim_sgi(256, 256, 3);
    // 4 rows in 3 channels give 12 row offsets after the 512-byte header, channel by channel:
    // entry 5 = 1 * 4 + 1 is row 1 of channel 1. A cut at 520 bytes leaves two entries.
    const std::string rle = rle_sgi(256, 4, 3, 256);
    // The 16 bits at offset 2 cover two one-byte fields: 0x0002 keeps the storage verbatim and
    // sets 2 bytes per channel. The last argument of rle_sgi is the length a row decodes to, 200
    // against a width of 256 in the faulty row.
    const std::vector<SgiCase> cases = {
        {"verbatim RGB 256 x 256", rgb, {}, true},
        {"run-length RGB", rle_sgi(256, 256, 4, 256), {}, true},
        {"another size", verbatim_sgi(64, 32, 1), {{1, W, "image de 64 x 32"}}, true},
        {"magic number not 474", with16(rgb, 0, 0x1234), {{1, W, "nombre magique 4660"}}, true},
        {"two bytes per channel", with16(rgb, 2, 0x0002), {{1, E, "2 octets par canal"}}, false},
        {"colour map", with32(rgb, 104, 3), {{1, E, "table de couleurs"}}, false},
        {"width 0", with16(rgb, 6, 0), {{1, E, "image vide"}}, false},
        {"shorter than a header", rgb.substr(0, 11), {{1, E, "11 octets"}}, false},
        {"verbatim data cut short", rgb.substr(0, 1000), {{1, E, "donn\351es coup\351es"}}, false},
        {"run-length tables cut short",
         rle.substr(0, 520),
         {{1, E, "tables des lignes coup\351es"}},
         false},
        {"a run-length row outside the file",
         with32(rle, 512 + 4 * 5, 0x7FFFFFFF),
         {{1, E, "ligne 1 du canal 1 hors du fichier"}},
         false},
        {"rows that decode to the wrong length",
         rle_sgi(256, 4, 3, 200),
         {{1, E, "ligne 0 du canal 0 : elle se d\351compresse en 200 octets au lieu des 256"}},
         false},
        {"five channels", verbatim_sgi(256, 256, 5), {{1, W, "5 canaux"}}, true},
    };
    for (const SgiCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SgiCheck check = check_sgi_bytes(c.bytes, "t.rgb");
        expect_findings(check.findings, c.expected);
        EXPECT_EQ(check.readable, c.readable);
    }
}

}  // namespace
