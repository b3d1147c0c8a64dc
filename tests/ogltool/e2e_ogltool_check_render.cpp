// The ogltool program's check and render commands, run as a user runs them: exit statuses,
// the exact bytes of a finding, JSON read by Python's own parser, the hostile corpus; and
// pictures drawn with no X display, read back with Pillow.
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

ToolRun ogltool(const std::string& workdir, const std::vector<std::string>& args)
{
    Program p(OGLTOOL_BIN, args, workdir);
    const int status = p.wait_exit(120s);
    return {status, p.stdout_bytes(), p.stderr_bytes()};
}

// A copy of the sample world in `dir`, so that runs leave the source tree as it is.
void copy_world(const TempDir& dir)
{
    fs::copy(std::string(SOURCE_DIR) + "/data", dir.path(), fs::copy_options::recursive);
}

const std::string CUBE_FACES[6][4] = {
    {"-10 -10 -10", "10 -10 -10", "10 -10 10", "-10 -10 10"},
    {"10 10 -10", "-10 10 -10", "-10 10 10", "10 10 10"},
    {"-10 10 -10", "-10 -10 -10", "-10 -10 10", "-10 10 10"},
    {"10 -10 -10", "10 10 -10", "10 10 10", "10 -10 10"},
    {"-10 -10 -10", "-10 10 -10", "10 10 -10", "10 -10 -10"},
    {"-10 -10 10", "10 -10 10", "10 10 10", "-10 10 10"},
};

// A cube of side 20 round the origin in one colour, each face textured when `texture` is
// given.
std::string cube(const std::string& colour, const std::string& texture = "")
{
    std::string out;
    for (const auto& face : CUBE_FACES) {
        out += "POLY:\nColor: " + colour + "\n";
        if (!texture.empty()) out += "Texture: " + texture + "\n";
        out += "Size: 4\nPoints:\n";
        for (const std::string& p : face) out += " " + p + "\n";
        out += "\n";
    }
    return out;
}

// A verbatim RGB SGI image of 256 x 256 in one colour.
std::string sgi_in_one_colour(unsigned char r, unsigned char g, unsigned char b)
{
    std::string s(512, '\0');
    const auto put16 = [&](std::size_t at, unsigned v) {
        s[at] = static_cast<char>(v >> 8);
        s[at + 1] = static_cast<char>(v & 0xFF);
    };
    put16(0, 474), put16(2, 1), put16(4, 3), put16(6, 256), put16(8, 256), put16(10, 3);
    for (const unsigned char c : {r, g, b}) s.append(256 * 256, static_cast<char>(c));
    return s;
}

struct Probe {
    int width = 0, height = 0;
    bool any = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int corners[4] = {255, 255, 255, 255};
    struct Colour {
        int r, g, b, a, count;
    };
    std::vector<Colour> colours;
    int opaque = 0;
    std::string mode;
};

Probe probe(const std::string& png)
{
    Probe p;
    std::istringstream in(command_output("/usr/bin/python3 " + std::string(SOURCE_DIR) +
                                         "/tests/ogltool/probe_png.py " + png));
    for (std::string key; in >> key;) {
        if (key == "mode") in >> p.mode;
        else if (key == "size") in >> p.width >> p.height;
        else if (key == "bbox") {
            std::string first;
            in >> first;
            if (first != "none") {
                p.any = true;
                p.x0 = std::stoi(first);
                in >> p.y0 >> p.x1 >> p.y1;
            }
        } else if (key == "corners") {
            for (int& a : p.corners) in >> a;
        } else if (key == "colour") {
            Probe::Colour c{};
            in >> c.r >> c.g >> c.b >> c.a >> c.count;
            p.colours.push_back(c);
        } else if (key == "opaque") {
            in >> p.opaque;
        }
    }
    return p;
}

// The selection screen's lighting of a polygon drawn with the default normal (0, 0, 1),
// turned by `yaw` about y then `pitch` about x: the light model's ambient 0.2 times the
// material's default 0.2, plus the diffuse colour times the cosine between that normal and
// the light's direction (0, 100, 100), fixed to the eye.
int lit(double diffuse, double yaw = 0, double pitch = 0)
{
    const double y = yaw * M_PI / 180, p = pitch * M_PI / 180;
    const double n[3] = {std::sin(y), -std::cos(y) * std::sin(p), std::cos(y) * std::cos(p)};
    const double cosine = std::max(0.0, (n[1] + n[2]) / std::sqrt(2.0));
    const double c = 0.2 * 0.2 + diffuse * cosine;
    return static_cast<int>(std::lround(std::min(c, 1.0) * 255));
}

