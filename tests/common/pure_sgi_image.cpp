// The SGI decoder against hand-made images and run-length packets and malformed images that
// must be rejected without a crash; the file reader against files written by other tools.
#include "common/file_io.h"
#include "common/sgi_image.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds SGI images byte by byte in memory and checks what the decoder and the file reader make of
// them. The helpers produce file contents as strings; decode runs one string through
// decode_rgb_image with and without notes, and hands back the plain call's outcome for comparison
// with expected pixels or an exact refusal text. SgiFiles repeats this through a temporary folder
// and read_rgb_image, where a refusal shows on standard error instead of in a reason string. The
// last test covers fit_texture_256 and needs no SGI bytes.
struct Bytes {
    std::vector<unsigned char> b;
    void u8(unsigned v) { b.push_back(static_cast<unsigned char>(v)); }
    // High byte first, the order of SGI files: 474 is 0x01DA and goes out as 01 DA. u32 builds on
    // this with its high half first.
    void u16(unsigned v) { u8(v >> 8), u8(v & 0xFF); }
    void u32(std::uint32_t v) { u16(v >> 16), u16(v & 0xFFFF); }
    // Zero-fills up to n, but would also cut a buffer already longer than n, so call it while the
    // contents are still shorter.
    void pad_to(std::size_t n) { b.resize(n, 0); }
    std::string str() const { return std::string(b.begin(), b.end()); }
};

// The fields fill 12 bytes: magic at 0, storage at 2, bytes per channel at 3, dimension at 4, then
// width, height and channels at 6, 8 and 10. Zeros follow up to 512, where the pixel data or the
// row tables begin.
Bytes header(unsigned storage, unsigned width, unsigned height, unsigned channels,
             unsigned magic = 474)
{
    Bytes h;
    h.u16(magic);
    h.u8(storage), h.u8(1);
    h.u16(channels > 1 ? 3 : 2);
    h.u16(width), h.u16(height), h.u16(channels);
    h.pad_to(512);
    return h;
}

// A run-length file whose rows (row y of channel z at index y + z * height) are given stored.
std::string rle_file(unsigned width, unsigned height, unsigned channels,
                     const std::vector<std::vector<unsigned char>>& rows)
{
    Bytes f = header(1, width, height, channels);
    // Row data starts after the header and two tables of four bytes per row: all the offsets, then
    // all the lengths. With two rows the first lies at 512 + 16 = 528; if it is seven bytes long,
    // the second lies at 535.
    std::uint32_t offset = 512 + 8 * static_cast<std::uint32_t>(rows.size());
    for (const auto& r : rows) f.u32(offset), offset += static_cast<std::uint32_t>(r.size());
    for (const auto& r : rows) f.u32(static_cast<std::uint32_t>(r.size()));
    for (const auto& r : rows) f.b.insert(f.b.end(), r.begin(), r.end());
    return f.str();
}

struct Result {
    std::unique_ptr<unsigned char[]> pixels;
    // -1 is no possible size, so a test can tell that a refusal left these alone.
    int width = -1, height = -1, components = -1;
    std::string reason;
    std::string err;  // what was printed on standard error
};

Result decode(const std::string& bytes)
{
    Result r;
    // Capture covers this one call and has to end before the second decoding, so err holds nothing
    // the call with notes may print.
    testing::internal::CaptureStderr();
    r.pixels = decode_rgb_image(bytes, r.width, r.height, r.components, r.reason);
    r.err = testing::internal::GetCapturedStderr();
    // Asked for notes, as a checker asks, the decoder decides the same, and notes a refusal
    // exactly when it refuses.
    int width = -1, height = -1, components = -1;
    std::string reason;
    std::vector<SgiNote> notes;
    const auto noted = decode_rgb_image(bytes, width, height, components, reason, &notes);
    EXPECT_EQ(noted != nullptr, r.pixels != nullptr);
    EXPECT_EQ(reason, r.reason);
    EXPECT_EQ(width, r.width);
    EXPECT_EQ(height, r.height);
    EXPECT_EQ(components, r.components);
    // The sizes mean something only when both calls gave pixels; after a refusal they are still
    // -1. The buffer has four bytes a pixel whatever the number of channels in the file.
    if (noted && r.pixels) {
        EXPECT_EQ(std::memcmp(noted.get(), r.pixels.get(), std::size_t(width) * height * 4), 0);
    }
    const bool refused_note =
        std::any_of(notes.begin(), notes.end(), [](const SgiNote& n) { return n.refused; });
    EXPECT_EQ(refused_note, r.pixels == nullptr);
    return r;
}

