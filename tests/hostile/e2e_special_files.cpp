// Fifos where every program expects a file: an object, a texture, a circuit, in korvex,
// facetor, tracelay and ogltool. Nobody writes to them, so a reader that opened one the
// ordinary way would wait for ever; each program instead says it cannot read the name, with
// "pas un fichier ordinaire" on standard error, goes on, and still ends on ESC with 0.
#include "tests/hostile/hostile.h"

#include <sys/stat.h>

#include <filesystem>

using namespace hostile;

namespace {

// Named pipes are put in place of objects, textures and circuits, and each program has to refuse
// them within a time limit. The refusal is looked for on standard error as the file's name
// followed by this text, while standard output shows how the program carried on. The windowed
// programs are then closed with Escape and must exit with 0; ogltool runs to its end by itself and
// is judged by its exit status.
constexpr char REFUSED[] = ": pas un fichier ordinaire\n";

// The fifos, and an object whose one polygon names the fifo texture.
void make_fifos(const TempDir& dir)
{
    // Mode 0600 lets the owner read, so a refusal comes from the kind of file and not from its
    // permissions.
    for (const char* name : {"tube.ogl", "tube.rgb", "tube.cir"})
        ASSERT_EQ(mkfifo(dir.file(name).c_str(), 0600), 0) << name;
    // The polygon itself is well formed, so reading this object reaches its end and only the image
    // is refused.
    dir.write("tex.ogl", "POLY:\nColor: 0 1 0 1\nTexture: tube.rgb\nSize: 4\nPoints:\n"
                         " 0 0 0\n 10 0 0\n 10 0 10\n 0 0 10\n\n");
}

// Covers three depths of refusal in one start: a whole vehicle file, a texture inside a readable
// object, and the circuit. Reaching the speed line shows that none of them stops the drive.
TEST(SpecialFiles, KorvexTakesFifosForItsVehicleTextureAndCircuit)
{
    TempDir dir;
    make_fifos(dir);
    // The car's body is a fifo, and so is Velmo; the motorbike, left to drive, has a rider
    // textured with one.
    for (const char* name : {"Objets/formula1.ogl", "Circuits/Velmo.cir"}) {
        // mkfifo makes no folders and fails on a name that exists. Writing a placeholder and
        // removing it leaves just the folder behind.
        dir.write(name, "");
        std::filesystem::remove(dir.file(name));
        ASSERT_EQ(mkfifo(dir.file(name).c_str(), 0600), 0) << name;
    }
    dir.write("Objets/moto.ogl",
              "POLY:\nColor: 1 0 0 1\nSize: 3\nPoints:\n 0 0 0\n 9 0 0\n 0 0 9\n\n");
    dir.write("Objets/pilote.ogl", dir.read("tex.ogl"));
    Program korvex(KORVEX_BIN, {}, dir.path());
    const std::string wid = korvex.wait_window("^Korvex$", 60s);
    ASSERT_FALSE(wid.empty()) << korvex.stdout_bytes();
    ASSERT_TRUE(korvex.wait_stdout("Impossible d'ouvrir le fichier Objets/formula1.ogl !\n"));
    korvex.keys(wid, {"Return"});
    ASSERT_TRUE(korvex.wait_stdout(" km/h", 30s)) << korvex.stdout_bytes();
    // The rider is read to its end even though its texture is a fifo.
    EXPECT_TRUE(korvex.wait_stdout(end_of_reading("Objets/pilote.ogl")));
    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(30s), 0);
    // Taken after the exit, so the text is complete and needs no polling.
    const std::string err = korvex.stderr_bytes();
    EXPECT_NE(err.find(std::string("Objets/formula1.ogl") + REFUSED), std::string::npos) << err;
    EXPECT_NE(err.find(std::string("tube.rgb") + REFUSED), std::string::npos) << err;
    // The usual circuit unreadable is silent: korvex says nothing when it is missing either, and
    // drives without it.
    EXPECT_EQ(korvex.stdout_bytes().find("Velmo"), std::string::npos);
    expect_no_sanitizer_report(err);
}