class Check : public testing::Test {
protected:
    TempDir dir;
};

TEST_F(Check, ExitStatusSaysWhetherAnythingWasFound)
{
    dir.write("a.ogl", "POLY:\nColor: 1 0 0 1\nSize:3\nPoints:\n 0 0 0\n 10 0 0\n 0 0 10\n");
    dir.write("clean.ogl", cube("1 0 0 1"));

    const ToolRun clean = ogltool(dir.path(), {"check", "clean.ogl"});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "");

    const ToolRun found = ogltool(dir.path(), {"check", "clean.ogl", "a.ogl"});
    EXPECT_EQ(found.status, 1);
    EXPECT_EQ(found.out,
              "a.ogl:1: erreur: bloc sans \253 Size: \273 : sa lecture ne s'arr\352te pas \340 ses "
              "points et continue jusqu'\340 la fin du fichier\n"
              "a.ogl:3: erreur: \253 Size:3 \273 : le mot-cl\351 \253 Size: \273 est coll\351 "
              "\340 ce "
              "qui le suit, il n'est pas reconnu (il faut un blanc apr\350s lui)\n");
    EXPECT_EQ(found.err, "");
}

TEST_F(Check, JsonIsOneObjectPerFindingInUtf8)
{
    dir.write("a.ogl", "POLY:\nColor: 1.5 0 0 1\nSize: 3\nPoints:\n 0 0 0\n 10 0 0\n 0 0 10\n");
    const ToolRun run = ogltool(dir.path(), {"check", "--json", "a.ogl"});
    EXPECT_EQ(run.status, 1);
    dir.write("out.json", run.out);
    // Python's parser, not ours: every line must be valid JSON and say the same thing.
    const std::string parsed = command_output(
        "/usr/bin/python3 -c 'import json,sys\n"
        "for l in open(sys.argv[1], encoding=\"utf-8\"):\n"
        "  o = json.loads(l); print(o[\"file\"], o[\"line\"], o[\"kind\"], o[\"message\"])' " +
        dir.file("out.json"));
    EXPECT_EQ(parsed, "a.ogl 2 attention composante de couleur 1.5 hors de 0..1 : les lecteurs "
                      "la passent telle quelle\n");
}

// File names are bytes: overlong forms, surrogates, code points past U+10FFFF and lone bytes
// are no UTF-8, and are read as Windows-1252, said once on standard error; every line stays
// strictly valid for Python's decoder. In text mode a name's control bytes are escaped.
TEST_F(Check, JsonIsValidUtf8WhateverTheNamesBytes)
{
    const std::string finding =
        "POLY:\nColor: 1.5 0 0 1\nSize: 3\nPoints:\n 0 0 0\n 10 0 0\n 0 0 10\n";
    const std::vector<std::string> names = {
        "overlong_\300\257.ogl",   "surrogate_\355\240\200.ogl", "past_max_\364\220\200\200.ogl",
        "lone_byte_\351t\351.ogl", "cut_short_\342\202.ogl",     "valid_\303\251t\303\251.ogl",
        "control_\033[31m.ogl",
    };
    std::vector<std::string> args = {"check", "--json"};
    for (const std::string& name : names) {
        dir.write(name, finding);
        args.push_back(name);
    }
    const ToolRun run = ogltool(dir.path(), args);
    EXPECT_EQ(run.status, 1);
    dir.write("out.json", run.out);
    const std::string parsed = command_output(
        "/usr/bin/python3 -c 'import json,sys\n"
        "for l in open(sys.argv[1], \"rb\"):\n"
        "  o = json.loads(l.decode(\"utf-8\", \"strict\")); print(ascii(o[\"file\"]))' " +
        dir.file("out.json"));
    EXPECT_EQ(parsed, "'overlong_\\xc0\\xaf.ogl'\n"
                      "'surrogate_\\xed\\xa0\\u20ac.ogl'\n"
                      "'past_max_\\xf4\\ufffd\\u20ac\\u20ac.ogl'\n"
                      "'lone_byte_\\xe9t\\xe9.ogl'\n"
                      "'cut_short_\\xe2\\u201a.ogl'\n"
                      "'valid_\\xe9t\\xe9.ogl'\n"
                      "'control_\\x1b[31m.ogl'\n");
    EXPECT_EQ(run.err, "ogltool : des noms de fichier ne sont pas en UTF-8 ; le JSON les donne "
                       "lus en Windows-1252\n");

    const ToolRun text = ogltool(dir.path(), {"check", "control_\033[31m.ogl"});
    EXPECT_TRUE(text.out.starts_with("control_\\x1B[31m.ogl:2: attention: ")) << text.out;
    EXPECT_EQ(text.out.find('\033'), std::string::npos);
}

