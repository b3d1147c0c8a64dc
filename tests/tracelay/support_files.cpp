/*
 * Gives tests real streams, whole-file reads and writes in binary mode, and a folder whose
 * lifetime follows a ScratchDir object.
 */
#include "tests/tracelay/support_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace tracelay_test {

File input(const std::string& text)
{
    File f(std::tmpfile());
    std::fwrite(text.data(), 1, text.size(), f.get());
    // Without this the reader would start at the end of the text just written.
    std::rewind(f.get());
    return f;
}

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Construct only while a test is running, since the folder takes that test's name.
ScratchDir::ScratchDir(const std::string& prefix)
    : path_(fs::temp_directory_path() /
            (prefix + "_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
{
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir()
{
    // A test may have taken its own write bit away.
    std::error_code ignored;
    // The error_code overloads keep the destructor from throwing.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

}  // namespace tracelay_test
