// A modder's world through the suite as a user takes it: 1,400 sections and 2,000 placed stands,
// two more objects whose files are missing, loaded in the circuit editor and saved again; the
// saved file checked by ogltool (only the two missing files said) and driven in korvex.
#include "common/circuit_file.h"
#include "common/file_io.h"
#include "tests/korvex/e2e_world.h"
#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr int SECTIONS = 1400;
constexpr int STANDS = 2000;

const std::string EDITOR_WINDOW = "^Korvex - Editeur de circuit -$";
const std::string LOAD_PROMPT =
    "CHARGEMENT D'UN CIRCUIT :\nEntrer le nom de fichier \340 charger :";
const std::string SAVE_PROMPT = "SAUVEGARDE DE FICHIER :\nEntrer le nom du fchier de sauvegarde :";

enum FileRow { ROW_LOAD = 0, ROW_SAVE = 1 };

int count_of(const std::string& text, const std::string& part)
{
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

bool choose_file_row(const std::string& wid, int row)
{
    click_in_window(wid, 60, 60, 3);
    const std::string top = wait_menu(1);
    if (top.empty()) return false;
    hover_menu_row(top, 0);
    const std::string sub = wait_menu(2);
    if (sub.empty()) return false;
    choose_menu_row(sub, row);
    return true;
}

// Strong colours above the car, where only the stands' crowd texture has them (the sky is
// pale, the ground green, the stands' frames grey).
int crowd_pixels(const Screenshot& s)
{
    int n = 0;
    for (int y = 0; y < s.height * 5 / 8; ++y)
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t p = s.pixel(x, y);
            const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF),
                      b = static_cast<int>(p & 0xFF);
            const bool green = g > 2 * r && g > 2 * b;
            n += !green && std::max({r, g, b}) - std::min({r, g, b}) > 80 ? 1 : 0;
        }
    return n;
}

// An oval of radial sections, closed, the stands on either side of it, and two objects at the end
// whose files nobody has.
Circuit big_circuit()
{
    const auto oval = [](double a, double grow) {
        return std::array<double, 2>{3300 + (6000 + grow) * std::sin(a),
                                     1200 + (4000 + grow) * (1 - std::cos(a)) - grow};
    };
    Circuit circuit;
    for (int i = 0; i <= SECTIONS; ++i) {
        const double a = 2 * std::numbers::pi * (i % SECTIONS) / SECTIONS;
        const auto c = oval(a, 0);
        const double tx = 6000 * std::cos(a), tz = 4000 * std::sin(a);
        const double k = 150 / std::hypot(tx, tz);
        const auto at = [&](double side) {
            return CircuitPoint{static_cast<int>(c[0] - side * k * tz), 50,
                                static_cast<int>(c[1] + side * k * tx)};
        };
        circuit.sections.push_back({at(1), at(-1), i % SECTIONS * 360 / SECTIONS});
    }
    for (int i = 0; i < STANDS + 2; ++i) {
        const double a = 2 * std::numbers::pi * i / STANDS;
        const auto c = oval(a, i % 2 == 0 ? 400 : -400);
        circuit.objects.push_back(
            {i,
             i < STANDS ? "Objets/tribune.ogl" : "Objets/absent" + std::to_string(i) + ".ogl",
             {static_cast<int>(c[0]), 50, static_cast<int>(c[1])},
             0.5f,
             static_cast<int>(90 - a * 180 / std::numbers::pi)});
    }
    return circuit;
}

