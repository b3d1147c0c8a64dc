// ogltool's import into a world: where its textures go and what they are named, whatever the
// working directory; files already there never replaced unless asked; nothing left behind by a
// failed import; each image read once however it is spelled, and only in the four formats.
#include "tests/ogltool/ogltool_fixture.h"

#include "common/sgi_image.h"
#include "common/sgi_writer.h"
#include "ogltool/obj_import.h"
#include "ogltool/texture_import.h"

#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ogltool::format_import_summary;
using ogltool::import_model;
using ogltool::ImportOptions;
using ogltool::ImportResult;
using ogltool_test::read_polygons;

std::string png_of(int width, int height, std::uint8_t red)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red;
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

// An SGI texture of one colour, as the world's own textures are.
std::string sgi_of(std::uint8_t red)
{
    std::vector<std::uint8_t> rgba(TEXTURE_BYTES, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red;
    return encode_sgi_image(rgba.data(), TEXTURE_SIZE, TEXTURE_SIZE, 4, "feuillage");
}

std::set<std::string> files_under(const std::string& folder)
{
    std::set<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        out.insert(fs::relative(entry.path(), folder).string());
    return out;
}

// A world w/ with an object that uses Textures/feuillage.rgb (red 10), and a leaf model in
// src/ whose image is also called feuillage.
class ImportIntoWorld : public ogltool_test::ScratchFolder {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        write("w/Textures/feuillage.rgb", sgi_of(10));
        write("w/Objets/arbre.ogl",
              "POLY:\nColor: 0 1 0 1\nTexture: Textures/feuillage.rgb\nSize: 3\nPoints:\n"
              " 0\t\t0\t\t0\n 10\t\t0\t\t0\n 0\t\t0\t\t10\n\n");
        write("src/leaf.obj",
              "mtllib leaf.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\nusemtl leaf\nf 1 2 3\n");
        write("src/leaf.mtl", "newmtl leaf\nKd 1 1 1\nmap_Kd feuillage.png\n");
        leaf_png(200);
    }
    // The leaf's image, 256 x 256 so that its texture holds exactly these pixels.
    void leaf_png(std::uint8_t red) { write("src/feuillage.png", png_of(256, 256, red)); }

    ImportResult import(const std::string& output, std::vector<std::string> flags = {},
                        const std::string& model = "src/leaf.obj")
    {
        ImportOptions o;
        o.model_path = model;
        o.output_path = output;
        o.fixed_scale = true;
        for (std::size_t i = 0; i < flags.size(); ++i) {
            if (flags[i] == "--textures") o.texture_folder = flags[++i];
            if (flags[i] == "--force") o.force = true;
        }
        return import_model(o);
    }
    static std::string texture_of(const std::string& object)
    {
        const auto polygons = read_polygons(read(object));
        return polygons.empty() ? "(none)" : polygons[0].texture;
    }
    static std::string messages(const ImportResult& r)
    {
        std::string all;
        for (const std::string& m : r.messages) all += m + "\n";
        return all;
    }
};

TEST_F(ImportIntoWorld, ATakenTextureNameGetsANumberedOne)
{
    const std::string arbre_texture = read("w/Textures/feuillage.rgb");
    const ImportResult r = import("w/Objets/leaf.ogl");
    ASSERT_TRUE(r.written) << messages(r);
    EXPECT_EQ(read("w/Textures/feuillage.rgb"), arbre_texture) << "the world's file is kept";
    EXPECT_EQ(texture_of("w/Objets/leaf.ogl"), "Textures/feuillage_2.rgb");
    EXPECT_TRUE(exists("w/Textures/feuillage_2.rgb"));
    EXPECT_EQ(r.summary.textures, std::vector<std::string>{"w/Textures/feuillage_2.rgb"});

    // Another image again: the next number; the same image as feuillage_2: that file reused.
    leaf_png(90);
    const ImportResult third = import("w/Objets/leaf3.ogl");
    EXPECT_EQ(texture_of("w/Objets/leaf3.ogl"), "Textures/feuillage_3.rgb");
    leaf_png(200);
    const ImportResult again = import("w/Objets/leaf4.ogl");
    EXPECT_EQ(texture_of("w/Objets/leaf4.ogl"), "Textures/feuillage_2.rgb");
    EXPECT_TRUE(again.summary.textures.empty());
    EXPECT_EQ(again.summary.reused, std::vector<std::string>{"w/Textures/feuillage_2.rgb"});
    ImportOptions o;
    o.model_path = "src/leaf.obj";
    o.output_path = "w/Objets/leaf4.ogl";
    const std::string summary = format_import_summary(o, again.summary);
    EXPECT_NE(summary.find("  textures : 1\n    w/Textures/feuillage_2.rgb (d\351j\340 l\340, "
                           "identique)\n"),
              std::string::npos)
        << summary;
}

