// Helpers of the check tests: a scratch working directory, small SGI images, and a finding
// table compared against what a check returned.
#pragma once

#include "common/file_io.h"
#include "ogltool/check_finding.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A fresh directory that is the working directory while it lives, as korvex's is.
class ScratchWorkdir {
public:
    ScratchWorkdir()
    {
        char pattern[] = "/tmp/ogltool_check_XXXXXX";
        path_ = mkdtemp(pattern);
        char here[PATH_MAX];
        previous_ = getcwd(here, sizeof here) ? here : "/";
        std::filesystem::current_path(path_);
    }
    ~ScratchWorkdir()
    {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchWorkdir(const ScratchWorkdir&) = delete;
    ScratchWorkdir& operator=(const ScratchWorkdir&) = delete;

    void write(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path file = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(write_file_atomically(file.string(), bytes));
    }
    const std::string& path() const { return path_; }

private:
    std::string path_, previous_;
};

inline void put16(std::string& s, std::size_t at, unsigned v)
{
    s[at] = static_cast<char>(v >> 8);
    s[at + 1] = static_cast<char>(v & 0xFF);
}
inline void put32(std::string& s, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// A verbatim SGI image, every byte of every channel `value`.
inline std::string verbatim_sgi(unsigned width, unsigned height, unsigned channels,
                                unsigned char value = 100)
{
    std::string s(512, '\0');
    put16(s, 0, 474);
    put16(s, 2, 0x0001);
    put16(s, 4, 3);
    put16(s, 6, width);
    put16(s, 8, height);
    put16(s, 10, channels);
    s.append(std::size_t{width} * height * channels, static_cast<char>(value));
    return s;
}

// A run-length SGI image whose every row is one repeat packet of `run` bytes and the end
// packet; `run` other than the width makes rows of the wrong length.
inline std::string rle_sgi(unsigned width, unsigned height, unsigned channels, unsigned run)
{
    const std::size_t entries = std::size_t{height} * channels;
    std::string s(512 + 8 * entries, '\0');
    put16(s, 0, 474);
    put16(s, 2, 0x0101);
    put16(s, 4, 3);
    put16(s, 6, width);
    put16(s, 8, height);
    put16(s, 10, channels);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint32_t offset = static_cast<std::uint32_t>(s.size());
        std::string row;
        for (unsigned left = run; left > 0;) {
            const unsigned n = left > 127 ? 127 : left;
            row += static_cast<char>(n);
            row += static_cast<char>(0x40);
            left -= n;
        }
        row += '\0';
        put32(s, 512 + 4 * i, offset);
        put32(s, 512 + 4 * (entries + i), static_cast<std::uint32_t>(row.size()));
        s += row;
    }
    return s;
}

using ogltool::Finding;
using ogltool::FindingKind;
using ogltool::Findings;
using ogltool::format_finding_text;

struct Expected {
    int line;
    FindingKind kind;
    const char* says;  // a piece of the message
};

inline std::string describe(const Findings& findings)
{
    std::string out;
    for (const Finding& f : findings) out += format_finding_text(f);
    return out;
}

// Exactly the expected findings, in order; with `exact` false the expected ones must be
// the first found, and more may follow (a fault the readers carry on through).
inline void expect_findings(const Findings& found, const std::vector<Expected>& expected,
                            bool exact = true)
{
    SCOPED_TRACE(describe(found));
    if (exact) {
        ASSERT_EQ(found.size(), expected.size());
    } else {
        ASSERT_GE(found.size(), expected.size());
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(found[i].line, expected[i].line) << "finding " << i;
        EXPECT_EQ(found[i].kind, expected[i].kind) << "finding " << i;
        EXPECT_NE(found[i].message.find(expected[i].says), std::string::npos)
            << "finding " << i << " should say " << expected[i].says;
    }
}
