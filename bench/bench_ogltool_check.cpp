// ogltool check of an object file of 100,000 polygons against the floor of the shared
// reader's parsing of it (read_object_blocks, the file read included in both).
#include "bench/ratio_reporter.h"
#include "common/file_io.h"
#include "common/object_file.h"
#include "ogltool/check_command.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int POLYGONS = 100000;

// Flat convex polygons of 3 to 6 points, one in fifty textured, so that every check runs
// and nothing is found but the texture, which is missing (once).
const std::string& sample_path()
{
    static const std::string path = [] {
        std::vector<ObjectPolygon> polygons(POLYGONS);
        for (int i = 0; i < POLYGONS; ++i) {
            auto& p = polygons[static_cast<size_t>(i)];
            p.colour = {(i % 10) / 10.0f, 0.5f, 1.0f - (i % 7) / 7.0f, 1.0f};
            if (i % 50 == 0) p.texture = "Textures/panel.rgb";
            const int n = 3 + i % 4;
            for (int k = 0; k < n; ++k) {
                const double a = 2 * 3.14159265358979 * k / n;
                p.points.push_back({i % 1000 + static_cast<int>(std::lround(40 * std::cos(a))),
                                    i % 333, static_cast<int>(std::lround(40 * std::sin(a))) - 20});
            }
        }
        const std::string file =
            (std::filesystem::temp_directory_path() / "bench-ogltool-check.ogl").string();
        write_file_atomically(file, format_object_file(polygons));
        return file;
    }();
    return path;
}

class Counter : public ObjectBlockVisitor {
public:
    double sum = 0;
    void colour(const std::array<float, 4>& c) override { sum += c[0]; }
    void point(int p, int q, int r) override { sum += p + q + r; }
};

void BM_Floor_ReadObjectBlocks(benchmark::State& state)
{
    for (auto _ : state) {
        auto scanner = TextScanner::open(sample_path());
        Counter counter;
        read_object_blocks(*scanner, counter);
        benchmark::DoNotOptimize(counter.sum);
    }
}

void BM_Check(benchmark::State& state)
{
    std::size_t findings = 0;
    for (auto _ : state) {
        const auto bytes = read_whole_file(sample_path());
        ogltool::CheckContext context;
        findings =
            ogltool::check_bytes(*bytes, sample_path(), ogltool::CheckedFormat::OBJECT, context)
                .size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
}

BENCHMARK(BM_Floor_ReadObjectBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return run_with_ratios(argc, argv, "BM_Floor"); }