TEST(BigWorld, LoadedAndSavedInTheEditorCheckedAndDriven)
{
    TempDir dir;
    for (const char* f : {"Objets/tribune.ogl", "Textures/foule.rgb"})
        dir.write(f, read_whole_file(std::string(SOURCE_DIR) + "/data/" + f).value());
    for (const char* f :
         {"Objets/moto.ogl", "Objets/formula1.ogl", "Objets/pilote.ogl", "Objets/piloteF1.ogl"})
        dir.write(f, read_whole_file(std::string(TEST_FIXTURES) + "/korvex/world/" + f).value());
    const Circuit circuit = big_circuit();
    dir.write("Circuits/Grand.cir", format_circuit_file(circuit));

    // The editor: loaded, the two missing files said once each and kept, then saved.
    {
        Program editor(TRACELAY_BIN, {}, dir.path());
        const std::string wid = editor.wait_window(EDITOR_WINDOW);
        ASSERT_FALSE(wid.empty());
        ASSERT_TRUE(choose_file_row(wid, ROW_LOAD));
        ASSERT_TRUE(editor.wait_stdout(LOAD_PROMPT));
        editor.write_stdin("Circuits/Grand.cir\n");
        // The loader's lines of each placement come first, as the editor prints them.
        const std::string kept = "2 objets introuvables, gard\351s dans le circuit sans \352tre "
                                 "dessin\351s : la sauvegarde les r\351\351crit.\n"
                                 "Chargement OK !";
        ASSERT_TRUE(editor.wait_stdout(kept, 60s));
        const std::string out = editor.stdout_bytes();
        for (const char* name : {"absent2000", "absent2001"}) {
            const std::string line =
                std::string("Impossible d'ouvrir le fichier Objets/") + name + ".ogl !\n";
            EXPECT_EQ(count_of(out, line), 1) << line;
        }
        ASSERT_TRUE(choose_file_row(wid, ROW_SAVE));
        ASSERT_TRUE(editor.wait_stdout(kept + SAVE_PROMPT));
        editor.write_stdin("Circuits/Copie.cir\n");
        ASSERT_TRUE(editor.wait_stdout("Sauvegarde termin\351e. \n", 60s));
        editor.keys(wid, {"Escape"});
        EXPECT_EQ(editor.wait_exit(), 0);
    }
    // Every section and object back, the objects in the editor's reversed order.
    const auto saved = read_circuit_file(dir.file("Circuits/Copie.cir"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->sections, circuit.sections);
    ASSERT_EQ(saved->objects.size(), circuit.objects.size());
    std::vector<CircuitObject> expected(circuit.objects.rbegin(), circuit.objects.rend());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        expected[i].number = saved->objects[i].number;
        ASSERT_EQ(saved->objects[i], expected[i]) << "object " << i;
    }

    // ogltool's check of the saved file finds only the two missing files.
    const std::string check = command_output("cd '" + dir.path() + "' && '" + OGLTOOL_BIN +
                                             "' check Circuits/Copie.cir 2>&1");
    EXPECT_EQ(std::count(check.begin(), check.end(), '\n'), 2) << check;
    EXPECT_NE(check.find("Objets/absent2000.ogl"), std::string::npos) << check;
    EXPECT_NE(check.find("Objets/absent2001.ogl"), std::string::npos) << check;

    // korvex drives it, the stands in view, and ends on ESC.
    Program korvex(KORVEX_BIN, {"Circuits/Copie.cir"}, dir.path());
    const std::string wid = korvex.wait_window("^Korvex$");
    ASSERT_FALSE(wid.empty());
    ASSERT_TRUE(korvex.wait_stdout("'Objets/formula1.ogl'"));
    korvex.keys(wid, {"Return"});
    ASSERT_TRUE(korvex.wait_stdout(" km/h", 60s)) << korvex.stdout_bytes().substr(0, 2000);
    EXPECT_NE(korvex.stdout_bytes().find("Objets/absent2000.ogl"), std::string::npos);
    // On the road, the stands' crowds along the horizon.
    const Screenshot shot = korvex_e2e::shoot(wid, dir, "drive", [](const Screenshot& s) {
        return korvex_e2e::road_across(s) && crowd_pixels(s) > 500;
    });
    EXPECT_TRUE(korvex_e2e::road_across(shot));
    EXPECT_GT(crowd_pixels(shot), 500);
    korvex.keys(wid, {"Escape"});
    EXPECT_EQ(korvex.wait_exit(), 0);
}

}  // namespace
