// The circuit editor's pop-up menu driven for real: saving a circuit drawn with the arrow
// keys, loading it in a new run, full screen, and "Quitter".
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the real editor program through its right-button menu and checks what it prints, writes
// and returns. Each test starts it in a fresh directory, sends keys, picks a menu row through
// `choose`, waits for the prompt on stdout and answers on stdin. Since captured output only grows,
// the expected texts are chained (prompt, reply, next prompt): that tells a second prompt from the
// first and shows that nothing was printed in between. Saved circuits are compared as whole texts,
// so a change of the file format or of a message shows up here.
const std::string WINDOW = "^Korvex - Editeur de circuit -$";

// The values of these enums are 0-based positions, passed as they are to `hover_menu_row` and
// `choose_menu_row`. They must follow the order of the editor's menu entries.
enum MainRow { ROW_FILE = 0, ROW_DISPLAY = 1, ROW_VIEW = 2 };
enum FileRow { ROW_LOAD = 0, ROW_SAVE = 1, ROW_IMPORT = 2, ROW_QUIT = 3 };
enum DisplayRow { ROW_FULL_SCREEN = 0, ROW_CLEAR = 1 };

// Opens the menu in the window, then the sub-menu of `main_row`, and chooses `row` in it.
bool choose(const std::string& wid, int main_row, int row)
{
    // True means only that the clicks were sent; the caller has to wait for the effect itself. The
    // sub-menu is not visible until its parent row is hovered, so the hover must come before the
    // wait for level 2.
    click_in_window(wid, 60, 60, 3);
    const std::string top = wait_menu(1);
    if (top.empty()) return false;
    hover_menu_row(top, main_row);
    const std::string sub = wait_menu(2);
    if (sub.empty()) return false;
    choose_menu_row(sub, row);
    return true;
}

// Prompts and replies must match the program's output byte for byte, spelling included.
const std::string SAVE_PROMPT = "SAUVEGARDE DE FICHIER :\nEntrer le nom du fchier de sauvegarde :";
// Accented letters are single Latin-1 bytes. Octal escapes stop after three digits, so the "e"
// after \351 stays a letter; a hexadecimal escape would swallow it.
const std::string SAVE_OK = "Sauvegarde termin\351e. \n";
const std::string LOAD_PROMPT =
    "CHARGEMENT D'UN CIRCUIT :\nEntrer le nom de fichier \340 charger :";

// Up, Up, Left from the start: the cursor goes to (100, 50, 0), (200, 50, 0), then turns to
// heading -10 and reaches (298, 50, -17).
const std::string DRAWN_CIRCUIT = "DONNEES D'UN CIRCUIT\n"
                                  "Le Circuit\n"
                                  "Point gauche : \n\tx = 99\n\ty = 50\n\tz = 74\n"
                                  "Point droite : \n\tx = 100\n\ty = 50\n\tz = -74\n"
                                  "Direction : 0\n\n"
                                  "Point gauche : \n\tx = 199\n\ty = 50\n\tz = 74\n"
                                  "Point droite : \n\tx = 200\n\ty = 50\n\tz = -74\n"
                                  "Direction : 0\n\n"
                                  "Point gauche : \n\tx = 311\n\ty = 50\n\tz = 56\n"
                                  "Point droite : \n\tx = 284\n\ty = 50\n\tz = -90\n"
                                  "Direction : -10\n\n"
                                  "Les objets de la scene.\n";

