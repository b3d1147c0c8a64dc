// Handing `ogltool render` to ogltool-render, found beside the running program.
#include "ogltool/render_launch.h"

#include "common/failure_reason.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace ogltool {

namespace {
constexpr char RENDER_PROGRAM[] = "ogltool-render";
// Relative to the folder of the running program: from /usr/bin it leads to /usr/libexec/korvex.
constexpr char INSTALLED_FROM_BIN[] = "../libexec/korvex";
}  // namespace

std::string render_program_beside(const std::string& self)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(self).parent_path();
    for (const fs::path& candidate :
         {dir / RENDER_PROGRAM, dir / INSTALLED_FROM_BIN / RENDER_PROGRAM}) {
        // With an error code, a missing candidate counts as false instead of throwing.
        std::error_code ec;
        // Both tests are needed: access with X_OK also succeeds on a folder that may be entered.
        if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0)
            return candidate.lexically_normal().string();
    }
    return "";
}

int launch_render(const Arguments& args)
{
    std::error_code ec;
    // The kernel's link to the running executable, which holds however the command was typed or
    // found through PATH.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    const std::string program = ec ? "" : render_program_beside(self);
    if (program.empty()) {
        std::fprintf(stderr, "ogltool : %s introuvable \340 c\364t\351 de %s !\n", RENDER_PROGRAM,
                     self.c_str());
        return EXIT_FAILED;
    }
    std::vector<char*> argv;
    std::string name = RENDER_PROGRAM;
    argv.push_back(name.data());
    // execv wants writable char pointers. The copies are all made before a pointer is taken, since
    // a growing vector would move its strings, and they must live until the call.
    std::vector<std::string> copies(args.begin(), args.end());
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Text still in the stdio buffers would vanish with the process image that execv replaces.
    std::fflush(stdout);
    std::fflush(stderr);
    execv(program.c_str(), argv.data());
    // Reached only when execv has failed, as it does not return otherwise.
    std::fprintf(stderr, "ogltool : impossible de lancer %s (%s) !\n", program.c_str(),
                 failure_reason(errno).c_str());
    return EXIT_FAILED;
}

}  // namespace ogltool
