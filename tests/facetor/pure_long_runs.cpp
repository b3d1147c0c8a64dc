// A textured object of the sample world imported 200 times: the palette and the texture table
// keep what the first import filled them with, the object is the same each time, and memory
// stays flat (the editor draws with no display list of its own).
#include "facetor/object_io.h"
#include "facetor/object_model.h"

#include "tests/support/long_runs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

using namespace long_runs;

TEST(FacetorLongRuns, ATexturedObjectImportedTwoHundredTimes)
{
    using namespace facetor;
    object_model = ObjectModel{};
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(SOURCE_DIR "/data");  // its textures are named from here

    testing::internal::CaptureStdout();
    ASSERT_TRUE(import_object_file("Objets/formula1.ogl"));
    const std::size_t polygons = object_model.polygon_list.size();
    const int colours = object_model.colour_count, textures = object_model.texture_count;
    long memory = 0;
    for (int i = 1; i < 200; ++i) {
        ASSERT_TRUE(import_object_file("Objets/formula1.ogl"));
        if (i == 20) memory = resident_kib();
    }
    testing::internal::GetCapturedStdout();
    std::filesystem::current_path(previous);

    EXPECT_GT(polygons, 0u);
    EXPECT_GT(textures, 0);
    EXPECT_EQ(object_model.polygon_list.size(), polygons);
    EXPECT_EQ(object_model.colour_count, colours);
    EXPECT_EQ(object_model.texture_count, textures);
    if (MEMORY_MEANINGFUL) {
        EXPECT_LT(resident_kib() - memory, 4 * 1024) << "KiB grown";
    }
    object_model = ObjectModel{};
}

}  // namespace
