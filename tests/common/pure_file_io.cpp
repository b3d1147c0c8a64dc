// The crash-safe writer: links followed, devices and fifos never replaced, nothing left behind;
// the reader: only regular files, and nothing that blocks.
#include "common/failure_reason.h"
#include "common/file_io.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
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

TEST_F(WriterFolder, AFileWithSeveralNamesIsWrittenInPlace)
{
    ASSERT_TRUE(write_file_atomically(at("a.cir"), "old"));
    fs::create_hard_link(dir / "a.cir", dir / "b.cir");
    struct stat before {};
    ASSERT_EQ(stat(at("a.cir").c_str(), &before), 0);
    ASSERT_TRUE(write_file_atomically(at("a.cir"), "new, and longer than before"));
    EXPECT_EQ(content("b.cir"), "new, and longer than before") << "the other name keeps up";
    ASSERT_TRUE(write_file_atomically(at("b.cir"), "short"));
    EXPECT_EQ(content("a.cir"), "short") << "and is cut to the new length";
    struct stat after {};
    ASSERT_EQ(stat(at("a.cir").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(entries(dir), (std::set<std::string>{"a.cir", "b.cir"}));
}

// Runs `save` as nobody when the tests run as root (root may write in any folder), and tells
// whether it succeeded.
bool saves_unprivileged(const std::function<bool()>& save)
{
    if (geteuid() != 0) return save();
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
            setresuid(65534, 65534, 65534) != 0)
            _exit(2);
        _exit(save() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(WriterFolder, AWritableFileInAFolderThatIsNotIsWrittenInPlace)
{
    chmod(dir.c_str(), 0755);
    struct Case {
        const char* what;
        mode_t folder_mode, file_mode;
        bool saved;
    };
    // The file belongs to the tests' user; the save is made by another one where it can be.
    const Case cases[] = {
        {"read-only folder, file writable by all", 0555, 0666, true},
        {"sticky folder open to all, another's file writable by all", 01777, 0666, true},
        {"read-only folder, file not writable", 0555, 0644, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "f");
        fs::create_directory(dir / "f");
        ASSERT_TRUE(write_file_atomically(at("f/c.cir"), "old content"));
        chmod(at("f/c.cir").c_str(), c.file_mode);
        chmod(at("f").c_str(), c.folder_mode);
        const std::string path = at("f/c.cir");
        const bool saved = saves_unprivileged([&] { return write_file_atomically(path, "new"); });
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(content("f/c.cir"), c.saved ? "new" : "old content");
        EXPECT_EQ(entries(dir / "f"), std::set<std::string>{"c.cir"}) << "nothing left beside";
    }
    // A new file cannot be made in a read-only folder.
    fs::remove(dir / "f/c.cir");
    chmod(at("f").c_str(), 0555);
    const std::string fresh = at("f/new.cir");
    EXPECT_FALSE(saves_unprivileged([&] { return write_file_atomically(fresh, "x"); }));
    EXPECT_TRUE(entries(dir / "f").empty());
    chmod(at("f").c_str(), 0755);
}

}  // namespace

TEST(FileRead, OnlyARegularFileIsReadAndNothingBlocks)
{
    std::string templ = (fs::temp_directory_path() / "file-read-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    const std::string fifo = (dir / "pipe.cir").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socket_path = (dir / "socket.ogl").string();
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path.c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink(fifo, dir / "link-to-pipe.cir");
    fs::create_directory(dir / "folder.rgb");

    struct Case {
        std::string path;
        int error;
    };
    // A fifo nobody writes, and /dev/zero that never ends, would each hold the reader forever.
    const Case cases[] = {
        {fifo, READ_NOT_REGULAR},
        {(dir / "link-to-pipe.cir").string(), READ_NOT_REGULAR},
        {socket_path, READ_NOT_REGULAR},
        {"/dev/zero", READ_NOT_REGULAR},
        {"/dev/null", READ_NOT_REGULAR},
        {(dir / "folder.rgb").string(), EISDIR},
        {(dir / "absent.ogl").string(), ENOENT},
    };
    for (const Case& c : cases) {
        errno = 0;
        EXPECT_FALSE(read_whole_file(c.path)) << c.path;
        EXPECT_EQ(errno, c.error) << c.path;
    }
    // A fifo that is being written to is refused all the same: nothing reads a stream.
    const int writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "x", 1), 1);
    EXPECT_FALSE(read_whole_file(fifo));
    close(writer);
    close(sock);

    ASSERT_TRUE(write_file_atomically((dir / "c.cir").string(), "bytes"));
    EXPECT_EQ(read_whole_file((dir / "c.cir").string()).value_or("<absent>"), "bytes");
    // A reader with a smaller limit of its own (korvex's records) has it kept to the byte.
    EXPECT_EQ(read_whole_file((dir / "c.cir").string(), 5).value_or("<absent>"), "bytes");
    errno = 0;
    EXPECT_FALSE(read_whole_file((dir / "c.cir").string(), 4));
    EXPECT_EQ(errno, EFBIG);
    ASSERT_TRUE(write_file_atomically((dir / "empty.cir").string(), ""));
    EXPECT_EQ(read_whole_file((dir / "empty.cir").string()).value_or("<absent>"), "");
    fs::remove_all(dir);
}

// Every program says why a file failed in these words: korvex of its circuits and records,
// facetor and tracelay of what they load, ogltool of what it reads, the image reader.
TEST(FailureReason, OneWordingForEachErrnoAndUse)
{
    struct Case {
        int error;
        FileUse use;
        const char* reason;
    };
    const Case cases[] = {
        {ENOENT, FileUse::READ, "fichier absent"},
        {EACCES, FileUse::READ, "lecture interdite"},
        {EPERM, FileUse::READ, "lecture interdite"},
        {EISDIR, FileUse::READ, "c'est un dossier"},
        {READ_NOT_REGULAR, FileUse::READ, "pas un fichier ordinaire"},
        {ENOTDIR, FileUse::READ, "chemin invalide"},
        {EFBIG, FileUse::READ, "fichier trop gros"},
        {EIO, FileUse::READ, "erreur de lecture"},
        // The player's own files: the same but for what is no file.
        {EISDIR, FileUse::KEPT, "c'est un dossier"},
        {READ_NOT_REGULAR, FileUse::KEPT, "ce n'est pas un fichier"},
        {EFBIG, FileUse::KEPT, "fichier trop gros"},
        {EACCES, FileUse::WRITE, "\351criture interdite"},
        {EROFS, FileUse::WRITE, "\351criture interdite"},
        {ENOSPC, FileUse::WRITE, "disque plein"},
        {EDQUOT, FileUse::WRITE, "disque plein"},
        {EISDIR, FileUse::WRITE, "erreur d'\351criture"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure_reason(c.error, c.use), c.reason) << c.error << " " << int(c.use);
}
