// tests/hostile/README.md lists every hostile file the generator makes, with what it tries and
// what each program does with it, exactly as the generator describes them; the end-to-end
// tests of this folder check each of those answers.
#include "common/file_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string output_of(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
    return out;
}

TEST(HostileReadme, TablesEveryFileAsTheGeneratorMakesIt)
{
    const std::string table =
        output_of("python3 " SOURCE_DIR "/tests/hostile/make_hostile.py --readme");
    ASSERT_FALSE(table.empty());
    const std::string readme = read_whole_file(SOURCE_DIR "/tests/hostile/README.md").value_or("");
    EXPECT_NE(readme.find(table), std::string::npos) << "README.md is out of date; its table is:\n"
                                                     << table;

    std::size_t rows = 0;
    for (auto at = table.find("\n| `"); at != std::string::npos; at = table.find("\n| `", at + 1))
        ++rows;
    EXPECT_GE(rows, 40u);
}

}  // namespace