TEST_F(ImportIntoWorld, TheSameImageReusesTheFileAndForceReplacesAnother)
{
    // The leaf's image holds red 10 too: the file already there is the same texture.
    leaf_png(10);
    const std::string before = read("w/Textures/feuillage.rgb");
    ImportResult r = import("w/Objets/leaf.ogl");
    ASSERT_TRUE(r.written) << messages(r);
    EXPECT_EQ(texture_of("w/Objets/leaf.ogl"), "Textures/feuillage.rgb");
    EXPECT_EQ(read("w/Textures/feuillage.rgb"), before);
    EXPECT_EQ(r.summary.reused, std::vector<std::string>{"w/Textures/feuillage.rgb"});

    // A different image with --force: the file is replaced, and the summary says so.
    leaf_png(200);
    r = import("w/Objets/leaf.ogl", {"--force"});
    ASSERT_TRUE(r.written) << messages(r);
    EXPECT_EQ(texture_of("w/Objets/leaf.ogl"), "Textures/feuillage.rgb");
    EXPECT_NE(read("w/Textures/feuillage.rgb"), before);
    EXPECT_EQ(r.summary.replaced, std::vector<std::string>{"w/Textures/feuillage.rgb"});
    ImportOptions o;
    o.model_path = "src/leaf.obj";
    o.output_path = "w/Objets/leaf.ogl";
    EXPECT_NE(
        format_import_summary(o, r.summary).find("    w/Textures/feuillage.rgb (remplac\351e)\n"),
        std::string::npos);
}

// However the import fails once the model is read, the world holds the same files after it.
TEST_F(ImportIntoWorld, AFailedImportLeavesNothingBehind)
{
    fs::create_directories("w/Objets/folder.ogl");
    // A link to a folder that does not exist: the object cannot be written, after the
    // textures were.
    fs::create_symlink("/nonexistent-folder/x.ogl", "w/Objets/dangling.ogl");
    fs::remove_all("w/Textures");
    const std::set<std::string> world = files_under("w");
    struct Case {
        const char* what;
        std::string output;
        std::string message;
    };
    const Case cases[] = {
        {"output is a folder", "w/Objets/folder.ogl",
         "w/Objets/folder.ogl: c'est un dossier : aucun fichier \351crit"},
        {"object file cannot be written", "w/Objets/dangling.ogl", ""},
        {"output folder missing", "w/Nouveau/leaf.ogl", "n'existe pas"},
    };
    for (const Case& c : cases) {
        const ImportResult r = import(c.output);
        EXPECT_FALSE(r.written) << c.what;
        EXPECT_EQ(files_under("w"), world) << c.what;
        EXPECT_NE(messages(r).find(c.message), std::string::npos) << c.what << messages(r);
    }
}

// The texture names are read from the world, where korvex runs: the same name whether the
// import runs from the world, from above it, or from elsewhere with absolute names.
TEST_F(ImportIntoWorld, NamesWorkFromTheWorldWhereverItRuns)
{
    const std::string root = fs::current_path().string();
    struct Case {
        const char* what;
        std::string working_directory, model, output, file;
    };
    const Case cases[] = {
        {"from the world", "w", "../src/leaf.obj", "Objets/a.ogl", "w/Objets/a.ogl"},
        {"from above it", ".", "src/leaf.obj", "w/Objets/b.ogl", "w/Objets/b.ogl"},
        {"from elsewhere", "/", root + "/src/leaf.obj", root + "/w/Objets/c.ogl", "w/Objets/c.ogl"},
        {"through a dotted path", "src", "leaf.obj", "../w/./Objets/../Objets/d.ogl",
         "w/Objets/d.ogl"},
    };
    for (const Case& c : cases) {
        fs::current_path(root);
        fs::current_path(c.working_directory);
        const ImportResult r = import(c.output, {}, c.model);
        fs::current_path(root);
        ASSERT_TRUE(r.written) << c.what << "\n" << messages(r);
        EXPECT_EQ(texture_of(c.file), "Textures/feuillage_2.rgb") << c.what;
    }
    EXPECT_FALSE(exists("w/Objets/Textures"));
    EXPECT_EQ(files_under("w/Textures"),
              (std::set<std::string>{"feuillage.rgb", "feuillage_2.rgb"}));
}