TEST_F(Check, UsageErrorsAndUnreadableFilesExitWithTwo)
{
    dir.write("a.ogl", "POLY:\nColor: 1.5 0 0 1\nSize: 3\nPoints:\n 0 0 0\n 10 0 0\n 0 0 10\n");
    EXPECT_EQ(ogltool(dir.path(), {"check"}).status, 2);
    EXPECT_EQ(ogltool(dir.path(), {"check", "--verbose", "a.ogl"}).status, 2);
    const ToolRun unknown = ogltool(dir.path(), {"check", "notes.txt"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("extension inconnue"), std::string::npos) << unknown.err;
    // The other files are checked all the same.
    const ToolRun missing = ogltool(dir.path(), {"check", "absent.ogl", "a.ogl"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("impossible de lire le fichier absent.ogl"), std::string::npos);
    EXPECT_NE(missing.out.find("a.ogl:2: attention"), std::string::npos) << missing.out;
}

// The reliability work's corpus, when it is in the tree: no crash, a finding for every file
// but the few that read and draw as their authors meant (a circuit's findings may name the
// object file it places).
TEST_F(Check, HostileFilesGiveFindingsAndNoCrash)
{
    const std::string maker = std::string(SOURCE_DIR) + "/tests/hostile/make_hostile.py";
    if (!fs::exists(maker)) GTEST_SKIP() << "no tests/hostile/ in this tree";
    ASSERT_EQ(run_command("/usr/bin/python3 " + maker + " " + dir.path()), 0);
    const std::vector<std::string> well_formed = {"crlf.ogl", "million_polygons.ogl",
                                                  "many_colours.ogl"};
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename();
        const std::string ext = entry.path().extension();
        if (ext != ".ogl" && ext != ".cir" && ext != ".rgb") continue;
        SCOPED_TRACE(name);
        const ToolRun run = ogltool(dir.path(), {"check", name});
        ++checked;
        EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << run.err;
        if (std::find(well_formed.begin(), well_formed.end(), name) != well_formed.end()) continue;
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find(".", 0), std::string::npos) << "a finding";
    }
    EXPECT_GT(checked, 20);
}

// No X display for any picture: render must need none.
class Render : public testing::Test {
protected:
    void SetUp() override { unsetenv("DISPLAY"); }
    TempDir dir;
};

