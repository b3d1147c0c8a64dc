// File stamps: what the live circuit notices and what it does not.
#include "common/file_io.h"
#include "korvex/circuit_watch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace korvex;

namespace fs = std::filesystem;

namespace {

class Stamps : public testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("circuit-watch-" + std::to_string(getpid()));
    std::string path = (dir / "c.cir").string();
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Stamps, ChangesThatCountAndStillness)
{
    ASSERT_TRUE(write_file_atomically(path, "one"));
    const FileStamp first = stamp_file(path);
    EXPECT_EQ(first.error, 0);
    EXPECT_EQ(stamp_file(path), first) << "untouched";

    // Replaced by rename with the same bytes and size: a new inode.
    ASSERT_TRUE(write_file_atomically(path, "one"));
    const FileStamp renamed = stamp_file(path);
    EXPECT_NE(renamed, first);

    // Rewritten in place to another length (a same-length rewrite within one clock tick of
    // the file system keeps every field; the editor's saves rename).
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "three";
    }
    EXPECT_NE(stamp_file(path), renamed);

    fs::remove(path);
    EXPECT_EQ(stamp_file(path).error, ENOENT);
    EXPECT_EQ(stamp_file(path), stamp_file(path)) << "a missing file stays the same stamp";
}

TEST_F(Stamps, WatchChecksEveryHalfSecondOfDrivingTime)
{
    ASSERT_TRUE(write_file_atomically(path, "one"));
    CircuitWatch watch;
    EXPECT_FALSE(watch_step(watch, 10000)) << "nothing watched before driving";
    start_watch(watch, path);
    ASSERT_TRUE(write_file_atomically(path, "two"));
    // Many short steps: the change is seen when they add up to the interval.
    int steps = 0;
    while (!watch_step(watch, 7.0)) ASSERT_LT(++steps, 100);
    EXPECT_EQ(steps + 1, static_cast<int>(CIRCUIT_CHECK_MS / 7.0) + 1);
    EXPECT_FALSE(watch_step(watch, CIRCUIT_CHECK_MS)) << "answered once";
}

TEST(ReadFailureReason, FrenchReasons)
{
    EXPECT_EQ(read_failure_reason(ENOENT), "fichier absent");
    EXPECT_EQ(read_failure_reason(EACCES), "lecture interdite");
    EXPECT_EQ(read_failure_reason(EISDIR), "c'est un dossier");
    EXPECT_EQ(read_failure_reason(EIO), "erreur de lecture");
}

}  // namespace
