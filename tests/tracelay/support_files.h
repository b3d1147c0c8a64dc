// Files for the circuit editor's tests: typed answers, whole-file reads and writes, and a fresh
// folder for each test.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace tracelay_test {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A real stream holding `text`, read the way standard input is.
File input(const std::string& text);

// Every byte of the file; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

// An empty folder named after `prefix`, the process and the running test; removed with
// everything in it when the object goes.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tracelay_test
