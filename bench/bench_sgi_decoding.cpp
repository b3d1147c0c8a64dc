// SGI decoding of a large run-length RGBA image (written by ImageMagick) against copying the
// same number of bytes, and against Pillow decoding the same file.
#include "bench/ratio_reporter.h"
#include "common/sgi_image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Times read_rgb_image on one generated 2048 by 2048 RGBA picture, next to a plain memcpy of as
// many bytes and to Pillow loading the same file. The first call of image_path has Python write a
// PNG and convert turn it into the run-length SGI file that both decoders read. run_with_ratios
// then divides the other times by that of the copy.
constexpr int SIZE = 2048;

// The static is filled by the lambda on the first call, so the external programs run once per
// process. In a row, red climbs by 3 for 40 pixels, then holds 90 for 24.
const std::string& image_path()
{
    static const std::string path = [] {
        const auto dir = std::filesystem::temp_directory_path();
        const std::string png = (dir / "bench-sgi.png").string();
        const std::string sgi = (dir / "bench-sgi.sgi").string();
        // Gradients with flat stretches: both kinds of run-length packets.
        const std::string make = "/usr/bin/python3 -c \"from PIL import Image\n"
                                 "im = Image.new('RGBA', (" +
                                 std::to_string(SIZE) + ", " + std::to_string(SIZE) +
                                 "))\n"
                                 "im.putdata([((x * 3) % 256 if x % 64 < 40 else 90, y % 256, (x ^ "
                                 "y) % 256, 255 if y % 128 < 64 else x % 256)"
                                 " for y in range(" +
                                 std::to_string(SIZE) + ") for x in range(" + std::to_string(SIZE) +
                                 ")])\n"
                                 "im.save('" +
                                 png + "')\" && /usr/bin/convert " + png + " -compress RLE " + sgi;
        if (std::system(make.c_str()) != 0) std::fprintf(stderr, "cannot make %s\n", sgi.c_str());
        return sgi;
    }();
    return path;
}

void BM_Floor_CopySameBytes(benchmark::State& state)
{
    // 2048 * 2048 * 4 = 16777216 bytes, the size of the decoded pixels at one byte per channel.
    const std::size_t bytes = std::size_t{SIZE} * SIZE * 4;
    // Both buffers are written here, so the first touch of their pages falls outside the timed
    // loop.
    std::vector<unsigned char> from(bytes, 7), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void BM_ReadRgbImage(benchmark::State& state)
{
    // Makes the file before the loop, so that its creation is not timed.
    image_path();
    for (auto _ : state) {
        int w = 0, h = 0, c = 0;
        auto pixels = read_rgb_image(image_path(), w, h, c);
        benchmark::DoNotOptimize(pixels.get());
    }
}

// Pillow's decode of the same file, timed inside Python and reported as manual time.
void BM_PillowDecode(benchmark::State& state)
{
    // Image.open reads only the header; load() does the decoding, so both sit between the clock
    // readings. The script prints the best of five.
    const std::string cmd =
        "/usr/bin/python3 -c \"import time\nfrom PIL import Image\nbest = 1e9\n"
        "for _ in range(5):\n t = time.perf_counter(); im = Image.open('" +
        image_path() + "'); im.load(); best = min(best, time.perf_counter() - t)\nprint(best)\"";
    for (auto _ : state) {
        FILE* p = popen(cmd.c_str(), "r");
        double seconds = 0;
        if (!p || std::fscanf(p, "%lf", &seconds) != 1) state.SkipWithError("Pillow not available");
        if (p) pclose(p);
        // Only the printed seconds count, which leaves out starting the shell and the interpreter.
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(BM_Floor_CopySameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRgbImage)->Unit(benchmark::kMillisecond);
// Fixed at 3 iterations, since each one starts a Python process that decodes five times.
BENCHMARK(BM_PillowDecode)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return run_with_ratios(argc, argv, "BM_Floor"); }
