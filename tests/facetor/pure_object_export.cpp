// Exporting the edited object: the exact bytes, the round trip through import, and failed
// writes that must keep the file that was there.
#include "facetor/object_io.h"
#include "facetor/object_model.h"

#include "tests/facetor/pure_io_support.h"

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>

namespace {

using namespace facetor;
using namespace facetor_test;

// Exports with stdout captured; the printed text goes to `printed`.
bool export_to(const std::string& path, std::string& printed)
{
    // gtest allows one stdout capture at a time, so a caller must have none open here. The text is
    // fetched on success and failure alike, which ends the capture.
    testing::internal::CaptureStdout();
    const bool ok = export_object_file(path);
    printed = testing::internal::GetCapturedStdout();
    return ok;
}

std::string saved_message(const std::string& path)
{
    // \351 is the octal escape for the single Latin-1 byte 0xE9 (é). Messages are compared byte
    // for byte, so a UTF-8 é, which takes two bytes, would not match.
    return "Fichier de donn\351es '" + path + "' sauvegard\351.\n\n";
}

std::string failed_message(const std::string& path)
{
    return "Impossible de cr\351er le fichier " + path + " !\n";
}

// Colour parts carry six decimals, coordinates are parted by two tabs, and a blank line closes the
// block. The text serves both as expected output and as the old content that a failed write must
// leave alone.
const std::string SQUARE_FILE = "POLY:\n"
                                "Color: 1.000000 0.000000 0.000000 1.000000\n"
                                "Size: 4\n"
                                "Points:\n"
                                " -10\t\t-10\t\t0\n"
                                " -10\t\t10\t\t0\n"
                                " 10\t\t10\t\t0\n"
                                " 10\t\t-10\t\t0\n"
                                "\n";

void make_square()
{
    // Red is not in the start palette, so on a fresh model it takes index 2. The corners go in the
    // order SQUARE_FILE lists them.
    make_polygon({{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}, {10, -10, 0}},
                 find_or_add_colour(1, 0, 0, 1));
}

class ExportFixture : public FreshModel {
public:
    // A texture loaded under a name of our choosing, as "Importer une texture..." would.
    int load_texture(const std::string& name)
    {
        // The copy has to be on disk before the lookup, which reads the image. The table keeps the
        // full path as the name, and export prints that path on the "Texture:" line.
        dir.write(name, read_bytes(fixture("blue_2x2.rgb")));
        return find_or_add_texture(dir.file(name));
    }

    ScratchDir dir;
};

struct ExportCase {
    const char* name;
    // Takes the fixture so that a case can load textures from the running test's own folder;
    // load_texture and dir are public for this.
    std::function<void(ExportFixture&)> build;
    std::string expected;  // "$D" stands for the scratch folder
};

class Export : public ExportFixture, public testing::WithParamInterface<ExportCase> {};

std::string replace_all(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text cannot loop. `from` must not be empty, as an empty text matches at every position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to), at += to.size();
    return text;
}

TEST_P(Export, WritesTheExactLines)
{
    GetParam().build(*this);
    const std::string path = dir.file("out.ogl");
    std::string printed;
    ASSERT_TRUE(export_to(path, printed));
    // "$D" can be filled in only at run time, because the scratch folder gets a fresh name for
    // each test.
    EXPECT_EQ(read_bytes(path), replace_all(GetParam().expected, "$D", dir.path()));
    EXPECT_EQ(printed, saved_message(path));
}

