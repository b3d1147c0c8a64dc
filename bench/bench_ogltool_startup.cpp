// What a command of ogltool costs before it does anything: `ogltool --version` started and
// waited for, against starting /bin/true the same way (the floor), in wall time and in the
// memory the process reached. The off-screen Mesa is loaded by ogltool-render alone, for
// render (ogltool/render_launch.h). OGLTOOL (the environment) names another ogltool to time.
#include "bench/ratio_reporter.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace {

std::string ogltool_path()
{
    const char* other = std::getenv("OGLTOOL");
    return other ? other : OGLTOOL_BIN;
}

// Starts `program` with one argument, output to /dev/null, and waits; the peak resident KiB.
long run(const std::string& program, const char* argument)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string p = program, a = argument;
    char* argv[] = {p.data(), a.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

void BM_Floor_True(benchmark::State& state)
{
    long peak = 0;
    for (auto _ : state) peak = run("/bin/true", "--version");
    state.counters["peak_mb"] = static_cast<double>(peak) / 1024.0;
}

void BM_OgltoolVersion(benchmark::State& state)
{
    long peak = 0;
    const std::string ogltool = ogltool_path();
    for (auto _ : state) peak = run(ogltool, "--version");
    state.counters["peak_mb"] = static_cast<double>(peak) / 1024.0;
}

BENCHMARK(BM_Floor_True)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_OgltoolVersion)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return run_with_ratios(argc, argv, "BM_Floor"); }
