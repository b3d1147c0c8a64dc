// Reading, writing and comparing the reference pictures.
#include "tests/pictures/support_pictures.h"

#include <gtest/gtest.h>

#include "stb_image.h"
#include "stb_image_write.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

const fs::path REFERENCES = fs::path(SOURCE_DIR) / "tests/fixtures/pictures";

// The last argument is the bytes per row: 200 pixels make 600, with no padding between rows.
bool write_png(const fs::path& path, const RgbPicture& p)
{
    return stbi_write_png(path.string().c_str(), p.width, p.height, 3, p.rgb.data(), p.width * 3) !=
           0;
}

}  // namespace

RgbPicture read_png_rgb(const std::string& path)
{
    RgbPicture p;
    int channels = 0;
    // The 3 asks for RGB whatever the file holds; channels gets the file's own count and is not
    // used.
    unsigned char* pixels = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!pixels) return RgbPicture{};
    p.rgb.assign(pixels, pixels + static_cast<size_t>(p.width) * p.height * 3);
    stbi_image_free(pixels);
    return p;
}

void expect_same_picture(const std::string& name, const RgbPicture& picture)
{
    ASSERT_EQ(picture.rgb.size(), static_cast<size_t>(picture.width) * picture.height * 3);
    // Writing returns before the reference is read, so a picture can be taken that has no
    // reference yet.
    if (const char* folder = std::getenv("SUITE_PICTURES_WRITE")) {
        fs::create_directories(folder);
        ASSERT_TRUE(write_png(fs::path(folder) / (name + ".png"), picture)) << name;
        return;
    }
    const RgbPicture reference = read_png_rgb((REFERENCES / (name + ".png")).string());
    ASSERT_FALSE(reference.rgb.empty()) << "no reference picture " << name << ".png";
    ASSERT_EQ(reference.width, picture.width) << name;
    ASSERT_EQ(reference.height, picture.height) << name;
    size_t differing = 0;
    // The checks above make both buffers the same length, so one index serves both. A pixel counts
    // once even if all three of its bytes differ.
    for (size_t i = 0; i < picture.rgb.size(); i += 3) {
        if (picture.rgb[i] != reference.rgb[i] || picture.rgb[i + 1] != reference.rgb[i + 1] ||
            picture.rgb[i + 2] != reference.rgb[i + 2])
            ++differing;
    }
    if (differing == 0) return;
    const fs::path taken = fs::temp_directory_path() / ("picture-" + name + ".png");
    write_png(taken, picture);
    // ADD_FAILURE does not stop the test, so a caller's later shots are still compared.
    ADD_FAILURE() << name << ": " << differing
                  << " pixels differ from the reference; taken: " << taken.string();
}
