// ogltool's OBJ import of a generated 1,000,000-triangle model against tinyobjloader's own
// parsing of the same file, and the export of the object file it writes against the shared
// reader's parsing of that file, each pair measured in the same run.
#include "bench/ratio_reporter.h"
#include "common/file_io.h"
#include "common/object_file.h"
#include "ogltool/obj_export.h"
#include "ogltool/obj_import.h"

#include <tiny_obj_loader.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A height field of 1000 x 500 squares, two triangles each, in four materials.
constexpr int COLUMNS = 1000, ROWS = 500;

const fs::path& folder()
{
    // The model is generated on the first call and the path kept. model() and object_file() both
    // go through here, so the folder and the OBJ exist before either name is used.
    static const fs::path path = [] {
        // In memory where the system has it: what is measured is the work, not the disk's
        // flush of a hundred megabytes, which every run would pay differently.
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path p = base / "bench-ogltool";
        fs::create_directories(p);
        std::string mtl;
        // The red digit is 2i + 1, so c0 to c3 get 0.1, 0.3, 0.5 and 0.7 and stay distinct
        // materials.
        for (int i = 0; i < 4; ++i)
            mtl += "newmtl c" + std::to_string(i) + "\nKd 0." + std::to_string(2 * i + 1) +
                   " 0.5 0.25\n";
        write_file_atomically((p / "grid.mtl").string(), mtl);
        std::string obj = "mtllib grid.mtl\no grid\n";
        char line[96];
        // A fixed seed and wrapping unsigned arithmetic give the same heights in every run, so
        // times from different runs refer to the same model.
        unsigned state = 1;
        // Both bounds are inclusive because squares need corners on both sides: 1001 x 501 =
        // 501,501 vertices.
        for (int j = 0; j <= ROWS; ++j)
            for (int i = 0; i <= COLUMNS; ++i) {
                state = state * 1103515245u + 12345u;
                // The upper 16 bits over 65536 give a height from 0 up to, but not including, 1.
                std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", i * 0.1,
                              (state >> 16) / 65536.0, j * 0.1);
                obj += line;
            }
        int faces = 0;
        for (int j = 0; j < ROWS; ++j)
            for (int i = 0; i < COLUMNS; ++i) {
                // faces grows by two per square, so the material changes every 10,000 squares, or
                // ten rows. At face 100,000 the quotient is 5 and 5 % 4 selects c1.
                if (faces % 20000 == 0)
                    obj += "usemtl c" + std::to_string(faces / 20000 % 4) + "\n";
                // OBJ indices start at 1 and a row holds COLUMNS + 1 vertices. The first square
                // has a = 1, b = 2, c = 1002 and d = 1003, giving triangles 1 1002 2 and 2 1002
                // 1003, both wound the same way.
                const int a = j * (COLUMNS + 1) + i + 1, b = a + 1, c = a + COLUMNS + 1, d = c + 1;
                std::snprintf(line, sizeof line, "f %d %d %d\nf %d %d %d\n", a, c, b, b, c, d);
                obj += line;
                faces += 2;
            }
        write_file_atomically((p / "grid.obj").string(), obj);
        return p;
    }();
    return path;
}

std::string model() { return (folder() / "grid.obj").string(); }
std::string object_file() { return (folder() / "grid.ogl").string(); }

ogltool::ImportOptions import_options()
{
    ogltool::ImportOptions o;
    o.model_path = model();
    o.output_path = object_file();
    o.fixed_scale = true;  // squares of 10 units: no triangle lost to rounding
    o.scale = 100;
    return o;
}

void BM_Floor_TinyObjLoader(benchmark::State& state)
{
    for (auto _ : state) {
        tinyobj::attrib_t attrib;
        std::vector<tinyobj::shape_t> shapes;
        std::vector<tinyobj::material_t> materials;
        std::string warn, err;
        // The final false turns triangulation off; the grid consists of triangles already.
        const bool ok = tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, model().c_str(),
                                         folder().c_str(), false);
        benchmark::DoNotOptimize(ok);
    }
}

void BM_Import(benchmark::State& state)
{
    for (auto _ : state) {
        const ogltool::ImportResult r = ogltool::import_model(import_options());
        // 2 x 1000 x 500 = 1,000,000 triangles must arrive. A shortfall is reported as an error,
        // since dropped polygons would otherwise pass for a faster import.
        if (r.summary.polygons != 2 * COLUMNS * ROWS) state.SkipWithError("polygons lost");
    }
}

void BM_Floor_SharedReader(benchmark::State& state)
{
    // BM_Import normally leaves this file behind, but a benchmark filter may have left it out. The
    // import then runs here, before the timed loop.
    if (!fs::exists(object_file())) ogltool::import_model(import_options());
    struct Counter : ObjectBlockVisitor {
        long long sum = 0;
        void point(int p, int q, int r) override { sum += p + q + r; }
    };
    for (auto _ : state) {
        auto scanner = TextScanner::open(object_file());
        Counter counter;
        read_object_blocks(*scanner, counter);
        benchmark::DoNotOptimize(counter.sum);
    }
}

void BM_Export(benchmark::State& state)
{
    if (!fs::exists(object_file())) ogltool::import_model(import_options());
    const std::string out = (folder() / "back.obj").string();
    for (auto _ : state) {
        const ogltool::ExportResult r = ogltool::export_object(object_file(), out);
        if (r.summary.polygons != 2 * COLUMNS * ROWS) state.SkipWithError("polygons lost");
    }
}

// Three passes are fixed for each benchmark, as one pass over a million triangles is long. The
// setting also adds a suffix to the reported names, which the lookup in main allows for.
BENCHMARK(BM_Floor_TinyObjLoader)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Floor_SharedReader)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Used directly instead of run_with_ratios because there are two floors, and each benchmark is
    // to be divided by its own.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times();
    // Names carry their "/iterations:N" suffix.
    auto find = [&](const std::string& name) {
        // lower_bound lands on the first key not below the name, so BM_Import finds
        // BM_Import/iterations:3. The prefix test rejects an unrelated key that merely sorts next.
        auto it = t.lower_bound(name);
        return it != t.end() && it->first.rfind(name, 0) == 0 ? it : t.end();
    };
    auto ratio = [&](const char* what, const char* floor, const char* label) {
        // A pair with a missing half, for instance after filtering, prints no line, and a zero
        // floor is never divided by.
        const auto a = find(what), b = find(floor);
        if (a != t.end() && b != t.end() && b->second > 0)
            std::printf("  %-58s %6.2f x (goal: at most 2)\n", label, a->second / b->second);
    };
    std::printf("\nRatios (same run):\n");
    ratio("BM_Import", "BM_Floor_TinyObjLoader", "import / tinyobjloader parsing the same OBJ");
    ratio("BM_Export", "BM_Floor_SharedReader",
          "export / shared reader parsing the same object file");
    benchmark::Shutdown();
    std::printf("\n");
    // With an error code, a failed removal neither throws nor changes the exit status.
    std::error_code error;
    fs::remove_all(folder(), error);  // a few hundred megabytes, perhaps in memory
    return 0;
}
