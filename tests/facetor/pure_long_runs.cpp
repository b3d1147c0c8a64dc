// A textured object of the sample world imported 200 times: the palette and the texture table
// keep what the first import filled them with, the object is the same each time, and memory
// stays flat (the editor draws with no display list of its own).
#include "facetor/object_io.h"
#include "facetor/object_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

long resident_kib()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back in quarantine: resident memory says nothing then.
constexpr bool MEMORY_MEANINGFUL = false;
#else
constexpr bool MEMORY_MEANINGFUL = true;
#endif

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
    if (MEMORY_MEANINGFUL) EXPECT_LT(resident_kib() - memory, 4 * 1024) << "KiB grown";
    object_model = ObjectModel{};
}

}  // namespace
