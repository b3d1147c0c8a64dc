// The ogltool program's command line: help, version, and the usage errors of each command.
#include "common/suite_version.h"
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include <string>
#include <vector>

namespace {

// Runs the built ogltool program as a child process and compares its exit status, both output
// streams and the files it leaves with exact expectations. The tests in the unnamed namespace go
// through one helper, which starts the program inside a temporary folder and returns what it
// printed. The statuses form a contract: 0 for success, 2 for a wrong command line, 1 for a
// well-formed command whose work cannot be done. The last test needs no run: it inspects which
// shared libraries the executables load.
struct ToolRun {
    int status;
    std::string out, err;
};

ToolRun run_ogltool(const TempDir& dir, const std::vector<std::string>& args)
{
    // The temporary folder is the working directory, so plain names such as "t.obj" in the
    // arguments refer to files written there by the test.
    Program p(OGLTOOL_BIN, args, dir.path());
    const int status = p.wait_exit(60s);
    // Both streams are read after the exit, when the program can add nothing more. The order of
    // the values must follow the order of the fields in ToolRun.
    return {status, p.stdout_bytes(), p.stderr_bytes()};
}

TEST(OgltoolCli, HelpAndVersionSucceedOnStandardOutput)
{
    TempDir dir;
    const ToolRun help = run_ogltool(dir, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("import MODELE.obj SORTIE.ogl"), std::string::npos);
    // Octal 350 is the single Windows-1252 byte for è. In UTF-8 the letter takes two bytes, so the
    // search would fail if the texts changed encoding.
    EXPECT_NE(help.out.find("mod\350le"), std::string::npos) << "texts are Windows-1252";
    EXPECT_EQ(help.err, "");

    const ToolRun version = run_ogltool(dir, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("ogltool (Korvex) ") + SUITE_VERSION_STRING + "\n");
}

// None of the input files named here is ever created. A missing input gives status 1, so a status
// of 2 shows that the arguments were rejected before the input was opened.
TEST(OgltoolCli, UsageErrorsExitWithTwoAndWriteNothing)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"no command", {}},
        {"unknown command", {"convert", "a.obj", "b.ogl"}},
        {"import without output", {"import", "a.obj"}},
        {"export without output", {"export", "a.ogl"}},
        {"export with a stray argument", {"export", "a.ogl", "b.obj", "c"}},
        {"import with both sizings", {"import", "a.obj", "b.ogl", "--size", "10", "--scale", "1"}},
        {"import with a size of no number", {"import", "a.obj", "b.ogl", "--size", "big"}},
        {"import with a negative scale", {"import", "a.obj", "b.ogl", "--scale", "-1"}},
        {"import with a size but no value", {"import", "a.obj", "b.ogl", "--size"}},
        {"import with an unknown option", {"import", "a.obj", "b.ogl", "--y-up"}},
        {"import with three files", {"import", "a.obj", "b.ogl", "c.ogl"}},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that a file left by one cannot be mistaken for the output
        // of the next.
        TempDir dir;
        const ToolRun r = run_ogltool(dir, c.args);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        // The error text must point the user to the help, whatever the mistake was.
        EXPECT_NE(r.err.find("ogltool --help"), std::string::npos) << c.what;
        EXPECT_FALSE(dir.exists("b.ogl")) << c.what;
    }
    // Each command's own help.
    TempDir dir;
    for (const char* command : {"import", "export"}) {
        const ToolRun r = run_ogltool(dir, {command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        // rfind with position 0 can match only at the very start, so this tests a prefix: the help
        // must begin with the usage line of the command asked for.
        EXPECT_EQ(r.out.rfind(std::string("Utilisation : ogltool ") + command, 0), 0u) << r.out;
    }
}

// Holds one input of each kind that the import counts: a good triangle, a face that repeats vertex
// 1 and so has no area, and a line. Vertex 4 belongs to no face and must not reach the output.
const char TRIANGLE_OBJ[] = "mtllib t.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\nv 5 5 5\nusemtl red\n"
                            "f 1 2 3\nf 1 1 2\nl 1 2\n";

TEST(OgltoolCli, ImportPrintsItsSummaryAndExitsWithZero)
{
    TempDir dir;
    dir.write("t.obj", TRIANGLE_OBJ);
    dir.write("t.mtl", "newmtl red\nKd 1 0 0\n");
    const ToolRun r = run_ogltool(dir, {"import", "t.obj", "t.ogl", "--scale", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Two faces read, one written, one dropped as degenerate, and one line ignored. The accents
    // are octal escapes because these end after three digits; a hexadecimal escape would also
    // swallow a following letter such as the e of "données".
    EXPECT_EQ(r.out, "Fichier de donn\351es 't.ogl' sauvegard\351.\n\n"
                     "Import de 't.obj' dans 't.ogl' :\n"
                     "  faces lues : 2\n"
                     "  polygones \351crits : 1\n"
                     "  faces d\351coup\351es : 0\n"
                     "  couleurs : 1\n"
                     "  textures : 0\n"
                     "  polygones d\351g\351n\351r\351s apr\350s l'arrondi (ignor\351s) : 1\n"
                     "  faces trop grandes pour \352tre d\351coup\351es (ignor\351es) : "
                     "0\n"
                     "  faces de moins de trois sommets (ignor\351es) : 0\n"
                     "  lignes et points (ignor\351s) : 1\n");
    // The height moves from the second coordinate to the third: the vertex 0 10 0 comes out as 0 0
    // 10. The material gives no opacity, and the fourth colour value is 1.
    EXPECT_EQ(dir.read("t.ogl"), "POLY:\nColor: 1.000000 0.000000 0.000000 1.000000\nSize: 3\n"
                                 "Points:\n 0\t\t0\t\t0\n 10\t\t0\t\t0\n 0\t\t0\t\t10\n\n");
}

// Each command line here is well formed, so the failure comes from the files. The whole error text
// is compared, hence a changed message must be changed here too.
TEST(OgltoolCli, InputsThatCannotBeConvertedExitWithOne)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {"missing model",
         {"import", "absent.obj", "out.ogl"},
         "absent.obj: impossible d'ouvrir le mod\350le (fichier absent)\n"},
        {"model without faces",
         {"import", "empty.obj", "out.ogl"},
         "empty.obj: aucune face \340 convertir : aucun fichier \351crit\n"},
        {"bad index",
         {"import", "bad.obj", "out.ogl"},
         "bad.obj:2: indice de sommet 7 hors limites (1 disponibles) dans '7'\n"
         "bad.obj: indices invalides : aucun fichier \351crit\n"},
        {"output folder missing",
         {"import", "t.obj", "no/such/out.ogl"},
         "no/such/out.ogl: le dossier 'no/such/' n'existe pas : aucun fichier \351crit\n"},
        {"missing object file",
         {"export", "absent.ogl", "out.obj"},
         "absent.ogl: impossible d'ouvrir le fichier objet (fichier absent)\n"},
        {"object file without polygons",
         {"export", "empty.ogl", "out.obj"},
         "empty.ogl: aucun polygone \340 exporter : aucun fichier \351crit\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("empty.obj", "# nothing\n");
        dir.write("bad.obj", "v 0 0 0\nf 1 1 7\n");
        dir.write("t.obj", TRIANGLE_OBJ);
        dir.write("t.mtl", "newmtl red\nKd 1 0 0\n");
        dir.write("empty.ogl", "\n");
        const ToolRun r = run_ogltool(dir, c.args);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
        EXPECT_FALSE(dir.exists("out.ogl")) << c.what;
        EXPECT_FALSE(dir.exists("out.obj")) << c.what;
        EXPECT_FALSE(dir.exists("out.mtl")) << c.what;
        // The import must not create the missing output folder on its own.
        EXPECT_FALSE(dir.exists("no")) << c.what;
    }
}

TEST(OgltoolCli, ExportWritesObjMtlAndPng)
{
    TempDir dir;
    // A square textured with a 256 x 256 SGI texture made by the import, then exported.
    dir.write("sq.obj", "mtllib sq.mtl\nv 0 0 0\nv 10 0 0\nv 10 10 0\nv 0 10 0\nusemtl a\n"
                        "f 1 2 3 4\n");
    dir.write("sq.mtl", "newmtl a\nKd 0 0 1\nmap_Kd pic.bmp\n");
    // A 2 x 2 BMP, 24 bits, bottom row first: blue, blue / red, red.
    std::string bmp = "BM";
    // BMP numbers are little-endian: 70 becomes the bytes 70, 0, 0, 0. The braces build the string
    // from a list of characters, which keeps the zero bytes.
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v & 255), char(v >> 8 & 255), char(v >> 16 & 255), char(v >> 24)};
    };
    auto u16 = [](int v) { return std::string{char(v & 255), char(v >> 8 & 255)}; };
    // The headers take 14 + 40 = 54 bytes, where the pixels begin. Each row has 2 x 3 = 6 bytes of
    // colour padded to a multiple of four, so 8, and the two rows make 16.
    bmp += u32(54 + 16) + u32(0) + u32(54) + u32(40) + u32(2) + u32(2) + u16(1) + u16(24) + u32(0) +
           u32(16) + u32(2835) + u32(2835) + u32(0) + u32(0);
    // Pixels are stored blue, green, red. The explicit length of 8 is needed because a string
    // built from the literal alone would stop at its first zero byte.
    bmp += std::string("\377\0\0\377\0\0\0\0", 8) + std::string("\0\0\377\0\0\377\0\0", 8);
    dir.write("pic.bmp", bmp);
    // Into the object folder of the temporary world, whose Textures/ gets the texture.
    dir.write("Objets/.keep", "");
    ASSERT_EQ(run_ogltool(dir, {"import", "sq.obj", "Objets/sq.ogl", "--scale", "1"}).status, 0);
    ASSERT_TRUE(dir.exists("Textures/pic.rgb"));

    // The same export is run twice, and only the presence of out/ differs between the two.
    const ToolRun r = run_ogltool(dir, {"export", "Objets/sq.ogl", "out/sq.obj"});
    EXPECT_EQ(r.status, 1) << "the output folder does not exist";
    dir.write("out/.keep", "");
    const ToolRun ok = run_ogltool(dir, {"export", "Objets/sq.ogl", "out/sq.obj"});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.out, "Export de 'Objets/sq.ogl' :\n  polygones : 1\n  points : 4\n"
                      "  mat\351riaux : 1 (out/sq.mtl)\n  textures : 1\n    out/pic.png\n"
                      "  polygones de moins de trois points (ignor\351s) : 0\n"
                      "Fichier 'out/sq.obj' \351crit.\n");
    // The axis change of the import is undone, so the vertices equal those of sq.obj. The face
    // uses four of the eight texture points, one per corner: 3/4 pairs the vertex 10 10 0 with "vt
    // 1 1". The material comes back as m1, not under its first name a.
    EXPECT_EQ(dir.read("out/sq.obj"),
              std::string("# ogltool ") + SUITE_VERSION_STRING +
                  "\nmtllib sq.mtl\no sq\n"
                  "v 0 0 0\nv 10 0 0\nv 10 10 0\nv 0 10 0\n"
                  "vt 0 0\nvt 1 0\nvt 0.5 1\nvt 1 1\nvt 0 1\nvt 1 0.5\nvt 0.5 0\nvt 0 0.5\n"
                  "usemtl m1\nf 1/1 2/2 3/4 4/5\n");
    EXPECT_EQ(dir.read("out/sq.mtl"),
              std::string("# ogltool ") + SUITE_VERSION_STRING +
                  "\n\nnewmtl m1\nKd 0.000000 0.000000 1.000000\nd 1.000000\nillum 1\n"
                  "map_Kd pic.png\n");
    // The PNG, read by an independent decoder, top row first: red above blue.
    if (run_command("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0) GTEST_SKIP();
    // The two samples lie near opposite corners, well away from the border between the colours, so
    // the result does not depend on how the 2 x 2 picture was enlarged there. The alpha of 255 is
    // that of an opaque pixel.
    const std::string pixels = command_output(
        "cd " + dir.path() +
        " && /usr/bin/python3 -c \"from PIL import Image; "
        "im = Image.open('out/pic.png'); print(im.size, im.mode, im.getpixel((5, 5)), "
        "im.getpixel((250, 250)))\"");
    EXPECT_EQ(pixels, "(256, 256) RGBA (255, 0, 0, 255) (0, 0, 255, 255)\n");
}

}  // namespace

// The off-screen Mesa is ogltool-render's alone: ogltool links no GL at all, so its other
// commands start without it, and render still draws through it.
TEST(OgltoolCli, OnlyRenderLoadsTheOffScreenRenderer)
{
    // ldd also lists libraries pulled in by other libraries, so an indirect link would be caught
    // too. The command is joined at compile time, which requires OGLTOOL_BIN to be a string
    // literal.
    const std::string ogltool_libs = command_output("ldd " OGLTOOL_BIN);
    EXPECT_EQ(ogltool_libs.find("OSMesa"), std::string::npos) << ogltool_libs;
    // This also matches longer names that start the same way, such as libGLU or libGLX.
    EXPECT_EQ(ogltool_libs.find("libGL"), std::string::npos) << ogltool_libs;
    // The render program is expected in the same folder as ogltool.
    const std::string render = std::filesystem::path(OGLTOOL_BIN).parent_path() / "ogltool-render";
    EXPECT_NE(command_output("ldd " + render).find("OSMesa"), std::string::npos);
}
