// Object file parsing against the floor of reading the same bytes and converting the same
// numbers with std::from_chars; and load_object compiling a display list.
#include "bench/ratio_reporter.h"
#include "common/file_io.h"
#include "common/object_file.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int POLYGONS = 100000;

const std::string& sample_path()
{
    // The lambda runs on the first call only; later calls return the stored path, so the
    // benchmarks all read one and the same file.
    static const std::string path = [] {
        std::vector<ObjectPolygon> polygons(POLYGONS);
        for (int i = 0; i < POLYGONS; ++i) {
            auto& p = polygons[static_cast<size_t>(i)];
            // Red repeats every 10 polygons and blue every 7, so a colour pair comes back only
            // after 70 and neighbouring polygons never share one.
            p.colour = {(i % 10) / 10.0f, 0.5f, 1.0f - (i % 7) / 7.0f, 1.0f};
            if (i % 50 == 0) p.texture = "Textures/panel.rgb";
            // 3 to 6 points in turn, 4.5 on average, which makes 450,000 points in the file.
            const int n = 3 + i % 4;
            for (int k = 0; k < n; ++k)
                p.points.push_back({i % 1000 - k * 3, k * 17 - 40, i % 333});
        }
        const std::string file =
            (std::filesystem::temp_directory_path() / "bench-object.ogl").string();
        write_file_atomically(file, format_object_file(polygons));
        return file;
    }();
    return path;
}

// The floor: the same bytes read, every number converted, nothing else.
void BM_Floor_ReadAndConvert(benchmark::State& state)
{
    for (auto _ : state) {
        const auto bytes = read_whole_file(sample_path());
        const char* p = bytes->data();
        const char* end = p + bytes->size();
        double sum = 0;
        while (p < end) {
            while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
            const char* word = p;
            while (p < end && !(*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
            // Only white space was left: the skip above stopped at the end, so there is no word to
            // convert.
            if (word == p) break;
            // A leading digit or minus sign marks a number; other words, such as a texture path,
            // are stepped over without conversion.
            if ((*word >= '0' && *word <= '9') || *word == '-') {
                // The integer form of from_chars stops at a decimal point and would read 0.5 as 0,
                // so words with a point go to the float form.
                if (std::find(word, p, '.') != p) {
                    float f;
                    std::from_chars(word, p, f);
                    sum += f;
                } else {
                    int v;
                    std::from_chars(word, p, v);
                    sum += v;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    // Iterations times file size, computed as in BM_ReadObjectBlocks, so the two throughputs can
    // be compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(sample_path())));
}

// Adds up what the reader delivers, so that the parsed values are used and the parsing cannot be
// optimised away.
class Counter : public ObjectBlockVisitor {
public:
    double sum = 0;
    void colour(const std::array<float, 4>& c) override { sum += c[0]; }
    void point(int p, int q, int r) override { sum += p + q + r; }
};

void BM_ReadObjectBlocks(benchmark::State& state)
{
    for (auto _ : state) {
        // Opened anew in each pass, so the cost of getting at the file counts here as it does in
        // the floor.
        auto scanner = TextScanner::open(sample_path());
        Counter counter;
        read_object_blocks(*scanner, counter);
        benchmark::DoNotOptimize(counter.sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(sample_path())));
}

void BM_LoadObjectIntoList(benchmark::State& state)
{
    for (auto _ : state) {
        const int list = load_object(sample_path(), false, true);
        // Deleting the list is kept out of the time, yet must happen in each pass, or compiled
        // lists would pile up in the context.
        state.PauseTiming();
        glDeleteLists(static_cast<GLuint>(list), 1);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Floor_ReadAndConvert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadObjectBlocks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The list compilation needs a GL context; without a display it is left out.
    if (std::getenv("DISPLAY")) {
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
        // Registered at run time, and before run_with_ratios, so that it exists only once a window
        // has given it a current context. If no window is made, the two parsing benchmarks still
        // run.
        if (glutCreateWindow("bench") > 0)
            benchmark::RegisterBenchmark("BM_LoadObjectIntoList", BM_LoadObjectIntoList)
                ->Unit(benchmark::kMillisecond);
    }
    return run_with_ratios(argc, argv, "BM_Floor");
}