TEST(SgiDecode, OneChannelVerbatimExpandsToGreyWithOpaqueAlpha)
{
    Bytes f = header(0, 256, 256, 1, 0x1234);  // the magic number is not checked
    // Fills the single plane after the header with 100, which is the 0x64 expected three times in
    // each pixel below, followed by alpha 255 (octal 377).
    f.b.resize(512 + 256 * 256, 100);
    const auto r = decode(f.str());
    ASSERT_TRUE(r.pixels);
    EXPECT_EQ(r.components, 1);
    EXPECT_EQ(r.width, 256);
    EXPECT_EQ(r.err, "");
    for (std::size_t i = 0; i < 256 * 256; ++i) {
        ASSERT_EQ(std::memcmp(r.pixels.get() + 4 * i, "\x64\x64\x64\377", 4), 0) << i;
    }
}

TEST(SgiDecode, VerbatimPlanesAndRowsBottomFirst)
{
    // 2 x 2, two channels: grey then alpha, rows in stored order.
    Bytes f = header(0, 2, 2, 2);
    // The planes are stored whole, one after the other: four grey values, then four alphas. Pixel
    // 0 therefore takes byte 0 and byte 4 of the data, giving 10, 10, 10, 1.
    for (unsigned v : {10, 20, 30, 40, 1, 2, 3, 4}) f.u8(v);
    const auto r = decode(f.str());
    ASSERT_TRUE(r.pixels);
    EXPECT_EQ(r.components, 2);
    const unsigned char expected[] = {10, 10, 10, 1, 20, 20, 20, 2, 30, 30, 30, 3, 40, 40, 40, 4};
    EXPECT_EQ(std::memcmp(r.pixels.get(), expected, sizeof expected), 0);
}

TEST(SgiDecode, RunLengthPackets)
{
    // Row 0: 0x83 copies three bytes, 0x05 repeats one byte five times, 0x00 ends the row.
    // Row 1: a repeat of eight.
    const auto r = decode(rle_file(8, 2, 1, {{0x83, 7, 8, 9, 0x05, 50, 0x00}, {0x08, 60, 0x00}}));
    ASSERT_TRUE(r.pixels);
    const unsigned char row0[] = {7, 8, 9, 50, 50, 50, 50, 50};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(r.pixels[4 * x], row0[x]);
        EXPECT_EQ(r.pixels[4 * x + 3], 255);
        // Row 1 starts 8 pixels * 4 bytes = 32 bytes into the buffer.
        EXPECT_EQ(r.pixels[32 + 4 * x], 60);
    }
}

struct BadFile {
    const char* name;
    std::string bytes;
    const char* reason;  // French, Windows-1252, as every text of the suite
};

class SgiRejects : public testing::TestWithParam<BadFile> {};

// Runs once per BadFile. The reason must match to the byte, so a file refused on other grounds
// than the intended one fails here too.
TEST_P(SgiRejects, WithAReasonNoBufferAndNothingPrinted)
{
    const auto r = decode(GetParam().bytes);
    EXPECT_FALSE(r.pixels);
    EXPECT_EQ(r.reason, GetParam().reason);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.width, -1);  // out-arguments untouched
    EXPECT_EQ(r.height, -1);
    EXPECT_EQ(r.components, -1);
}

std::string verbatim_cut_short()
{
    Bytes f = header(0, 16, 16, 3);
    // One byte short of the 768 that three planes of 16 x 16 need.
    f.b.resize(512 + 16 * 16 * 3 - 1);
    return f.str();
}

std::string two_bytes_per_channel()
{
    Bytes f = header(0, 2, 2, 1);
    // Byte 3 of the header is the number of bytes per channel. The data is then sized to match, 2
    // * 2 * 2 = 8 bytes, so that the depth is the only ground for refusal.
    f.b[3] = 2;
    f.b.resize(512 + 8);
    return f.str();
}