TEST_F(ImportIntoWorld, ATextureFolderMustLieInTheWorld)
{
    ImportResult r = import("w/Objets/leaf.ogl", {"--textures", "w/Textures/arbres"});
    ASSERT_TRUE(r.written) << messages(r);
    EXPECT_EQ(texture_of("w/Objets/leaf.ogl"), "Textures/arbres/feuillage.rgb");
    EXPECT_TRUE(exists("w/Textures/arbres/feuillage.rgb"));

    const std::set<std::string> before = files_under(".");
    r = import("w/Objets/other.ogl", {"--textures", "src/tex"});
    EXPECT_FALSE(r.written);
    EXPECT_EQ(files_under("."), before);
    EXPECT_NE(messages(r).find("src/tex: dossier de textures hors du monde 'w'"), std::string::npos)
        << messages(r);
}

// One image named through many paths is read and written once; the names the loop could not
// give do not become a wrong reason.
TEST_F(ImportIntoWorld, OneImageManySpellingsIsReadOnce)
{
    fs::create_directories("src/maps");
    std::string mtl, obj = "mtllib many.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\n";
    for (int i = 0; i < 60; ++i) {
        std::string spelled;
        for (int k = 0; k < i % 6; ++k) spelled += "./";
        for (int k = 0; k < i / 6; ++k) spelled += "maps/../";
        mtl += "newmtl m" + std::to_string(i) + "\nmap_Kd " + spelled + "feuillage.png\n";
        obj += "usemtl m" + std::to_string(i) + "\nf 1 2 3\n";
    }
    write("src/many.mtl", mtl);
    write("src/many.obj", obj);
    const ImportResult r = import("w/Objets/many.ogl", {}, "src/many.obj");
    ASSERT_TRUE(r.written) << messages(r);
    EXPECT_EQ(r.messages.size(), 0u) << messages(r);
    EXPECT_EQ(r.summary.textures, std::vector<std::string>{"w/Textures/feuillage_2.rgb"});
    for (const auto& p : read_polygons(read("w/Objets/many.ogl")))
        EXPECT_EQ(p.texture, "Textures/feuillage_2.rgb");
}

// Only PNG, JPEG, TGA and BMP reach a decoder, recognised by their first bytes: other formats
// a decoder knows (some of which never end on a crafted file) are refused before.
TEST_F(ImportIntoWorld, OnlyTheFourImageFormatsAreDecoded)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* format;
    };
    std::string tga(18, '\0');
    tga[2] = 2, tga[12] = 1, tga[14] = 1, tga[16] = 24;
    const Case cases[] = {
        {"png", png_of(2, 2, 1), "PNG"},
        {"jpeg", "\377\330\377\340 rest", "JPEG"},
        {"bmp", "BM" + std::string(40, '\0'), "BMP"},
        {"tga", tga + "abc", "TGA"},
        {"radiance hdr", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 2\n", nullptr},
        {"gif", "GIF89a\2\0\2\0", nullptr},
        {"photoshop", "8BPS\0\1", nullptr},
        {"netpbm", "P6\n2 2\n255\n", nullptr},
        {"text", "hello", nullptr},
    };
    for (const Case& c : cases) {
        const char* format = ogltool::model_image_format(c.bytes);
        EXPECT_STREQ(format ? format : "(none)", c.format ? c.format : "(none)") << c.what;
    }
    // A Radiance file named as the leaf's image: refused with the reason, the colour kept.
    write("src/feuillage.png", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 8 +X 8\n\002\002");
    const ImportResult r = import("w/Objets/leaf.ogl");
    ASSERT_TRUE(r.written);
    EXPECT_EQ(texture_of("w/Objets/leaf.ogl"), "");
    EXPECT_NE(messages(r).find("illisible (format d'image non reconnu)"), std::string::npos)
        << messages(r);
}

}  // namespace
