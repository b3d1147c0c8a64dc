// Object file parsing against the floor of reading the same bytes and converting the same
// numbers with std::from_chars; load_object compiling a display list; and Mesa compiling the
// same triangles into a list with nothing to read, and their positions alone.
#include "bench/ratio_reporter.h"
#include "common/file_io.h"
#include "common/object_file.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int POLYGONS = 100000;

const std::vector<ObjectPolygon>& sample_polygons()
{
    static const std::vector<ObjectPolygon> polygons = [] {
        std::vector<ObjectPolygon> made(POLYGONS);
        for (int i = 0; i < POLYGONS; ++i) {
            auto& p = made[static_cast<size_t>(i)];
            p.colour = {(i % 10) / 10.0f, 0.5f, 1.0f - (i % 7) / 7.0f, 1.0f};
            if (i % 50 == 0) p.texture = "Textures/panel.rgb";
            const int n = 3 + i % 4;
            for (int k = 0; k < n; ++k)
                p.points.push_back({i % 1000 - k * 3, k * 17 - 40, i % 333});
        }
        return made;
    }();
    return polygons;
}

const std::string& sample_path()
{
    static const std::string path = [] {
        const std::string file =
            (std::filesystem::temp_directory_path() / "bench-object.ogl").string();
        write_file_atomically(file, format_object_file(sample_polygons()));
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
            if (word == p) break;
            if ((*word >= '0' && *word <= '9') || *word == '-') {
                if (std::find(word, p, '.') != p) {
                    float f = 0.0f;
                    std::from_chars(word, p, f);
                    sum += f;
                } else {
                    int v = 0;
                    std::from_chars(word, p, v);
                    sum += v;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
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

struct TriangleVertex {
    float position[3];
    float colour[4];
    bool edge;
};

// The sample's polygons as load_object sends them: each cut into the triangles (v1 v2 v0),
// (v2 v3 v0), ... with the edge flags of that cutting, y and z swapped into OpenGL's axes.
const std::vector<TriangleVertex>& sample_triangles()
{
    static const std::vector<TriangleVertex> vertices = [] {
        std::vector<TriangleVertex> made;
        for (const ObjectPolygon& p : sample_polygons()) {
            const auto n = static_cast<int>(p.points.size());
            const auto at = [&](int k, bool edge) {
                const auto& pt = p.points[static_cast<size_t>(k)];
                made.push_back({{static_cast<float>(pt[0]), static_cast<float>(pt[2]),
                                 static_cast<float>(pt[1])},
                                {p.colour[0], p.colour[1], p.colour[2], p.colour[3]},
                                edge});
            };
            for (int k = 0; k + 2 < n; ++k) {
                at(k + 1, true);
                at(k + 2, k + 3 == n);
                at(0, k == 0);
            }
        }
        return made;
    }();
    return vertices;
}

// What Mesa alone takes to compile the same polygons into a list, with nothing read: the
// triangles, colours and edge flags load_object sends, already in memory. Mesa copies each
// vertex and looks it up in a table of the list's vertices, so this is the least a list of
// these polygons can cost; load_object's time is this and the reading.
void BM_MesaCompilingTheSameTriangles(benchmark::State& state)
{
    const std::vector<TriangleVertex>& vertices = sample_triangles();
    for (auto _ : state) {
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glPushAttrib(GL_CURRENT_BIT);
        glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
        glBegin(GL_TRIANGLES);
        for (const TriangleVertex& v : vertices) {
            glEdgeFlag(v.edge ? GL_TRUE : GL_FALSE);
            glColor4fv(v.colour);
            glVertex3fv(v.position);
        }
        glEnd();
        glDisable(GL_COLOR_MATERIAL);
        glPopAttrib();
        glEndList();
        state.PauseTiming();
        glDeleteLists(list, 1);
        state.ResumeTiming();
    }
}

// Less still: the positions alone, from one array through one glDrawArrays, no colour and no
// edge flag. What any list of these triangles costs to compile in Mesa, however it is sent.
void BM_MesaCompilingPositionsAlone(benchmark::State& state)
{
    const std::vector<TriangleVertex>& vertices = sample_triangles();
    const auto count = static_cast<GLsizei>(vertices.size());
    for (auto _ : state) {
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, sizeof(TriangleVertex), vertices.front().position);
        glDrawArrays(GL_TRIANGLES, 0, count);
        glDisableClientState(GL_VERTEX_ARRAY);
        glEndList();
        state.PauseTiming();
        glDeleteLists(list, 1);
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
        if (glutCreateWindow("bench") > 0) {
            benchmark::RegisterBenchmark("BM_LoadObjectIntoList", BM_LoadObjectIntoList)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_MesaCompilingTheSameTriangles",
                                         BM_MesaCompilingTheSameTriangles)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_MesaCompilingPositionsAlone",
                                         BM_MesaCompilingPositionsAlone)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return run_with_ratios(argc, argv, "BM_Floor");
}