// The last argument turns the case name into part of the test name, so names must be unique and
// hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Export,
    testing::Values(
        ExportCase{"worked_square", [](ExportFixture&) { make_square(); }, SQUARE_FILE},
        ExportCase{"empty_object", [](ExportFixture&) {}, ""},
        ExportCase{"textured_polygon",
                   [](ExportFixture& t) {
                       const int texture = t.load_texture("wood.rgb");
                       make_polygon({{1, 2, 3}, {-4, 5, -6}, {7, -8, 9}},
                                    find_or_add_colour(0.5f, 0.25f, 0.125f, 0.75f), texture);
                   },
                   "POLY:\nColor: 0.500000 0.250000 0.125000 0.750000\nTexture: $D/wood.rgb\n"
                   "Size: 3\nPoints:\n 1\t\t2\t\t3\n -4\t\t5\t\t-6\n 7\t\t-8\t\t9\n\n"},
        // A colour-only polygon is its colour and texture lines alone, its points not written;
        // the polygons after it are written as usual.
        ExportCase{"colour_only_then_normal",
                   [](ExportFixture& t) {
                       make_polygon({{5, 5, 5}}, 1, -1, true);
                       make_polygon({}, 0, t.load_texture("t.rgb"), true);
                       make_polygon({{0, 0, 0}}, 0);
                   },
                   "Color: 1.000000 1.000000 1.000000 1.000000\n"
                   "Color: 0.000000 0.000000 0.000000 1.000000\nTexture: $D/t.rgb\n"
                   "POLY:\nColor: 0.000000 0.000000 0.000000 1.000000\nSize: 1\nPoints:\n"
                   " 0\t\t0\t\t0\n\n"},
        ExportCase{"no_points", [](ExportFixture&) { make_polygon({}, 1); },
                   "POLY:\nColor: 1.000000 1.000000 1.000000 1.000000\nSize: 0\nPoints:\n\n"},
        // Colours are written as stored, however far outside 0 to 1.
        ExportCase{"colour_out_of_range",
                   [](ExportFixture&) { make_polygon({}, find_or_add_colour(-0.5f, 2, 10, 0)); },
                   "POLY:\nColor: -0.500000 2.000000 10.000000 0.000000\nSize: 0\nPoints:\n\n"},
        // The largest floats print with up to 46 bytes each: the line is written whole.
        ExportCase{"colour_of_huge_components",
                   [](ExportFixture&) {
                       // The expected digits are those of the nearest float: 1e30f is stored as
                       // 1000000015047466219876688855040. 3.4e38f has 39 digits before the point,
                       // which with the point and six decimals makes 46 bytes.
                       make_polygon({{1, 2, 3}}, find_or_add_colour(1e30f, 2e30f, 3e30f, 3.4e38f));
                   },
                   "POLY:\nColor: 1000000015047466219876688855040.000000 "
                   "2000000030094932439753377710080.000000 2999999894026671207801419726848.000000 "
                   "339999995214436424907732413799364296704.000000\n"
                   "Size: 1\nPoints:\n 1\t\t2\t\t3\n\n"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ExportFixture, ExportImportExportGivesTheSameFileAndObject)
{
    const int texture = load_texture("brick.rgb");
    make_square();
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. Both
    // int limits must survive the trip through text.
    make_polygon({{-1, -2, -3}, {100000, -2147483647 - 1, 2147483647}, {0, 0, 1}},
                 find_or_add_colour(0.2f, 0.4f, 0.6f, 0.5f), texture);
    make_polygon({{3, 3, 3}}, 1);
    make_polygon({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}}, 0, texture);
    // A copy, not a reference: the import below replaces the list, and the old polygons are still
    // needed for the comparison.
    const auto polygons_before = object_model.polygon_list;
    object_model.selected_polygon = first_polygon();
    object_model.selected_point = 2;

    std::string printed;
    const std::string first = dir.file("first.ogl");
    ASSERT_TRUE(export_to(first, printed));
    EXPECT_EQ(object_model.selected_polygon, first_polygon());  // export changes nothing
    EXPECT_EQ(object_model.selected_point, 2);

    testing::internal::CaptureStdout();
    ASSERT_TRUE(import_object_file(first));
    testing::internal::GetCapturedStdout();
    const std::string second = dir.file("second.ogl");
    ASSERT_TRUE(export_to(second, printed));

    EXPECT_EQ(read_bytes(second), read_bytes(first));
    ASSERT_EQ(object_model.polygon_list.size(), polygons_before.size());
    // Walks the copy in step with the new list; the size check above keeps it from running past
    // the end.
    auto before = polygons_before.begin();
    for (const Polygon& after : object_model.polygon_list) {
        // Indexes can be compared directly because import keeps the palette and texture table, so
        // equal colours and names find their old entries again.
        EXPECT_EQ(after.colour, before->colour);
        EXPECT_EQ(after.texture, before->texture);
        EXPECT_EQ(after.colour_only, before->colour_only);
        EXPECT_EQ(after.points, before->points);
        ++before;
    }
    // Black and white from the start, red from the square and the half-transparent colour make 4.
    // A part that changed in the round trip would have added a fifth.
    EXPECT_EQ(object_model.colour_count, 4);
    EXPECT_EQ(object_model.texture_count, 1);
}

// Restores the file size limit and the signal it raises when a test lowered them.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // SIGXFSZ ends the process by default. Ignoring it before the limit drops makes an
        // oversized write fail with an error that the exporter can report.
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit is lowered; with the hard limit unchanged, an unprivileged process
        // may raise it again in the destructor.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        // The limit goes back up before the signal handler returns, so no write can meet the low
        // limit with the default action in force.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_handler_)(int) = nullptr;
};

TEST_F(ExportFixture, FailedWriteKeepsTheOldFileAndSaysSo)
{
    const std::string path = dir.write("kept.ogl", SQUARE_FILE);
    Points many;
    // A point line takes at least 9 bytes, so 200 of them need 1800 or more and are sure to pass
    // the 1024-byte limit below.
    for (int i = 0; i < 200; ++i) many.push_back({i, -i, i * 1000});
    make_polygon(many, 1);

    std::string printed;
    {
        // Like a full disk: the write stops part way through.
        const FileSizeLimit limit(1024);
        EXPECT_FALSE(export_to(path, printed));
    }
    EXPECT_EQ(printed, failed_message(path));
    EXPECT_EQ(read_bytes(path), SQUARE_FILE);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"kept.ogl"});  // no leftovers
    EXPECT_EQ(object_model.polygon_list.size(), 1u);
}

TEST_F(ExportFixture, TargetThatCannotBeCreatedFailsWithTheMessage)
{
    make_square();
    std::filesystem::create_directory(dir.file("folder.ogl"));
    dir.write("plain_file", "x");
    // Three different causes: the target is itself a folder, its parent does not exist, and its
    // parent is a plain file.
    for (const std::string& path :
         {dir.file("folder.ogl"), dir.file("no_such_folder/a.ogl"), dir.file("plain_file/a.ogl")}) {
        SCOPED_TRACE(path);
        std::string printed;
        EXPECT_FALSE(export_to(path, printed));
        EXPECT_EQ(printed, failed_message(path));
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.ogl")));
    EXPECT_EQ(read_bytes(dir.file("plain_file")), "x");
}

TEST_F(ExportFixture, ExportReplacesAnExistingFile)
{
    const std::string path = dir.write("old.ogl", "something else entirely\n");
    make_square();
    std::string printed;
    ASSERT_TRUE(export_to(path, printed));
    EXPECT_EQ(read_bytes(path), SQUARE_FILE);

    // The second export shrinks the file to nothing, so any bytes left over from the square would
    // show.
    clear_object();
    ASSERT_TRUE(export_to(path, printed));
    EXPECT_EQ(read_bytes(path), "");
    EXPECT_EQ(printed, saved_message(path));
}

}  // namespace
