// Pictures compared pixel for pixel with references rendered by the code before a change in
// how pictures are made (batching, texture objects, culling): what the programs show must not
// move by one pixel.
//
// The references are PNG files in tests/fixtures/pictures. With SUITE_PICTURES_WRITE set to
// a folder, each test writes its picture there instead of comparing (make_references.sh).
#pragma once

#include <string>
#include <vector>

struct RgbPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // top row first
};

// The PNG's pixels as RGB; an empty picture when the file is missing or not a PNG.
RgbPicture read_png_rgb(const std::string& path);

// Compares `picture` with the reference `name`.png (or writes it, see above). On a mismatch
// the test fails with the number of pixels that differ, and the picture taken is left in
// the temporary folder beside the reference's name for a look.
void expect_same_picture(const std::string& name, const RgbPicture& picture);
