// The edit menu's commands that need no GL state: the new object, import and export through
// the console prompt, texture import, the two drawing flags, and the values without an entry.
#include "facetor/edit_menu.h"
#include "tests/facetor/pure_io_support.h"
#include "tests/facetor/ui_objects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace facetor;
using namespace facetor_test;
namespace fs = std::filesystem;

namespace {

// Runs the edit menu's commands and checks what they print, which files they write and how they
// change the object model. Commands that need a file name read it from standard input, so a test
// feeds that stream first and then captures the output. The fixture makes a scratch folder the
// working directory, so typed relative names are found and created there. CancelledPrompts runs
// one check over a table of prompts that get no usable name, and quitting is tested apart because
// it ends the process.
class EditMenu : public testing::Test {
protected:
    void SetUp() override
    {
        reset_editor();
        // Names typed at a prompt are relative to the working directory, as a user types them.
        old_cwd = fs::current_path();
        fs::current_path(dir.path());
    }
    void TearDown() override
    {
        reset_editor();
        // Leaves the scratch folder before `dir` is destroyed, which deletes it.
        fs::current_path(old_cwd);
    }

    void write(const std::string& name, const std::string& bytes) const { dir.write(name, bytes); }
    std::string read(const std::string& name) const { return read_bytes(dir.file(name)); }

    // Standard input becomes a file holding `text`, as when the console is redirected.
    void feed_stdin(const std::string& text) const
    {
        // The new file replaces the old one under the same stdin stream, so unread input from an
        // earlier call is gone. A failed ASSERT returns from this helper only, not from the test.
        ASSERT_NE(std::freopen(dir.write(".stdin", text).c_str(), "r", stdin), nullptr);
    }

    // Runs the menu command and returns what it printed on standard output.
    static std::string run_menu(int value)
    {
        testing::internal::CaptureStdout();
        edit_menu_command(value);
        return testing::internal::GetCapturedStdout();
    }

    ScratchDir dir;
    fs::path old_cwd;
};

// The new object's square as a data file. One test expects it from the export and another feeds it
// to the import, so both directions are held to the same bytes.
const char SQUARE_FILE[] = "POLY:\n"
                           "Color: 0.000000 0.000000 0.000000 1.000000\n"
                           "Size: 4\n"
                           "Points:\n"
                           " -10\t\t-10\t\t0\n"
                           " -10\t\t10\t\t0\n"
                           " 10\t\t10\t\t0\n"
                           " 10\t\t-10\t\t0\n"
                           "\n";

const char EXPORT_HEADER[] = "\n  - Exporter l'objet courant dans un fichier de donn\351es... -\n";
const char IMPORT_HEADER[] =
    "\n  - Importer un objet \340 partir d'un fichier de donn\351es... -\n";
const char TEXTURE_HEADER[] =
    "\n  - Importer une texture \340 partir d'un fichier bitmap RGB 256x256... -\n";
const char PROMPT[] = "Entrez le nom du fichier: ";
// Begins with a line break, as no typed line has ended the prompt's own; TOO_LONG_MESSAGE has
// none.
const char END_OF_INPUT[] = "\nFin de l'entr\351e standard : commande annul\351e.\n";

TEST_F(EditMenu, NewObjectIsOneBlackUnselectedSquareAndKeepsThePalette)
{
    // A third colour beside the two of the start palette, so that the count of 3 at the end shows
    // that the new object does not reset the palette.
    find_or_add_colour(0.5f, 0.5f, 0.5f, 1);
    build_object({3, 4});
    select(1, 2);
    edit_menu_command(MENU_NEW);

    ASSERT_EQ(object_model.polygon_list.size(), 1u);
    const Polygon& square = object_model.polygon_list.front();
    EXPECT_EQ(square.colour, 0);
    EXPECT_EQ(square.texture, -1);
    EXPECT_FALSE(square.colour_only);
    EXPECT_EQ(square.points,
              (std::vector<PolygonPoint>{{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}, {10, -10, 0}}));
    EXPECT_EQ(object_model.selected_polygon, nullptr);
    EXPECT_EQ(object_model.selected_point, -1);
    EXPECT_EQ(object_model.colour_count, 3);
}

TEST_F(EditMenu, ExportWritesTheObjectUnderTheTypedName)
{
    // Makes the object a known one, the square that SQUARE_FILE describes.
    edit_menu_command(MENU_NEW);
    feed_stdin("carre.ogl\n");
    const std::string out = run_menu(MENU_EXPORT);
    EXPECT_EQ(read("carre.ogl"), SQUARE_FILE);
    EXPECT_EQ(out, std::string(EXPORT_HEADER) + PROMPT + "Fichier de donn\351es '" +
                       "carre.ogl' sauvegard\351.\n\n");
}

TEST_F(EditMenu, ImportReplacesTheObjectWithTheTypedFile)
{
    write("carre.ogl", SQUARE_FILE);
    build_object({3, 3, 3});
    select(2, -1);
    feed_stdin("carre.ogl\n");
    const std::string out = run_menu(MENU_IMPORT);
    ASSERT_EQ(object_model.polygon_list.size(), 1u);
    EXPECT_EQ(object_model.polygon_list.front().points.size(), 4u);
    // The selected polygon went away with the old object, so a pointer kept here would point to
    // nothing valid.
    EXPECT_EQ(object_model.selected_polygon, nullptr);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning and leaves the text after it open.
    EXPECT_EQ(out.rfind(std::string(IMPORT_HEADER) + PROMPT, 0), 0u) << out;
}

struct CancelCase {
    const char* name;
    int value;
    const char* header;
    std::string input;
    std::string message;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the one from EditMenu.
class CancelledPrompts : public EditMenu, public testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledPrompts, EndOfInputOrOverlongNameCancelsAndChangesNothing)
{
    const CancelCase& c = GetParam();
    // An object and a selection unlike the start state, so that a command which went ahead after
    // all would show.
    build_object({4, 3});
    select(1, 0);
    feed_stdin(c.input);
    const std::string out = run_menu(c.value);

