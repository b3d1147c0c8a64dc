// ogltool's import on the inputs that once took minutes or never ended, each under 1.3 MB:
// concave faces of many corners (ear clipping, within its budget), one image spelled a thousand
// ways, an image in a format no decoder is given. Each against tinyobjloader's parsing of the
// same OBJ, in the same run; the absolute times say the rest (a few seconds at most).
#include "bench/ratio_reporter.h"
#include "common/file_io.h"
#include "ogltool/obj_import.h"

#include <tiny_obj_loader.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A star of `corners` corners at random radii: no corner is an ear for long, and no face of
// it is convex.
std::string random_star(int corners, int copies, unsigned seed)
{
    std::string obj;
    char line[64];
    unsigned state = seed;
    for (int k = 0; k < copies; ++k) {
        for (int i = 0; i < corners; ++i) {
            state = state * 1103515245u + 12345u;
            const double radius = 10000 * (0.3 + 0.7 * (state >> 16) / 65536.0);
            const double angle = 2 * M_PI * i / corners;
            std::snprintf(line, sizeof line, "v %ld 0 %ld\n", std::lround(radius * std::cos(angle)),
                          std::lround(radius * std::sin(angle)) + 30000L * k);
            obj += line;
        }
        obj += "f";
        for (int i = 1; i <= corners; ++i) obj += " " + std::to_string(k * corners + i);
        obj += "\n";
    }
    return obj;
}

const fs::path& folder()
{
    static const fs::path path = [] {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path p = base / "bench-ogltool-worst";
        fs::create_directories(p / "Objets");
        fs::create_directories(p / "maps");
        // 29 faces of 2,000 corners (1.3 MB), and one face of 22,000 (0.5 MB), which is about
        // as much as the clipping budget lets one face be.
        write_file_atomically((p / "many_faces.obj").string(), random_star(2000, 29, 1));
        write_file_atomically((p / "one_face.obj").string(), random_star(22000, 1, 2));
        // One image, 512 x 512 as a BMP, named 1,200 ways.
        std::string bmp = "BM";
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) bmp += static_cast<char>(v >> (8 * i) & 255);
        };
        auto u16 = [&](int v) {
            bmp += static_cast<char>(v & 255), bmp += static_cast<char>(v >> 8);
        };
        const int side = 512;
        u32(54 + side * side * 3), u32(0), u32(54), u32(40), u32(side), u32(side), u16(1), u16(24);
        u32(0), u32(side * side * 3), u32(2835), u32(2835), u32(0), u32(0);
        bmp += std::string(static_cast<std::size_t>(side) * side * 3, '\x40');
        write_file_atomically((p / "image.bmp").string(), bmp);
        std::string mtl, obj = "mtllib spelled.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\n";
        for (int i = 0; i < 1200; ++i) {
            std::string spelled;
            for (int k = 0; k < i % 40; ++k) spelled += "./";
            for (int k = 0; k < i / 40; ++k) spelled += "maps/../";
            mtl += "newmtl m" + std::to_string(i) + "\nmap_Kd " + spelled + "image.bmp\n";
            obj += "usemtl m" + std::to_string(i) + "\nf 1 2 3\n";
        }
        write_file_atomically((p / "spelled.mtl").string(), mtl);
        write_file_atomically((p / "spelled.obj").string(), obj);
        // A Radiance header named as the texture of every face.
        write_file_atomically((p / "sky.png").string(),
                              "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 8000 +X 8000\n\2\2");
        write_file_atomically((p / "radiance.mtl").string(), "newmtl sky\nmap_Kd sky.png\n");
        write_file_atomically((p / "radiance.obj").string(),
                              "mtllib radiance.mtl\nv 0 0 0\nv 10 0 0\nv 0 10 0\nusemtl sky\n"
                              "f 1 2 3\n");
        return p;
    }();
    return path;
}

ogltool::ImportResult import(const std::string& name)
{
    ogltool::ImportOptions o;
    o.model_path = (folder() / (name + ".obj")).string();
    o.output_path = (folder() / "Objets" / (name + ".ogl")).string();
    o.fixed_scale = true;
    o.force = true;  // the same texture file each iteration
    return ogltool::import_model(o);
}

void parse(benchmark::State& state, const std::string& name)
{
    for (auto _ : state) {
        tinyobj::attrib_t attrib;
        std::vector<tinyobj::shape_t> shapes;
        std::vector<tinyobj::material_t> materials;
        std::string warn, err;
        const std::string path = (folder() / (name + ".obj")).string();
        const bool ok = tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, path.c_str(),
                                         folder().c_str(), false);
        benchmark::DoNotOptimize(ok);
    }
}

void convert(benchmark::State& state, const std::string& name, int polygons_at_least)
{
    for (auto _ : state) {
        const ogltool::ImportResult r = import(name);
        if (!r.written || r.summary.polygons < polygons_at_least)
            state.SkipWithError("nothing written");
    }
}

void BM_Floor_ManyFaces(benchmark::State& s) { parse(s, "many_faces"); }
void BM_Import_ManyFaces(benchmark::State& s) { convert(s, "many_faces", 29 * 1998); }
void BM_Floor_OneFace(benchmark::State& s) { parse(s, "one_face"); }
void BM_Import_OneFace(benchmark::State& s) { convert(s, "one_face", 21998); }
void BM_Floor_Spelled(benchmark::State& s) { parse(s, "spelled"); }
void BM_Import_Spelled(benchmark::State& s) { convert(s, "spelled", 1200); }
void BM_Floor_Radiance(benchmark::State& s) { parse(s, "radiance"); }
void BM_Import_Radiance(benchmark::State& s) { convert(s, "radiance", 1); }

BENCHMARK(BM_Floor_ManyFaces)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import_ManyFaces)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Floor_OneFace)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import_OneFace)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Floor_Spelled)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import_Spelled)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Floor_Radiance)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import_Radiance)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times();
    auto find = [&](const std::string& name) {
        auto it = t.lower_bound(name);
        return it != t.end() && it->first.rfind(name, 0) == 0 ? it : t.end();
    };
    std::printf("\nRatios to tinyobjloader parsing the same OBJ (same run), and times:\n");
    for (const char* what : {"ManyFaces", "OneFace", "Spelled", "Radiance"}) {
        const auto a = find(std::string("BM_Import_") + what);
        const auto b = find(std::string("BM_Floor_") + what);
        if (a != t.end() && b != t.end() && b->second > 0)
            std::printf("  %-10s %8.1f x  (%.0f ms)\n", what, a->second / b->second, a->second);
    }
    benchmark::Shutdown();
    std::error_code error;
    fs::remove_all(folder(), error);
    return 0;
}