std::string rle_table_outside_file()
{
    Bytes f = header(1, 4, 1, 1);
    // The only row claims three bytes at offset 100000, while the file ends at 512 + 8 = 520.
    f.u32(100000), f.u32(3);
    return f.str();
}

std::string huge_dimensions()
{
    // 65535 * 65535 * 4 is about 17 thousand million, beyond 32 bits. No data follows the header,
    // yet the expected reason is the size, so that must be judged before missing data is.
    Bytes f = header(0, 65535, 65535, 4);
    return f.str();
}

// Shared by four cases of a row four pixels wide: a repeat of six, a repeat of three, a copy of
// four with two bytes left, and a repeat with no byte to repeat. The octal escape stops after
// three digits, where a hexadecimal one would swallow the "e" that follows.
constexpr char NOT_WIDTH[] = "ligne compress\351e qui ne fait pas la largeur de l'image";

// The names become test names, so they must stay unique and hold only letters, digits and
// underscores. The 11-byte header lacks the last byte of its 12 bytes of fields, and
// rle_tables_cut_short has 3 bytes where 256 rows need 2048.
INSTANTIATE_TEST_SUITE_P(
    Cases, SgiRejects,
    testing::Values(
        BadFile{"empty", "", "fichier trop court pour un en-t\352te SGI"},
        BadFile{"header_only", header(0, 4, 4, 1).str().substr(0, 11),
                "fichier trop court pour un en-t\352te SGI"},
        BadFile{"zero_width", header(0, 0, 4, 1).str() + std::string(64, '\0'), "image vide"},
        BadFile{"zero_channels", header(0, 4, 4, 0).str() + std::string(64, '\0'), "image vide"},
        BadFile{"verbatim_cut_short", verbatim_cut_short(), "donn\351es de l'image coup\351es"},
        BadFile{"two_bytes_per_channel", two_bytes_per_channel(), "seul un octet par canal est lu"},
        BadFile{"huge_dimensions", huge_dimensions(), "image trop grande"},
        BadFile{"rle_tables_cut_short", header(1, 4, 64, 4).str() + "\1\2\3",
                "tables des lignes coup\351es"},
        BadFile{"rle_row_outside_file", rle_table_outside_file(),
                "ligne compress\351e hors du fichier"},
        BadFile{"rle_row_overruns_width", rle_file(4, 1, 1, {{0x06, 1, 0}}), NOT_WIDTH},
        BadFile{"rle_row_falls_short", rle_file(4, 1, 1, {{0x03, 1, 0}}), NOT_WIDTH},
        BadFile{"rle_literal_past_row_end", rle_file(4, 1, 1, {{0x84, 1, 2}}), NOT_WIDTH},
        BadFile{"rle_repeat_without_byte", rle_file(4, 1, 1, {{0x04}}), NOT_WIDTH}),
    [](const auto& info) { return std::string(info.param.name); });

// read_rgb_image: the file's bytes through the decoder, and the messages on standard error.
class SgiFiles : public testing::Test {
protected:
    // The process number keeps test programs running at the same time out of each other's folder.
    // Tests within one process share the name, so TearDown has to empty it between them.
    fs::path dir = fs::temp_directory_path() / ("sgi-test-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    std::string put(const std::string& name, const std::string& bytes)
    {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(write_file_atomically(path, bytes));
        return path;
    }

    // Leaves reason empty, since read_rgb_image has no argument for it: look for the message in
    // err.
    Result read(const std::string& path)
    {
        Result r;
        testing::internal::CaptureStderr();
        r.pixels = read_rgb_image(path, r.width, r.height, r.components);
        r.err = testing::internal::GetCapturedStderr();
        return r;
    }
};

TEST_F(SgiFiles, AFileThatCannotBeReadIsSaidInFrench)
{
    // A fifo nobody writes, a folder and a device: refused at once, never waited on.
    ASSERT_EQ(mkfifo((dir / "tube.rgb").c_str(), 0600), 0);
    fs::create_directory(dir / "dossier.rgb");
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {(dir / "absent.rgb").string(), "fichier absent"},
        {(dir / "tube.rgb").string(), "pas un fichier ordinaire"},
        {"/dev/zero", "pas un fichier ordinaire"},
        {(dir / "dossier.rgb").string(), "c'est un dossier"},
    };
    for (const Case& c : cases) {
        const auto r = read(c.path);
        EXPECT_FALSE(r.pixels);
        EXPECT_EQ(r.err, c.path + ": " + c.reason + "\n");
        EXPECT_EQ(r.width, -1);  // out-arguments untouched
    }
}

