// korvex on the hostile files: each circuit as "Circuits/Velmo.cir", each object as a vehicle
// file (three to a start: the car's body and driver, and the motorbike) and as an object the
// circuit places. Every start shows the vehicles, drives, answers UP, and ends on ESC with 0.
#include "tests/hostile/hostile.h"

#include <filesystem>

using namespace hostile;

namespace {

// A well-formed circuit that places the given objects beside its road.
std::string circuit_placing(const std::vector<std::string>& objects)
{
    std::string text = "DONNEES D'UN CIRCUIT\nLe Circuit\n";
    for (int x : {3000, 3600})
        text += "Point gauche : \n\tx = " + std::to_string(x) +
                "\n\ty = 0\n\tz = 1000\n"
                "Point droite : \n\tx = " +
                std::to_string(x) +
                "\n\ty = 0\n\tz = 1400\n"
                "Direction : 0\n\n";
    text += "Les objets de la scene.\n";
    for (const std::string& o : objects)
        text += "Objet n\2601\n\tNom du fichier : " + o +
                "\n\tPosition de depart : x=3400, y=0, z=900\n\tEchelle : 1.000000\n"
                "\tDirection : 0\n\n";
    return text;
}

TEST(HostileKorvex, EveryCircuitAndObjectStartsDrivesAndEnds)
{
    TempDir dir;
    make_files(dir);
    const std::vector<HostileFile> circuits = of_kind("circuit");
    std::vector<std::string> objects = object_names();
    leave_out_million_when_sanitized(objects);
    last_in_group(objects, 3);  // the motorbike's place: drawn on the selection screen only
    const std::size_t starts = std::max(circuits.size() + 1, (objects.size() + 2) / 3);
    namespace fs = std::filesystem;
    fs::create_directories(dir.file("Objets"));
    fs::create_directories(dir.file("Circuits"));

    for (std::size_t i = 0; i < starts; ++i) {
        // Three objects a start, the well-formed square once they run out.
        std::vector<std::string> three;
        for (std::size_t k = 0; k < 3; ++k)
            three.push_back(3 * i + k < objects.size() ? objects[3 * i + k] : "carre.ogl");
        for (std::size_t k = 0; k < 3; ++k) {
            const char* vehicle[] = {"Objets/formula1.ogl", "Objets/piloteF1.ogl",
                                     "Objets/moto.ogl"};
            fs::copy_file(dir.file(three[k]), dir.file(vehicle[k]),
                          fs::copy_options::overwrite_existing);
        }
        dir.write("Objets/pilote.ogl", dir.read("carre.ogl"));
        // The circuits in turn; the last start drives on one that places its three objects.
        const std::string circuit = i < circuits.size() ? circuits[i].name : "";
        if (!circuit.empty())
            fs::copy_file(dir.file(circuit), dir.file("Circuits/Velmo.cir"),
                          fs::copy_options::overwrite_existing);
        else dir.write("Circuits/Velmo.cir", circuit_placing(three));
        SCOPED_TRACE("circuit " + (circuit.empty() ? std::string("placing them") : circuit) +
                     ", objects " + three[0] + " " + three[1] + " " + three[2]);

        Program korvex(KORVEX_BIN, {}, dir.path());
        const std::string wid = korvex.wait_window("^Korvex$", 60s);
        ASSERT_FALSE(wid.empty());
        EXPECT_TRUE(korvex.wait_stdout(end_of_reading("Objets/formula1.ogl"), 60s));
        EXPECT_TRUE(korvex.wait_stdout(end_of_reading("Objets/moto.ogl"), 60s));
        korvex.keys(wid, {"Return"});
        ASSERT_TRUE(korvex.wait_stdout(" km/h", 120s)) << korvex.stdout_bytes().substr(0, 2000);
        EXPECT_NE(korvex.stdout_bytes().find(end_of_reading("Objets/piloteF1.ogl")),
                  std::string::npos);
        // UP is handled between frames: the speed line goes on being rewritten after it.
        const std::size_t before = count_of(korvex.stdout_bytes(), " km/h");
        korvex.keys(wid, {"Up", "Up", "Up"});
        EXPECT_TRUE(
            wait_until([&] { return count_of(korvex.stdout_bytes(), " km/h") > before + 3; }, 60s));
        korvex.keys(wid, {"Escape"});
        EXPECT_EQ(korvex.wait_exit(60s), 0);
        expect_no_sanitizer_report(korvex.stderr_bytes());
        if (std::find(three.begin(), three.end(), "textures.ogl") != three.end())
            expect_texture_answers(korvex.stderr_bytes());
        if (HasFatalFailure()) return;
    }
}

}  // namespace
