// File stamps: what the live circuit notices and what it does not.
#include "common/file_io.h"
#include "common/messages.h"
#include "korvex/circuit_watch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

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

// A stamp that stands for one state of the file.
FileStamp state(long long size)
{
    FileStamp s;
    s.inode = 7;
    s.size = size;
    return s;
}
const FileStamp GONE_STAMP{ENOENT};

// One idle step of `elapsed_ms`, the file then standing at `now`: what the watch decides
// ('-' no look due, '.' looked and nothing to do, 'R' read, 'G' gone).
char step(CircuitWatch& watch, double elapsed_ms, const FileStamp& now)
{
    if (!look_due(watch, elapsed_ms)) return '-';
    switch (judge_look(watch, now)) {
    case WatchVerdict::READ: return 'R';
    case WatchVerdict::GONE: return 'G';
    default: return '.';
    }
}

TEST(ReloadDecision, OnlyAFileThatHeldStillIsRead)
{
    struct Look {
        double after_ms;
        FileStamp now;
    };
    struct Case {
        const char* what;
        std::vector<Look> looks;
        std::string verdicts;
    };
    const FileStamp shown = state(100);
    const Case cases[] = {
        {"unchanged: looked at every half second, never read",
         {{499, shown}, {1, shown}, {500, shown}},
         "-.."},
        {"saved whole: read once it held still 200 ms, then answered",
         {{500, state(200)}, {199, state(200)}, {1, state(200)}, {500, state(200)}},
         ".-R."},
        {"written slowly in place: a new state at every look is never read",
         {{500, state(110)}, {200, state(120)}, {200, state(130)}, {200, state(140)}},
         "...."},
        {"the slow writer pauses 200 ms: read then, once",
         {{500, state(110)},
          {200, state(120)},
          {200, state(120)},
          {200, state(120)},
          {500, state(120)}},
         "..R-."},
        {"changed and back before it settled: nothing to read",
         {{500, state(110)}, {200, shown}, {500, shown}},
         "..."},
        {"removed: answered at once, once; back: read when it held still",
         {{500, GONE_STAMP}, {500, GONE_STAMP}, {500, shown}, {200, shown}},
         "G..R"},
        {"a folder on its path made unreadable: answered at once",
         {{500, FileStamp{EACCES}}, {500, FileStamp{EACCES}}},
         "G."},
        {"many short steps add up to the interval",
         {{100, state(5)},
          {100, state(5)},
          {100, state(5)},
          {100, state(5)},
          {100, state(5)},
          {100, state(5)},
          {100, state(5)}},
         "----.-R"},
    };
    for (const Case& c : cases) {
        CircuitWatch watch;
        start_watch(watch, "c.cir", shown);
        std::string verdicts;
        for (const Look& l : c.looks) verdicts += step(watch, l.after_ms, l.now);
        EXPECT_EQ(verdicts, c.verdicts) << c.what;
    }
}

TEST(ReloadDecision, AFileThatChangesWhileReadSettlesAgain)
{
    CircuitWatch watch;
    start_watch(watch, "c.cir", state(1));
    EXPECT_EQ(step(watch, 500, state(2)), '.');
    EXPECT_EQ(step(watch, 200, state(2)), 'R');
    // Written again between the look and the end of the read: the bytes are not the file's.
    EXPECT_FALSE(read_held_still(watch, state(2), state(3)));
    EXPECT_EQ(step(watch, 199, state(3)), '-');
    EXPECT_EQ(step(watch, 1, state(3)), 'R');
    EXPECT_TRUE(read_held_still(watch, state(3), state(3)));
    EXPECT_EQ(watch.answered, state(3));
    EXPECT_EQ(step(watch, 500, state(3)), '.') << "answered once";
}

TEST(ReloadDecision, NothingWatchedBeforeDriving)
{
    CircuitWatch watch;
    EXPECT_FALSE(look_due(watch, 10000));
}

}  // namespace