TEST_F(SgiFiles, ReadsAFileAsItsBytesDecodeAndPrintsTheReasonOfARejection)
{
    const std::string good_bytes =
        rle_file(8, 2, 1, {{0x83, 7, 8, 9, 0x05, 50, 0x00}, {0x08, 60, 0x00}});
    const auto from_file = read(put("good.rgb", good_bytes));
    const auto from_memory = decode(good_bytes);
    ASSERT_TRUE(from_file.pixels);
    EXPECT_EQ(from_file.err, "");
    EXPECT_EQ(from_file.width, 8);
    EXPECT_EQ(from_file.height, 2);
    EXPECT_EQ(from_file.components, 1);
    EXPECT_EQ(std::memcmp(from_file.pixels.get(), from_memory.pixels.get(), 8 * 2 * 4), 0);

    for (const std::string& bad : {verbatim_cut_short(), two_bytes_per_channel(), std::string()}) {
        const std::string path = put("bad.rgb", bad);
        const auto r = read(path);
        EXPECT_FALSE(r.pixels);
        // The expected text comes from decoding the same bytes in memory, which ties the printed
        // message to the decoder's reason.
        EXPECT_EQ(r.err, path + ": " + decode(bad).reason + "\n");
        EXPECT_EQ(r.width, -1);
    }
}

// Files written by ImageMagick, netpbm and Pillow, against Pillow's (or the source's) pixels.
TEST_F(SgiFiles, ReadsWhatOtherToolsWrite)
{
    const std::string script = std::string(SOURCE_DIR) + "/tests/common/make_sgi_peers.py";
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + dir.string()).c_str()), 0);
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".sgi") continue;
        SCOPED_TRACE(entry.path().filename().string());
        // The script leaves beside each .sgi file its raw pixels under the same name, four bytes
        // each: 37 * 23 * 4 = 3404 bytes.
        const auto expected =
            read_whole_file(fs::path(entry.path()).replace_extension(".expected"));
        ASSERT_TRUE(expected);
        const auto r = read(entry.path().string());
        ASSERT_TRUE(r.pixels) << r.err;
        EXPECT_EQ(r.width, 37);
        EXPECT_EQ(r.height, 23);
        ASSERT_EQ(expected->size(), std::size_t{37 * 23 * 4});
        EXPECT_EQ(std::memcmp(r.pixels.get(), expected->data(), expected->size()), 0);
        ++checked;
    }
    // Without a minimum, a folder with no .sgi file would pass with nothing compared.
    EXPECT_GE(checked, 10);  // every tool produced its files
}

TEST(TextureFitting, KeepsExactSizeAndRescalesOthers)
{
    std::vector<unsigned char> exact(TEXTURE_BYTES);
    // The values wrap modulo 256 and differ from byte to byte, so a shift or a swap of channels
    // would show.
    for (std::size_t i = 0; i < exact.size(); ++i) exact[i] = static_cast<unsigned char>(i * 7);
    const auto same = fit_texture_256(exact.data(), 256, 256);
    EXPECT_EQ(std::memcmp(same.get(), exact.data(), TEXTURE_BYTES), 0);

    // A 2 x 1 image: left red, right blue; the fitted texture keeps red at the left edge and
    // blue at the right, on every row.
    const unsigned char tiny[] = {255, 0, 0, 255, 0, 0, 255, 255};
    const auto fitted = fit_texture_256(tiny, 2, 1);
    ASSERT_TRUE(fitted);
    for (int y : {0, 128, 255}) {
        const unsigned char* row = fitted.get() + static_cast<std::size_t>(y) * 256 * 4;
        EXPECT_EQ(row[0], 255);
        EXPECT_EQ(row[2], 0);
        // The last pixel of a row starts at 255 * 4 = 1020.
        EXPECT_EQ(row[255 * 4], 0);
        EXPECT_EQ(row[255 * 4 + 2], 255);
        EXPECT_EQ(row[3], 255);
    }
    EXPECT_FALSE(fit_texture_256(nullptr, 2, 2));
}

}  // namespace