// The object is given on the command line, so each case has its own start. A refused object still
// leaves a window that answers Escape.
TEST(SpecialFiles, FacetorTakesFifosForTheObjectAndItsTexture)
{
    TempDir dir;
    make_fifos(dir);
    struct Case {
        const char* argument;
        std::string out, err;
    };
    // In the first case the object itself is refused. In the second the object is read to its end
    // and the refusal names tube.rgb, not the argument.
    const Case cases[] = {
        {"tube.ogl", "Impossible d'ouvrir le fichier tube.ogl !\n",
         std::string("tube.ogl") + REFUSED},
        {"tex.ogl", end_of_reading("tex.ogl"), std::string("tube.rgb") + REFUSED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        Program facetor(FACETOR_BIN, {c.argument}, dir.path());
        const std::string wid = facetor.wait_window("^Facetor$", 60s);
        ASSERT_FALSE(wid.empty());
        EXPECT_TRUE(facetor.wait_stdout(c.out)) << facetor.stdout_bytes();
        facetor.keys(wid, {"Escape"});
        EXPECT_EQ(facetor.wait_exit(30s), 0);
        EXPECT_NE(facetor.stderr_bytes().find(c.err), std::string::npos) << facetor.stderr_bytes();
        expect_no_sanitizer_report(facetor.stderr_bytes());
    }
}

// Opens the menu with button 3, hovers the first row to bring up its submenu, then picks `row`
// there, counted from 0. False means a menu did not show in time.
bool choose_file_entry(const std::string& wid, int row)
{
    click_in_window(wid, 60, 60, 3);
    const std::string top = wait_menu(1, 60s);
    if (top.empty()) return false;
    hover_menu_row(top, 0);  // "Fichier"
    const std::string sub = wait_menu(2, 60s);
    if (sub.empty()) return false;
    choose_menu_row(sub, row);
    return true;
}

// One editor takes the three cases in turn, so each also shows that the refusal before it left the
// menu and the prompt working.
TEST(SpecialFiles, TracelayTakesFifosForACircuitAnObjectAndATexture)
{
    TempDir dir;
    make_fifos(dir);
    enum FileRow { ROW_LOAD = 0, ROW_IMPORT = 2 };
    struct Case {
        const char* name;
        int row;
        const char* prompt;
        std::string answer, err;
    };
    // Each answer is matched as one unbroken text: for tube.ogl the reader's message and then the
    // editor's, for tex.ogl the end of reading directly followed by the success text.
    const Case cases[] = {
        {"tube.cir", ROW_LOAD, "Entrer le nom de fichier \340 charger :",
         "Le chargement ne s'est pas d\351roul\351 correctement.\n",
         std::string("tube.cir") + REFUSED},
        {"tube.ogl", ROW_IMPORT, "Entrer le nom du fichier \340 charger :",
         "Impossible d'ouvrir le fichier tube.ogl !\n"
         "Le chargement ne s'est pas deroule correctement. \n",
         std::string("tube.ogl") + REFUSED},
        {"tex.ogl", ROW_IMPORT, "Entrer le nom du fichier \340 charger :",
         end_of_reading("tex.ogl") + "Objet charge correctemement",
         std::string("tube.rgb") + REFUSED},
    };
    Program p(TRACELAY_BIN, {}, dir.path());
    const std::string wid = p.wait_window("^Korvex - Editeur de circuit -$", 60s);
    ASSERT_FALSE(wid.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted before the menu is opened, because the two object cases share a prompt. For
        // tex.ogl the count is already 1, and the wait is for a second one; a plain search would
        // match the old prompt and type too early.
        const std::size_t asked = count_of(p.stdout_bytes(), c.prompt);
        ASSERT_TRUE(choose_file_entry(wid, c.row));
        ASSERT_TRUE(wait_until([&] { return count_of(p.stdout_bytes(), c.prompt) > asked; }, 60s));
        p.write_stdin(std::string(c.name) + "\n");
        EXPECT_TRUE(p.wait_stdout(c.answer, 30s)) << p.stdout_bytes();
        // Polled, since the editor is still running and its two output streams arrive
        // independently: the answer on one does not mean the refusal is already on the other.
        EXPECT_TRUE(wait_until([&] { return p.stderr_bytes().find(c.err) != std::string::npos; }))
            << p.stderr_bytes();
    }
    p.keys(wid, {"p"});
    EXPECT_TRUE(p.wait_stdout("Largeur de la piste", 60s));
    p.keys(wid, {"Escape"});
    EXPECT_EQ(p.wait_exit(30s), 0);
    expect_no_sanitizer_report(p.stderr_bytes());
}

TEST(SpecialFiles, OgltoolRenderAndCheckTakeFifos)
{
    TempDir dir;
    make_fifos(dir);
    // A circuit with no road points and one placed object, which is the fifo. An octal escape
    // takes at most three digits, so \2601 is the byte \260 followed by the character 1.
    dir.write("c.cir", "DONNEES D'UN CIRCUIT\nLe Circuit\nLes objets de la scene.\nObjet n\2601\n"
                       "\tNom du fichier : tube.ogl\n\tPosition de depart : x=0, y=0, z=0\n"
                       "\tEchelle : 1.000000\n\tDirection : 0\n\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string cannot = "ogltool : impossible de lire le fichier ";
    // The status depends on what is unreadable. The file named on the command line gives 1 for
    // render and 2 for check; a texture or a placed object reached through a readable file gives
    // 0, with a message saying what the image lacks.
    const Case cases[] = {
        {{"render", "tube.ogl", "o.png"}, 1, cannot + "tube.ogl !\ntube.ogl" + REFUSED},
        {{"render", "tube.cir", "o.png"}, 1, cannot + "tube.cir !\ntube.cir" + REFUSED},
        {{"render", "tex.ogl", "o.png"},
         0,
         "ogltool : texture tube.rgb illisible (pas un fichier ordinaire) : ses polygones sont "
         "sans image\n"},
        {{"render", "c.cir", "o.png"},
         0,
         "ogltool : objet tube.ogl illisible (pas un fichier ordinaire) : absent de l'image\n"},
        {{"check", "tube.cir"}, 2, cannot + "tube.cir !\ntube.cir" + REFUSED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        Program ogltool(OGLTOOL_BIN, c.args, dir.path());
        // The time limit is what catches a reader stuck on opening a fifo.
        EXPECT_EQ(ogltool.wait_exit(30s), c.status);
        EXPECT_NE(ogltool.stderr_bytes().find(c.err), std::string::npos) << ogltool.stderr_bytes();
    }
}

}  // namespace
