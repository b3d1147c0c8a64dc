// The crash-safe writer: links followed, devices and fifos never replaced, nothing left behind.
#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Runs write_file_atomically against links, directories, devices, fifos and large contents, and
// read_whole_file against devices that never end or hold nothing. Each fixture test gets its own
// fresh folder, removed afterwards. The tests write through one path, then look at the target's
// bytes, at the kind of the path written and at the full list of entries, so that a replaced link
// or a forgotten temporary file shows up.
class WriterFolder : public testing::Test {
protected:
    void SetUp() override
    {
        std::string templ = (fs::temp_directory_path() / "file-io-XXXXXX").string();
        // mkdtemp overwrites the X's in the string itself, so templ holds the real folder name
        // only after this call.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string at(const std::string& name) const { return (dir / name).string(); }
    std::string content(const std::string& name) const
    {
        // The marker keeps a file that cannot be read apart from one that is empty.
        return read_whole_file(at(name)).value_or("<absent>");
    }
    // Every entry of a folder, hidden ones included.
    static std::set<std::string> entries(const fs::path& folder)
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename());
        return names;
    }

    fs::path dir;
};

TEST_F(WriterFolder, SavingThroughALinkUpdatesItsTargetAndKeepsTheLink)
{
    fs::create_directories(dir / "real");
    ASSERT_TRUE(write_file_atomically(at("real/c.cir"), "old"));
    // 0604 is a mode that usual creation masks do not produce, so finding it again below shows
    // that it was carried over from the old file.
    fs::permissions(at("real/c.cir"), fs::perms(0604));
    fs::create_symlink("real/c.cir", dir / "link.cir");              // relative
    fs::create_symlink(dir / "link.cir", dir / "chain.cir");         // a link to a link
    fs::create_symlink(dir / "real/new.cir", dir / "dangling.cir");  // to nothing yet

    struct Case {
        const char* written;
        const char* link;
        const char* target;
    };
    for (const Case& c :
         {Case{"link.cir", "link.cir", "real/c.cir"}, Case{"chain.cir", "chain.cir", "real/c.cir"},
          Case{"dangling.cir", "dangling.cir", "real/new.cir"}}) {
        // The text differs in each round. Both link.cir and chain.cir end at real/c.cir, so equal
        // texts would let the second round pass on what the first one wrote.
        const std::string text = std::string("through ") + c.written;
        ASSERT_TRUE(write_file_atomically(at(c.written), text)) << c.written;
        EXPECT_TRUE(fs::is_symlink(dir / c.link)) << c.written;
        EXPECT_EQ(content(c.target), text) << c.written;
    }
    EXPECT_EQ(fs::status(dir / "real/c.cir").permissions(), fs::perms(0604));
    EXPECT_EQ(entries(dir / "real"), (std::set<std::string>{"c.cir", "new.cir"}));
    EXPECT_EQ(entries(dir),
              (std::set<std::string>{"real", "link.cir", "chain.cir", "dangling.cir"}));

    // Two links naming each other lead to no file, so following them has to end in a failure and
    // not in an endless loop.
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    EXPECT_FALSE(write_file_atomically(at("loop1"), "x"));
}

TEST_F(WriterFolder, WhatIsNoRegularFileIsNeverReplaced)
{
    // A directory in the way: refused, left as it was.
    fs::create_directories(dir / "folder.ogl/inside");
    EXPECT_FALSE(write_file_atomically(at("folder.ogl"), "x"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.ogl/inside"));

    // Devices are written in place: /dev/null takes the bytes, /dev/full fails.
    EXPECT_TRUE(write_file_atomically("/dev/null", "x"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Cleared so that the ENOSPC checked below can only come from the write to /dev/full.
    errno = 0;
    EXPECT_FALSE(write_file_atomically("/dev/full", "x"));
    EXPECT_EQ(errno, ENOSPC);
    fs::create_symlink("/dev/full", dir / "full.ogl");
    EXPECT_FALSE(write_file_atomically(at("full.ogl"), "x"));
    EXPECT_TRUE(fs::is_symlink(dir / "full.ogl"));

    // A fifo nobody reads is refused at once; one that is read gets the bytes.
    ASSERT_EQ(mkfifo(at("pipe.cir").c_str(), 0600), 0);
    EXPECT_FALSE(write_file_atomically(at("pipe.cir"), "x"));
    // O_NONBLOCK lets the reading end open while there is no writer; a plain open would block this
    // single thread for good.
    const int reader = open(at("pipe.cir").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(write_file_atomically(at("pipe.cir"), "fifo"));
    char got[8] = {};
    // Four bytes are the whole of "fifo"; the zeroed array of eight leaves a terminator after them
    // for the string below.
    EXPECT_EQ(read(reader, got, sizeof got), 4);
    EXPECT_EQ(std::string(got), "fifo");
    close(reader);
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.cir"));

    // A folder that does not exist.
    EXPECT_FALSE(write_file_atomically(at("missing/c.cir"), "x"));
    EXPECT_FALSE(fs::exists(dir / "missing"));
    EXPECT_EQ(entries(dir), (std::set<std::string>{"folder.ogl", "full.ogl", "pipe.cir"}));
}

TEST_F(WriterFolder, ALargeSaveReplacesTheFileWholeAndLeavesNothingBeside)
{
    ASSERT_TRUE(write_file_atomically(at("big.ogl"), "old"));
    // 8 << 20 is 8388608 bytes, far more than one small write, so a partly written file would show
    // in the comparison.
    const std::string big(8 << 20, 'b');
    ASSERT_TRUE(write_file_atomically(at("big.ogl"), big));
    EXPECT_EQ(content("big.ogl"), big);
    EXPECT_EQ(entries(dir), (std::set<std::string>{"big.ogl"}));
}

}  // namespace

TEST(FileRead, ADeviceThatNeverEndsIsRefusedNotReadForever)
{
    errno = 0;
    EXPECT_FALSE(read_whole_file("/dev/zero"));
    // /dev/zero gives bytes without end, so the read must stop at a limit of its own, reported as
    // EFBIG. /dev/null is a success with no bytes, not a failure.
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(read_whole_file("/dev/null").value_or("<absent>"), "");
}