    EXPECT_EQ(out, std::string(c.header) + PROMPT + c.message);
    EXPECT_EQ(object_model.polygon_list.size(), 2u);
    EXPECT_EQ(index_of(object_model.selected_polygon), 1);
    EXPECT_EQ(object_model.selected_point, 0);
    EXPECT_EQ(object_model.texture_count, 0);
    std::size_t files = 0;
    // The fixture's own input file lies in the same folder and is left out of the count; any other
    // entry would be a file written by a cancelled export.
    for (const std::string& name : dir.entries())
        if (name != ".stdin") ++files;
    EXPECT_EQ(files, 0u);
}

// 60 letters and the ending make 64 characters, above the limit of 51.
const std::string TOO_LONG_NAME = std::string(60, 'a') + ".ogl\n";
const std::string TOO_LONG_MESSAGE =
    "Nom de fichier trop long (51 caract\350res au plus) : commande annul\351e.\n";

// The "  \n" row has a line but no name in it: blanks are skipped, and the prompt then meets the
// end of the input like the empty rows.
const CancelCase CANCELS[] = {
    {"ImportAtEndOfInput", MENU_IMPORT, IMPORT_HEADER, "", END_OF_INPUT},
    {"ExportAtEndOfInput", MENU_EXPORT, EXPORT_HEADER, "  \n", END_OF_INPUT},
    {"TextureAtEndOfInput", MENU_IMPORT_TEXTURE, TEXTURE_HEADER, "", END_OF_INPUT},
    {"ExportOverlongName", MENU_EXPORT, EXPORT_HEADER, TOO_LONG_NAME, TOO_LONG_MESSAGE},
    {"ImportOverlongName", MENU_IMPORT, IMPORT_HEADER, TOO_LONG_NAME, TOO_LONG_MESSAGE},
    {"TextureOverlongName", MENU_IMPORT_TEXTURE, TEXTURE_HEADER, TOO_LONG_NAME, TOO_LONG_MESSAGE},
};

// The row names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Menu, CancelledPrompts, testing::ValuesIn(CANCELS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditMenu, RepeatedPromptsAtEndOfInputNeverBlock)
{
    // Fed only once, so the second and third prompts meet a stream that is already at its end.
    feed_stdin("");
    for (int i = 0; i < 3; ++i) {
        const std::string out = run_menu(MENU_EXPORT);
        EXPECT_NE(out.find(END_OF_INPUT), std::string::npos);
    }
}

// A verbatim SGI image of 4 x 4 RGB pixels.
std::string small_sgi_image()
{
    // The SGI header is 512 bytes long; the fields not set below stay zero.
    std::string header(512, '\0');
    // SGI numbers are stored high byte first: 474 becomes the bytes 1 and 218.
    auto put16 = [&](std::size_t at, int v) {
        header[at] = static_cast<char>(v >> 8);
        header[at + 1] = static_cast<char>(v & 0xFF);
    };
    put16(0, 474);                        // magic
    header[2] = 0;                        // verbatim
    header[3] = 1;                        // one byte per channel
    put16(4, 3);                          // dimension
    put16(6, 4);                          // width
    put16(8, 4);                          // height
    put16(10, 3);                         // channels
    header[15] = 0;                       // pixmin 0
    // The largest pixel value takes four bytes, 16 to 19, so setting the last one alone gives 255.
    header[19] = static_cast<char>(255);  // pixmax 255
    std::string data;
    // The channels follow one another as whole planes of 16 bytes, holding 0 to 15, 80 to 95 and
    // 160 to 175, which makes a file of 560 bytes in all.
    for (int channel = 0; channel < 3; ++channel)
        for (int i = 0; i < 16; ++i) data += static_cast<char>(channel * 80 + i);
    return header + data;
}

TEST_F(EditMenu, TextureImportAddsTheImageAndAlwaysReportsImported)
{
    write("bois.rgb", small_sgi_image());
    // All three names are fed at once and each command takes one line, so a prompt must leave the
    // rest of the input for the next.
    feed_stdin("bois.rgb\nabsent.rgb\nbois.rgb\n");

    const std::string imported = "Texture import\351e.\n";
    EXPECT_EQ(run_menu(MENU_IMPORT_TEXTURE), std::string(TEXTURE_HEADER) + PROMPT + imported);
    ASSERT_EQ(object_model.texture_count, 1);
    EXPECT_EQ(object_model.texture_table[0].name, "bois.rgb");

    // A name that cannot be read: the reader has said why on standard error; the message
    // still follows and the palette is unchanged.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_menu(MENU_IMPORT_TEXTURE), std::string(TEXTURE_HEADER) + PROMPT + imported);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(object_model.texture_count, 1);

    // The same name again is found, not loaded twice.
    run_menu(MENU_IMPORT_TEXTURE);
    EXPECT_EQ(object_model.texture_count, 1);
}

TEST_F(EditMenu, DrawingFlagsToggle)
{
    const struct {
        int value;
        // Points at the live flag, so each check reads what the command has just changed.
        bool* flag;
    } cases[] = {{MENU_TEXTURES, &view_state.show_textures}, {MENU_AXES, &view_state.show_axes}};
    for (const auto& c : cases) {
        // Both flags start true, and the second command of each pair brings them back, so the test
        // also shows that a toggle can be undone by itself.
        EXPECT_TRUE(*c.flag);
        edit_menu_command(c.value);
        EXPECT_FALSE(*c.flag);
        edit_menu_command(c.value);
        EXPECT_TRUE(*c.flag);
    }
}

TEST_F(EditMenu, ValuesWithoutAnEntryDoNothing)
{
    build_object({4, 3});
    select(0, 1);
    // Includes numbers below, between and above the entries; none may print, change the model or
    // flip a drawing flag.
    for (int value : {-1, 0, 12, 13, 15, 19, 21, 100}) {
        EXPECT_EQ(run_menu(value), "") << value;
    }
    EXPECT_EQ(object_model.polygon_list.size(), 2u);
    EXPECT_EQ(index_of(object_model.selected_polygon), 0);
    EXPECT_EQ(object_model.selected_point, 1);
    EXPECT_TRUE(view_state.show_axes);
    EXPECT_TRUE(view_state.show_textures);
    EXPECT_EQ(object_model.colour_count, 2);
}

TEST(EditMenuExit, QuitEndsTheProgramWithStatusZero)
{
    // The command runs in a child process, so ending the program does not end the test run.
    EXPECT_EXIT(edit_menu_command(MENU_QUIT), testing::ExitedWithCode(0), "");
}

}  // namespace