TEST(TracelayMenu, SaveDrawnCircuitThenLoadItInNewRun)
{
    // Declared before the programs, so it is destroyed after them: a failed ASSERT first kills the
    // running editor, then removes its directory.
    TempDir dir;
    {
        Program p(TRACELAY_BIN, {}, dir.path());
        const std::string wid = p.wait_window(WINDOW);
        ASSERT_FALSE(wid.empty());
        // No wait is needed after the keys: the program handles them before the click that opens
        // the menu.
        p.keys(wid, {"Up", "Up", "Left"});
        ASSERT_TRUE(choose(wid, ROW_FILE, ROW_SAVE));
        ASSERT_TRUE(p.wait_stdout(SAVE_PROMPT));
        p.write_stdin("piste.cir\n");
        ASSERT_TRUE(p.wait_stdout(SAVE_PROMPT + SAVE_OK));
        // Read only after SAVE_OK has appeared, when the file is complete. The last section shows
        // the geometry: around (298, -17) at heading -10, edges 75 away lie about 13 off in x and
        // 74 in z, which cut to whole numbers gives (311, 56) and (284, -90).
        EXPECT_EQ(dir.read("piste.cir"), DRAWN_CIRCUIT);
        p.keys(wid, {"Escape"});
        EXPECT_EQ(p.wait_exit(), 0);
    }
    {
        // A new process has no circuit in memory, so what it saves below can only come from
        // piste.cir.
        Program p(TRACELAY_BIN, {}, dir.path());
        const std::string wid = p.wait_window(WINDOW);
        ASSERT_FALSE(wid.empty());
        ASSERT_TRUE(choose(wid, ROW_FILE, ROW_LOAD));
        ASSERT_TRUE(p.wait_stdout(LOAD_PROMPT));
        p.write_stdin("piste.cir\n");
        ASSERT_TRUE(p.wait_stdout(LOAD_PROMPT + "Chargement OK !"));

        // What was loaded is what is saved again.
        ASSERT_TRUE(choose(wid, ROW_FILE, ROW_SAVE));
        ASSERT_TRUE(p.wait_stdout("Chargement OK !" + SAVE_PROMPT));
        p.write_stdin("copie.cir\n");
        ASSERT_TRUE(p.wait_stdout("Chargement OK !" + SAVE_PROMPT + SAVE_OK));
        EXPECT_EQ(dir.read("copie.cir"), DRAWN_CIRCUIT);

        // "Quitter" ends with status 1 and saves nothing.
        ASSERT_TRUE(choose(wid, ROW_FILE, ROW_QUIT));
        // Escape ends with 0, so status 1 shows that the menu row ended the program; a timeout
        // would give -1.
        EXPECT_EQ(p.wait_exit(), 1);
    }
}

TEST(TracelayMenu, FailedLoadKeepsCircuitAndEndOfInputCancels)
{
    TempDir dir;
    Program p(TRACELAY_BIN, {}, dir.path());
    const std::string wid = p.wait_window(WINDOW);
    ASSERT_FALSE(wid.empty());
    p.keys(wid, {"Up", "Up", "Left"});
    ASSERT_TRUE(choose(wid, ROW_FILE, ROW_LOAD));
    ASSERT_TRUE(p.wait_stdout(LOAD_PROMPT));
    p.write_stdin("absent.cir\n");
    const std::string failed =
        LOAD_PROMPT + "Le chargement ne s'est pas d\351roul\351 correctement.\n";
    // The failure text is awaited together with its prompt, and `failed` then serves as the prefix
    // for the save that follows.
    ASSERT_TRUE(p.wait_stdout(failed));

    // The circuit drawn before the failed load is still there.
    ASSERT_TRUE(choose(wid, ROW_FILE, ROW_SAVE));
    ASSERT_TRUE(p.wait_stdout(failed + SAVE_PROMPT));
    p.write_stdin("apres.cir\n");
    ASSERT_TRUE(p.wait_stdout(failed + SAVE_PROMPT + SAVE_OK));
    EXPECT_EQ(dir.read("apres.cir"), DRAWN_CIRCUIT);

    // With standard input closed the save is cancelled, and the program goes on.
    p.close_stdin();
    // The prompt is still printed before the read meets the end of input. The leading SAVE_OK ties
    // the match to this second save, as the first one had no such text before its prompt.
    ASSERT_TRUE(choose(wid, ROW_FILE, ROW_SAVE));
    ASSERT_TRUE(p.wait_stdout(SAVE_OK + SAVE_PROMPT +
                              "\nFin de l'entr\351e standard : op\351ration annul\351e.\n"));
    // The failed load must not have created the file it was asked for.
    EXPECT_FALSE(dir.exists("absent.cir"));
    EXPECT_TRUE(p.running());
    p.keys(wid, {"Escape"});
    EXPECT_EQ(p.wait_exit(), 0);
}