TEST_F(Render, AOneColourCubeStandsInTheMiddleInItsLitColour)
{
    dir.write("cube.ogl", cube("0.2 0.6 1.0 1.0"));
    const ToolRun run = ogltool(dir.path(), {"render", "cube.ogl", "cube.png", "--size", "128x96",
                                             "--yaw", "0", "--pitch", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Probe p = probe(dir.file("cube.png"));
    EXPECT_EQ(p.mode, "RGBA");
    EXPECT_EQ(p.width, 128);
    EXPECT_EQ(p.height, 96);
    ASSERT_TRUE(p.any);
    // Face on, the cube is its front square, in the middle, filling most of the height.
    EXPECT_NEAR((p.x0 + p.x1) / 2.0, 64, 1.5);
    EXPECT_NEAR((p.y0 + p.y1) / 2.0, 48, 1.5);
    EXPECT_NEAR(p.x1 - p.x0, p.y1 - p.y0, 2);
    EXPECT_GT(p.y1 - p.y0, 96 * 0.8);
    EXPECT_LT(p.y1 - p.y0, 96 * 0.97);
    for (const int a : p.corners) EXPECT_EQ(a, 0) << "the background is transparent";
    ASSERT_EQ(p.colours.size(), 1u) << "every face has the same default normal";
    EXPECT_NEAR(p.colours[0].r, lit(0.2), 2);
    EXPECT_NEAR(p.colours[0].g, lit(0.6), 2);
    EXPECT_NEAR(p.colours[0].b, lit(1.0), 2);
    EXPECT_EQ(p.colours[0].count, p.opaque);
    EXPECT_EQ(p.opaque, (p.x1 - p.x0) * (p.y1 - p.y0)) << "a full square";
}

TEST_F(Render, ATranslucentCubeKeepsItsColourWithItsAlpha)
{
    dir.write("cube.ogl", cube("0.2 0.6 1.0 0.5"));
    ASSERT_EQ(ogltool(dir.path(), {"render", "cube.ogl", "cube.png", "--size", "64x64", "--yaw",
                                   "0", "--pitch", "0"})
                  .status,
              0);
    // Every pixel drawn is translucent, and holds the lit colour itself: PNG's alpha is
    // straight, not premultiplied as the blend leaves it in the frame buffer.
    const std::string out = command_output(
        "/usr/bin/python3 -c 'import sys\nfrom PIL import Image\n"
        "im = Image.open(sys.argv[1]).convert(\"RGBA\")\n"
        "px = [p for p in im.getdata() if p[3] > 0]\n"
        "print(len(px), min(p[3] for p in px), max(p[3] for p in px), *px[len(px) // 2][:3])' " +
        dir.file("cube.png"));
    std::istringstream in(out);
    int drawn = 0, least = 0, most = 0, r = 0, g = 0, b = 0;
    in >> drawn >> least >> most >> r >> g >> b;
    EXPECT_GT(drawn, 64 * 64 / 2) << out;
    EXPECT_GE(least, 126);
    EXPECT_LE(most, 192) << "two faces over each other at most";
    EXPECT_NEAR(r, lit(0.2), 3) << "straight alpha: the colour is not darkened by it";
    EXPECT_NEAR(g, lit(0.6), 3);
    EXPECT_NEAR(b, lit(1.0), 3);
}

TEST_F(Render, TheCubeShowsItsTextureUnlessTexturesAreOff)
{
    dir.write("Textures/jaune.rgb", sgi_in_one_colour(250, 220, 10));
    dir.write("cube.ogl", cube("0.2 0.6 1.0 1.0", "Textures/jaune.rgb"));
    const std::vector<std::string> view = {"--size", "96x96", "--yaw", "30", "--pitch", "20"};
    std::vector<std::string> textured = {"render", "cube.ogl", "textured.png"};
    textured.insert(textured.end(), view.begin(), view.end());
    std::vector<std::string> plain = {"render", "cube.ogl", "plain.png", "--no-textures"};
    plain.insert(plain.end(), view.begin(), view.end());
    ASSERT_EQ(ogltool(dir.path(), textured).status, 0);
    ASSERT_EQ(ogltool(dir.path(), plain).status, 0);

    const Probe t = probe(dir.file("textured.png"));
    const Probe c = probe(dir.file("plain.png"));
    ASSERT_TRUE(t.any && c.any);
    EXPECT_EQ(std::tie(t.x0, t.y0, t.x1, t.y1), std::tie(c.x0, c.y0, c.x1, c.y1))
        << "the same silhouette";
    // GL_DECAL: an opaque texel replaces the lit colour.
    ASSERT_FALSE(t.colours.empty());
    EXPECT_NEAR(t.colours[0].r, 250, 2);
    EXPECT_NEAR(t.colours[0].g, 220, 2);
    EXPECT_NEAR(t.colours[0].b, 10, 2);
    EXPECT_GT(t.colours[0].count, t.opaque * 9 / 10);
    ASSERT_EQ(c.colours.size(), 1u);
    EXPECT_NEAR(c.colours[0].r, lit(0.2, 30, 20), 2) << "the material, not the texture";
    EXPECT_NEAR(c.colours[0].g, lit(0.6, 30, 20), 2);
    EXPECT_NEAR(c.colours[0].b, lit(1.0, 30, 20), 2);
}

TEST_F(Render, TheSampleCarFillsThePictureSideOnWithItsColours)
{
    copy_world(dir);
    const ToolRun run = ogltool(
        dir.path(), {"render", "Objets/formula1.ogl", "f1.png", "--yaw", "0", "--pitch", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "") << "the loader's lines stay off the console";
    const Probe p = probe(dir.file("f1.png"));
    EXPECT_EQ(p.width, 256);
    EXPECT_EQ(p.height, 256);
    ASSERT_TRUE(p.any);
    for (const int a : p.corners) EXPECT_EQ(a, 0);
    // Side on, the car is long and low: it spans the width, in the middle.
    EXPECT_GT(p.x1 - p.x0, 256 * 0.85);
    EXPECT_NEAR((p.x0 + p.x1) / 2.0, 128, 6);
    EXPECT_NEAR((p.y0 + p.y1) / 2.0, 128, 20);
    EXPECT_GT(p.x1 - p.x0, 2 * (p.y1 - p.y0));
    // Its body is red; its number plate, a texture, brings white.
    bool red = false, white = false;
    for (const auto& c : p.colours) {
        red |= c.r > c.g + 40 && c.r > c.b + 40;
        white |= c.r > 200 && c.g > 200 && c.b > 200;
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(white) << "the textures are read from the working directory";

    // From elsewhere, the textures are found from the world folder, as korvex finds them.
    dir.write("elsewhere/.keep", "");
    ASSERT_EQ(ogltool(dir.file("elsewhere"),
                      {"render", "../Objets/formula1.ogl", "f1.png", "--yaw", "0", "--pitch", "0"})
                  .status,
              0);
    EXPECT_EQ(dir.read("elsewhere/f1.png"), dir.read("f1.png"));
}

TEST_F(Render, ACircuitIsSeenFromAboveFramedToFit)
{
    copy_world(dir);
    const ToolRun run =
        ogltool(dir.path(), {"render", "Circuits/Velmo.cir", "velmo.png", "--size", "200x100"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Probe p = probe(dir.file("velmo.png"));
    ASSERT_TRUE(p.any);
    EXPECT_GT(std::max((p.x1 - p.x0) / 200.0, (p.y1 - p.y0) / 100.0), 0.85);
    ASSERT_FALSE(p.colours.empty());
    EXPECT_NEAR(p.colours[0].r, lit(0.7), 2) << "the road, the most of the picture";
    EXPECT_EQ(p.colours[0].r, p.colours[0].g);
}

// The loader's lines (one per object read, one per polygon whose texture is missing) stay
// off the console: one line per missing file, whatever names it how often.
TEST_F(Render, TheConsoleNamesEachMissingFileOnce)
{
    copy_world(dir);
    const ToolRun circuit =
        ogltool(dir.path(), {"render", "Circuits/Velmo.cir", "velmo.png", "--size", "64x48"});
    EXPECT_EQ(circuit.status, 0);
    EXPECT_EQ(circuit.out, "") << "no line per object read";
    EXPECT_EQ(circuit.err, "");

    std::string many;
    for (int i = 0; i < 300; ++i) many += cube("1 0 0 1", "Textures/absente.rgb");
    dir.write("Objets/missing_texture.ogl", many);
    const ToolRun object =
        ogltool(dir.path(), {"render", "Objets/missing_texture.ogl", "m.png", "--size", "32x32"});
    EXPECT_EQ(object.status, 0);
    EXPECT_EQ(object.out, "");
    EXPECT_EQ(object.err, "ogltool : texture Textures/absente.rgb illisible (fichier absent) : "
                          "ses polygones sont sans image\n");

    std::string placed = "DONNEES D'UN CIRCUIT\nLe Circuit\nLes objets de la scene.\n";
    for (int i = 0; i < 3; ++i)
        placed += "Objet n\260" + std::to_string(i) +
                  "\n\tNom du fichier : Objets/absent.ogl\n\tPosition de depart : x=0, y=0, "
                  "z=0\n\tEchelle : 1.000000\n\tDirection : 0\n\n";
    dir.write("Circuits/missing_object.cir", placed);
    const ToolRun missing =
        ogltool(dir.path(), {"render", "Circuits/missing_object.cir", "c.png", "--size", "32x32"});
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err,
              "ogltool : objet Objets/absent.ogl illisible (fichier absent) : absent de l'image\n");
}

TEST_F(Render, AFileThatCannotBeReadWritesNoPicture)
{
    const ToolRun missing = ogltool(dir.path(), {"render", "absent.ogl", "out.png"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("impossible de lire le fichier absent.ogl"), std::string::npos);
    EXPECT_FALSE(dir.exists("out.png"));
    EXPECT_EQ(ogltool(dir.path(), {"render", "absent.cir", "out.png"}).status, 1);
    EXPECT_FALSE(dir.exists("out.png"));
    dir.write("cube.ogl", cube("1 1 1 1"));
    EXPECT_EQ(ogltool(dir.path(), {"render", "cube.ogl", "out.png", "--size", "0x10"}).status, 2);
    EXPECT_EQ(ogltool(dir.path(), {"render", "cube.ogl"}).status, 2);
    EXPECT_EQ(ogltool(dir.path(), {"render", "cube.ogl", "out.png", "--yaw"}).status, 2);
    EXPECT_FALSE(dir.exists("out.png"));
}

}  // namespace
