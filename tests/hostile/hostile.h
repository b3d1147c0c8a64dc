// The hostile files for the end-to-end tests: made by make_hostile.py into the folder a program
// starts in, listed with what each tries and how the readers answer it.
#pragma once

#include "tests/support/e2e.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace hostile {

struct HostileFile {
    std::string name, kind, answer;  // kind: object, circuit or sgi
};

inline std::string generator()
{
    return std::string(SOURCE_DIR) + "/tests/hostile/make_hostile.py";
}

inline std::vector<HostileFile> manifest()
{
    std::vector<HostileFile> files;
    std::istringstream in(command_output("python3 " + generator() + " --manifest"));
    for (std::string line; std::getline(in, line);) {
        const auto a = line.find('\t'), b = line.find('\t', a + 1);
        files.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return files;
}

inline std::vector<HostileFile> of_kind(const std::string& kind)
{
    std::vector<HostileFile> files = manifest();
    std::erase_if(files, [&](const HostileFile& f) { return f.kind != kind; });
    return files;
}

// Every hostile file in the folder, beside the well-formed object the circuits place and an
// object textured with every hostile image ("textures.ogl").
inline void make_files(const TempDir& dir)
{
    ASSERT_EQ(run_command("python3 " + generator() + " " + dir.path()), 0);
    dir.write("carre.ogl", "POLY:\nColor: 1 0 0 1\nSize: 4\nPoints:\n -20 -20 0\n 20 -20 0\n"
                           " 20 20 0\n -20 20 0\n\n");
    std::string textured;
    for (const HostileFile& f : of_kind("sgi"))
        textured += "POLY:\nColor: 0 1 0 1\nTexture: " + f.name +
                    "\nSize: 4\nPoints:\n 0 0 0\n 10 0 0\n 10 0 10\n 0 0 10\n\n";
    dir.write("textures.ogl", textured);
}

// The object files to hand the programs: every hostile one, and the textured one.
inline std::vector<std::string> object_names()
{
    std::vector<std::string> names;
    for (const HostileFile& f : of_kind("object")) names.push_back(f.name);
    names.push_back("textures.ogl");
    return names;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

// Compiling a million polygons into a display list makes Mesa grow its buffers by many small
// reallocations; under AddressSanitizer each one copies the whole buffer, and the load takes
// many minutes instead of two seconds. The programs that make display lists (korvex,
// tracelay) are given that file in the plain build only; facetor, which makes none, and the
// readers' own tests take it in both.
inline void leave_out_million_when_sanitized(std::vector<std::string>& names)
{
    if (SANITIZED) std::erase(names, std::string("million_polygons.ogl"));
}

// The million-polygon object takes seconds a frame to draw: it goes last in its group of
// `group` files, so that only the final key and ESC of a start wait on its frames.
inline void last_in_group(std::vector<std::string>& names, std::size_t group)
{
    const auto it = std::find(names.begin(), names.end(), "million_polygons.ogl");
    if (it == names.end()) return;
    const std::size_t at = static_cast<std::size_t>(it - names.begin());
    const std::size_t end = std::min(names.size(), at / group * group + group) - 1;
    std::swap(names[at], names[end]);
}

// The end of a long output, for failure messages.
inline std::string tail(const std::string& text, std::size_t n = 1500)
{
    return text.size() > n ? text.substr(text.size() - n) : text;
}

inline std::size_t count_of(const std::string& text, const std::string& needle)
{
    std::size_t n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// What the image reader said of each hostile image: its reason when it rejects one, nothing
// when it accepts it.
inline void expect_texture_answers(const std::string& err)
{
    for (const HostileFile& f : of_kind("sgi")) {
        const std::string said = "\n" + f.name + ": ";
        const std::string text = "\n" + err;
        if (f.answer == "accepted") {
            EXPECT_EQ(text.find(said), std::string::npos) << f.name;
        } else {
            EXPECT_NE(text.find(said), std::string::npos) << f.name << " was not rejected";
            const auto at = text.find(said);
            if (at != std::string::npos) {
                EXPECT_NE(text.substr(at, text.find('\n', at + 1) - at).find(f.answer),
                          std::string::npos)
                    << f.name;
            }
        }
    }
}

// A sanitizer build reports on standard error (and ends the program: every report is fatal).
inline void expect_no_sanitizer_report(const std::string& err)
{
    for (const char* mark : {"runtime error", "AddressSanitizer", "LeakSanitizer", "==ERROR"})
        EXPECT_EQ(err.find(mark), std::string::npos) << err.substr(0, 3000);
}

inline std::string end_of_reading(const std::string& path)
{
    return "Fin de lecture du fichier de donn\351es '" + path + "'.\n\n";
}

}  // namespace hostile