TEST(TracelayMenu, ImportedObjectScaledAndSaved)
{
    TempDir dir;
    dir.write("Objets/carre.ogl",
              "POLY:\nColor: 1.000000 0.000000 0.000000 1.000000\nSize: 4\nPoints:\n"
              " -20\t\t-20\t\t0\n 20\t\t-20\t\t0\n 20\t\t20\t\t0\n -20\t\t20\t\t0\n\n");
    Program p(TRACELAY_BIN, {}, dir.path());
    const std::string wid = p.wait_window(WINDOW);
    ASSERT_FALSE(wid.empty());
    p.keys(wid, {"Up"});  // the cursor, where the object goes, moves to (100, 50, 0)
    ASSERT_TRUE(choose(wid, ROW_FILE, ROW_IMPORT));
    const std::string prompt = "CHARGEMENT D'UN OBJET :\nEntrer le nom du fichier \340 charger :";
    ASSERT_TRUE(p.wait_stdout(prompt));
    p.write_stdin("Objets/carre.ogl\n");
    ASSERT_TRUE(p.wait_stdout(prompt +
                              "Fin de lecture du fichier de donn\351es 'Objets/carre.ogl'.\n\n"
                              "Objet charge correctemement"));
    // Select it, scale it twice and turn it once; the arrows then move it, not the track.
    p.keys(wid, {"Tab", "asterisk", "asterisk", "minus", "Right", "Prior"});
    ASSERT_TRUE(choose(wid, ROW_FILE, ROW_SAVE));
    ASSERT_TRUE(p.wait_stdout(SAVE_PROMPT));
    p.write_stdin("objet.cir\n");
    ASSERT_TRUE(p.wait_stdout(SAVE_PROMPT + SAVE_OK));
    const std::string saved = dir.read("objet.cir");
    const std::string objects = "Les objets de la scene.\nObjet n\260";
    // Both comparisons below cut the text at this position, so the test stops here when the
    // heading is absent.
    ASSERT_NE(saved.find(objects), std::string::npos) << saved;
    // `substr(1)` skips the object's number, taken to be one character. From (100, 50, 0) the keys
    // add 10 to x and 1 to y, two scalings by 1.1 give 1.21, and one turn gives -10.
    EXPECT_EQ(saved.substr(saved.find(objects) + objects.size()).substr(1),
              "\n\tNom du fichier : Objets/carre.ogl\n"
              "\tPosition de depart : x=110, y=51, z=0\n"
              "\tEchelle : 1.210000\n"
              "\tDirection : -10\n\n");
    // One section only: the arrows moved the object and laid nothing.
    EXPECT_EQ(saved.substr(0, saved.find(objects)),
              "DONNEES D'UN CIRCUIT\nLe Circuit\n"
              "Point gauche : \n\tx = 99\n\ty = 50\n\tz = 74\n"
              "Point droite : \n\tx = 100\n\ty = 50\n\tz = -74\n"
              "Direction : 0\n\n");
    p.keys(wid, {"Escape"});
    EXPECT_EQ(p.wait_exit(), 0);
}

