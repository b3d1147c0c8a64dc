// ogltool render of the sample car at 256 x 256, off screen with OSMesa, in milliseconds:
// each picture makes its context, draws through load_object and reads the pixels back;
// against the floor of the same with an empty object. Runs in data/, where the car's
// textures are named from.
#include "bench/ratio_reporter.h"
#include "common/file_io.h"
#include "ogltool/render_offscreen.h"
#include "ogltool/render_view.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

using namespace ogltool;

// load_object says each file it reads: kept off standard output while the figures run.
class QuietStdout {
public:
    QuietStdout() : saved_(dup(1))
    {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 1), close(null);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        if (saved_ >= 0) dup2(saved_, 1), close(saved_);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved_;
};

void render(benchmark::State& state, const std::string& file)
{
    RenderOptions options;
    options.input = file;
    const auto bounds = object_bounds(file);
    if (!bounds) {
        state.SkipWithError("cannot read the object file");
        return;
    }
    const QuietStdout quiet;
    for (auto _ : state) {
        Picture picture;
        if (!render_object(options, *bounds, picture)) {
            state.SkipWithError("no OSMesa context");
            break;
        }
        benchmark::DoNotOptimize(picture.rgba.data());
    }
}

void BM_Floor_EmptyObject(benchmark::State& state)
{
    const std::string empty = (std::filesystem::temp_directory_path() / "bench-empty.ogl").string();
    write_file_atomically(empty, "");
    render(state, empty);
}

void BM_RenderSampleCar(benchmark::State& state) { render(state, "Objets/formula1.ogl"); }

void BM_RenderSampleCarWithPng(benchmark::State& state)
{
    RenderOptions options;
    options.input = "Objets/formula1.ogl";
    const auto bounds = object_bounds(options.input);
    const QuietStdout quiet;
    for (auto _ : state) {
        Picture picture;
        render_object(options, *bounds, picture);
        const std::string png = encode_png(picture);
        benchmark::DoNotOptimize(png.data());
    }
}

BENCHMARK(BM_Floor_EmptyObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSampleCar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderSampleCarWithPng)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (chdir(SOURCE_DIR "/data") != 0) {
        std::perror(SOURCE_DIR "/data");
        return 1;
    }
    return run_with_ratios(argc, argv, "BM_Floor");
}