// A circuit loaded where its object files are not found keeps them: the next save writes all
// three back, in the order a load and save gives every circuit (the list's, newest first).
TEST(TracelayMenu, ObjectsNotFoundAreKeptAndSavedAgain)
{
    TempDir dir;
    // The octal escape ends at \260, so the 4 after it is the object's number. The three records
    // share that number, and loading must accept this.
    const auto record = [](const std::string& name, const std::string& rest) {
        return "Objet n\2604\n\tNom du fichier : " + name + "\n\tPosition de depart : " + rest +
               "\n\n";
    };
    const std::string header = "DONNEES D'UN CIRCUIT\nLe Circuit\n"
                               "Point gauche : \n\tx = 99\n\ty = 50\n\tz = 74\n"
                               "Point droite : \n\tx = 100\n\ty = 50\n\tz = -74\n"
                               "Direction : 0\n\nLes objets de la scene.\n";
    // The first and third objects name the same file, so only their position, scale and direction
    // tell them apart in the saved order.
    const std::string a = "x=10, y=0, z=-300\n\tEchelle : 2.000000\n\tDirection : 90";
    const std::string b = "x=-5, y=1, z=400\n\tEchelle : 0.500000\n\tDirection : -45";
    const std::string c = "x=0, y=0, z=0\n\tEchelle : 1.000000\n\tDirection : 0";
    dir.write("Circuits/ailleurs.cir", header + record("Objets/arbre.ogl", a) +
                                           record("Objets/tribune.ogl", b) +
                                           record("Objets/arbre.ogl", c));
    Program p(TRACELAY_BIN, {}, dir.path());
    const std::string wid = p.wait_window(WINDOW);
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(choose(wid, ROW_FILE, ROW_LOAD));
    ASSERT_TRUE(p.wait_stdout(LOAD_PROMPT));
    p.write_stdin("Circuits/ailleurs.cir\n");
    // arbre.ogl is placed twice but reported once, while the count of 3 is of placements, not of
    // files. A repeated line would break the match.
    const std::string loaded = LOAD_PROMPT +
                               "Impossible d'ouvrir le fichier Objets/arbre.ogl !\n"
                               "Impossible d'ouvrir le fichier Objets/tribune.ogl !\n"
                               "3 objets introuvables, gard\351s dans le circuit sans \352tre "
                               "dessin\351s : la sauvegarde les r\351\351crit.\n"
                               "Chargement OK !";
    ASSERT_TRUE(p.wait_stdout(loaded)) << p.stdout_bytes();

    ASSERT_TRUE(choose(wid, ROW_FILE, ROW_SAVE));
    ASSERT_TRUE(p.wait_stdout(loaded + SAVE_PROMPT));
    p.write_stdin("Circuits/copie.cir\n");
    ASSERT_TRUE(p.wait_stdout(loaded + SAVE_PROMPT + SAVE_OK));
    // Objects whose file was not found are written back with number -1 in place of the 4 they were
    // loaded with; the other fields must return unchanged.
    const auto kept = [](const std::string& name, const std::string& rest) {
        return "Objet n\260-1\n\tNom du fichier : " + name + "\n\tPosition de depart : " + rest +
               "\n\n";
    };
    // Order c, b, a: the reverse of the loaded file.
    EXPECT_EQ(dir.read("Circuits/copie.cir"), header + kept("Objets/arbre.ogl", c) +
                                                  kept("Objets/tribune.ogl", b) +
                                                  kept("Objets/arbre.ogl", a));
    p.keys(wid, {"Escape"});
    EXPECT_EQ(p.wait_exit(), 0);
}

// Back from full screen the window takes the size it opened with: the usual 640 x 480, or
// the one -geometry gave.
TEST(TracelayMenu, FullScreenTwiceReturnsToWindowSize)
{
    // An empty argument list tests the default size, the other row a size asked for on the command
    // line. The +10+10 position is not checked.
    const struct {
        std::vector<std::string> args;
        int width, height;
    } starts[] = {{{}, 640, 480}, {{"-geometry", "800x600+10+10"}, 800, 600}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.width);
        TempDir dir;
        Program p(TRACELAY_BIN, start.args, dir.path());
        const std::string wid = p.wait_window(WINDOW);
        ASSERT_FALSE(wid.empty());
        // The window changes size some time after the menu choice, so the size is polled rather
        // than read once.
        const auto sized = [&](int width, int height) {
            return wait_until([&] {
                const WindowGeometry g = window_geometry(wid);
                return g.width == width && g.height == height;
            });
        };
        EXPECT_TRUE(sized(start.width, start.height));
        ASSERT_TRUE(choose(wid, ROW_DISPLAY, ROW_FULL_SCREEN));
        // Full screen is expected to fill a display of 1280 x 1024; on an X server with another
        // screen size this fails.
        EXPECT_TRUE(sized(1280, 1024));
        // `sized` gives only true or false; reading the size again makes a failure print the
        // actual numbers.
        WindowGeometry g = window_geometry(wid);
        EXPECT_EQ(g.width, 1280);
        EXPECT_EQ(g.height, 1024);
        // The same row switches back, so this second choice must restore the starting size, not a
        // fixed one.
        ASSERT_TRUE(choose(wid, ROW_DISPLAY, ROW_FULL_SCREEN));
        EXPECT_TRUE(sized(start.width, start.height));
        g = window_geometry(wid);
        EXPECT_EQ(g.width, start.width);
        EXPECT_EQ(g.height, start.height);
        p.keys(wid, {"Escape"});
        EXPECT_EQ(p.wait_exit(), 0);
    }
}

}  // namespace
