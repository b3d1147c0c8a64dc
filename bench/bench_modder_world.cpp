// A modder's world: 1,400 sections and 0, 500 or 2,000 placed stands (data/Objets/tribune.ogl,
// 45 polygons, 5 textured). korvex's chase frame on each, drawn in turn with an empty frame
// and with "the limit": the same triangles in one vertex-array list with one texture object;
// and the scene build, textured against untextured, in turn. Needs $DISPLAY.
#include "bench/ratio_reporter.h"
#include "common/circuit_file.h"
#include "common/file_io.h"
#include "common/object_file.h"
#include "common/sgi_image.h"
#include "korvex/camera.h"
#include "korvex/circuit_scene.h"
#include "korvex/driving_screen.h"
#include "korvex/render_menu.h"
#include "korvex/selection_screen.h"
#include "korvex/startup.h"
#include "korvex/vehicle.h"

#include <GL/freeglut.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#if __has_include("common/compiled_objects.h")
// Only delete_scene() depends on this: it selects which call frees a scene.
#define HAS_COMPILED_OBJECTS 1
#endif

namespace fs = std::filesystem;

namespace {

constexpr int SECTIONS = 1400;
// The index into this array is also the index into World::scene, World::limit and the frame
// samples, whose loops and sizes are written as 3. Entry 0 must stay the count without objects:
// the limits and the cost per object are built on it.
constexpr int COUNTS[] = {0, 500, 2000};
const char* const STAND = "Objets/tribune.ogl";

// Centre line at grow 0, starting at (3300, 1200). A positive `grow` widens the ring on all sides
// about the same centre, a negative one narrows it: at a = 0, 400 gives z = 800 and -400 gives z =
// 1600.
std::array<double, 2> oval(double a, double grow)
{
    return {3300 + (6000 + grow) * std::sin(a), 1200 + (4000 + grow) * (1 - std::cos(a)) - grow};
}

// The result depends on the count alone, so set_up() can call it once for the file and again for
// the limit and get the same placements. With 0 objects the second loop never runs, nor its
// division by the count.
Circuit modder_circuit(int objects)
{
    Circuit circuit;
    for (int i = 0; i < SECTIONS; ++i) {
        const double a = 2 * std::numbers::pi * i / SECTIONS;
        const auto c = oval(a, 0);
        const double tx = 6000 * std::cos(a), tz = 4000 * std::sin(a);
        // Scales the tangent to 150, half the road's width. The two parts of the tangent are never
        // zero together, so the division holds all round the oval.
        const double k = 150 / std::hypot(tx, tz);
        const auto at = [&](double side) {
            return CircuitPoint{static_cast<int>(c[0] - side * k * tz), 50,
                                static_cast<int>(c[1] + side * k * tx)};
        };
        circuit.sections.push_back({at(1), at(-1), i * 360 / SECTIONS});
    }
    for (int i = 0; i < objects; ++i) {
        const double a = 2 * std::numbers::pi * i / objects;
        const auto c = oval(a, i % 2 == 0 ? 400 : -400);
        circuit.objects.push_back({i,
                                   STAND,
                                   {static_cast<int>(c[0]), 50, static_cast<int>(c[1])},
                                   0.5f,
                                   static_cast<int>(90 - a * 180 / std::numbers::pi)});
    }
    return circuit;
}

void delete_scene(int list)
{
#ifdef HAS_COMPILED_OBJECTS
    korvex::delete_circuit_scene(list);
#else
    glDeleteLists(static_cast<GLuint>(list), 1);
#endif
}

// The stand's polygons as triangles (a fan from the first point), in the file's order.
struct Triangles {
    // Parallel arrays with 3, 4 and 2 floats a vertex. Plain and textured triangles are kept apart
    // because each group is drawn by one call with its own texture state.
    std::vector<float> plain_xyz, plain_rgba, tex_xyz, tex_rgba, tex_st;
};

// Collects polygons from the reader's callbacks. Colour and texture are remembered until
// points_begin() copies them into a new polygon; the colour carries over from block to block,
// while block_begin() clears the texture.
class StandReader : public ObjectBlockVisitor {
public:
    struct Poly {
        std::array<float, 4> colour;
        bool textured;
        std::vector<std::array<float, 5>> points;  // x, y, z, s, t
    };
    std::vector<Poly> polys;
    std::string image;
    void block_begin(const std::string&) override { textured_ = false; }
    void colour(const std::array<float, 4>& c) override { colour_ = c; }
    void texture(const std::string& name) override
    {
        textured_ = true;
        // Only the first image name is kept, since the limit draws with a single texture object.
        if (image.empty()) image = name;
    }
    void points_begin(int count) override
    {
        count_ = count;
        polys.push_back({colour_, textured_, {}});
    }
    void point(int p, int q, int r) override
    {
        // The points stored so far give this point's index, so it is taken before the push: the
        // first point gets 0.
        const int i = static_cast<int>(polys.back().points.size());
        TexCoord tc{0, 0};
        if (has_tex_coords(count_)) tc = polygon_tex_coord(count_, i);
        // Object files store x, depth, height; here height becomes y and depth z, so (10, 20, 30)
        // is kept as (10, 30, 20). Counts without texture coordinates keep s and t at 0.
        polys.back().points.push_back({float(p), float(r), float(q), float(tc.s), float(tc.t)});
    }

private:
    std::array<float, 4> colour_{1, 1, 1, 1};
    bool textured_ = false;
    int count_ = 0;
};

// The limit: the scene without objects, then every stand's triangles already placed, in one
// list with one texture object.
int limit_list(const Circuit& circuit, int static_scene, GLuint texture, const StandReader& stand)
{
    Triangles t;
    for (const CircuitObject& o : circuit.objects) {
        // Each point is scaled, turned about the vertical axis, then moved. At 90 degrees a point
        // at x = 10, z = 0 lands at x = 0, z = -10 from the object's position.
        const double a = o.direction * std::numbers::pi / 180, s = o.scale;
        // The stands are placed at y = 50, so their base comes out at -5.
        const double ox = o.position.x, oy = o.position.y - 55.0, oz = o.position.z;
        for (const auto& poly : stand.polys) {
            auto& xyz = poly.textured ? t.tex_xyz : t.plain_xyz;
            auto& rgba = poly.textured ? t.tex_rgba : t.plain_rgba;
            // A polygon of n points gives n - 2 triangles: a quad gives 0-1-2 and 0-2-3. Fewer
            // than three points give none.
            for (std::size_t i = 1; i + 1 < poly.points.size(); ++i)
                for (std::size_t k : {std::size_t{0}, i, i + 1}) {
                    const auto& p = poly.points[k];
                    const double x = p[0] * s, y = p[1] * s, z = p[2] * s;
                    xyz.push_back(float(ox + x * std::cos(a) + z * std::sin(a)));
                    xyz.push_back(float(oy + y));
                    xyz.push_back(float(oz - x * std::sin(a) + z * std::cos(a)));
                    rgba.insert(rgba.end(), poly.colour.begin(), poly.colour.end());
                    if (poly.textured) t.tex_st.insert(t.tex_st.end(), {p[3], p[4]});
                }
        }
    }
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    // The list records the call, not the contents of the called list, so the scene without objects
    // must stay alive as long as the limits are drawn.
    glCallList(static_cast<GLuint>(static_scene));
    // Lets the colour array drive the diffuse material under lighting. The mode is set before the
    // enable, because enabling makes the material follow the current colour at once.
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    // Client state and array pointers are not recorded in a list; they act at once. glDrawArrays
    // copies the vertices into the list as it is compiled, so `t` may go when the function
    // returns.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, t.plain_xyz.data());
    glColorPointer(4, GL_FLOAT, 0, t.plain_rgba.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(t.plain_xyz.size() / 3));
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, t.tex_xyz.data());
    glColorPointer(4, GL_FLOAT, 0, t.tex_rgba.data());
    glTexCoordPointer(2, GL_FLOAT, 0, t.tex_st.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(t.tex_xyz.size() / 3));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Unlike the client state above, these are recorded, so each call of the list ends with
    // texturing and colour material off for whatever is drawn next.
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_COLOR_MATERIAL);
    glEndList();
    return static_cast<int>(list);
}

struct World {
    fs::path dir;
    int scene[3] = {0, 0, 0};
    // Entry 0 stays 0: without objects there is nothing to hold against a limit.
    int limit[3] = {0, 0, 0};
} world;

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double timed_ms(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Only the scene's list changes from one kind of frame to the next, so a difference in time comes
// from the scene.
void chase_frame(int list)
{
    korvex::driving_screen.circuit_list = list;
    korvex::drive_display();
}

// Every kind of frame in turn, so that all of them meet the same load.
void BM_Korvex_ChaseInTurn(benchmark::State& state)
{
    korvex::camera.view_mode = korvex::VIEW_CHASE;
    std::vector<double> empty, frames[3], limits[3];
    for (auto _ : state) {
        empty.push_back(timed_ms([] {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glFlush();
            glutSwapBuffers();
        }));
        for (int i = 0; i < 3; ++i) {
            frames[i].push_back(timed_ms([i] { chase_frame(world.scene[i]); }));
            // limits[0] is never filled, which is why the reporting loop below skips index 0 as
            // well.
            if (i > 0) limits[i].push_back(timed_ms([i] { chase_frame(world.limit[i]); }));
        }
    }
    const double e = median(empty);
    state.counters["empty_ms"] = e;
    for (int i = 0; i < 3; ++i) {
        const double f = median(frames[i]);
        state.counters["objects_" + std::to_string(COUNTS[i]) + "_ms"] = f;
        if (i > 0) {
            const double l = median(limits[i]);
            state.counters["limit_" + std::to_string(COUNTS[i]) + "_ms"] = l;
            state.counters["x_limit_" + std::to_string(COUNTS[i])] = l > 0 ? f / l : 0;
        }
    }
    // Taking off the frame without objects leaves the stands' share: 9 ms against 5 ms would be 4
    // ms over 2,000 stands, or 2 microseconds each.
    state.counters["us_per_object_2000"] =
        (median(frames[2]) - median(frames[0])) * 1000.0 / COUNTS[2];
}

// The build korvex makes at start, at the texture switch and at every live reload.
void BM_Korvex_SceneBuildInTurn(benchmark::State& state)
{
    // A relative path: it resolves because set_up() leaves the process inside world.dir.
    const std::string path = "Circuits/modder_2000.cir";
    std::vector<double> textured, plain;
    // The loader's lines, out of the figures' way.
    std::fflush(stdout);
    const int saved = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    for (auto _ : state) {
        for (bool with : {true, false}) {
            // The option must be set before the build. The last pass leaves it false, so it is put
            // back to true after the loop.
            korvex::render_options.scenery_textures = with;
            int list = 0;
            (with ? textured : plain).push_back(timed_ms([&] {
                list = korvex::build_circuit_scene(path);
            }));
            // Freed outside timed_ms(), so the medians hold the build alone, and inside the loop,
            // so scenes do not pile up over the iterations.
            delete_scene(list);
        }
    }
    std::fflush(stdout);
    dup2(saved, 1);
    close(null);
    close(saved);
    korvex::render_options.scenery_textures = true;
    const double t = median(textured), p = median(plain);
    state.counters["textured_ms"] = t;
    state.counters["untextured_ms"] = p;
    state.counters["x_untextured"] = p > 0 ? t / p : 0;
}

bool set_up()
{
    world.dir = fs::temp_directory_path() / ("bench-modder-" + std::to_string(getpid()));
    fs::create_directories(world.dir / "Circuits");
    fs::create_directory_symlink(fs::path(SAMPLE_WORLD_DIR) / "Objets", world.dir / "Objets");
    fs::create_directory_symlink(fs::path(SAMPLE_WORLD_DIR) / "Textures", world.dir / "Textures");
    for (int n : COUNTS)
        if (!write_circuit_file(
                (world.dir / ("Circuits/modder_" + std::to_string(n) + ".cir")).string(),
                modder_circuit(n)))
            return false;
    const auto previous = fs::current_path();
    fs::current_path(world.dir);
    // The F1 and the sample circuit for the start; then the modder's scenes.
    korvex::start_driving(korvex::VEHICLE_FORMULA1);
    // The start's own scene is not measured. chase_frame() sets circuit_list before every frame,
    // so the freed list is not drawn.
    delete_scene(korvex::driving_screen.circuit_list);
    StandReader stand;
    // If the stand cannot be opened, `polys` stays empty and set_up() returns false.
    if (auto scanner = TextScanner::open(STAND)) read_object_blocks(*scanner, stand);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is uploaded. The default minifying filter wants mipmaps, and without them the
    // texture would be incomplete and the limit drawn untextured.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const auto pixels = read_texture_256(stand.image);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
    glBindTexture(GL_TEXTURE_2D, 0);
    // Index 0 has to come first, because each limit list calls world.scene[0].
    for (int i = 0; i < 3; ++i) {
        const std::string path = "Circuits/modder_" + std::to_string(COUNTS[i]) + ".cir";
        world.scene[i] = korvex::build_circuit_scene(path);
        if (i > 0)
            world.limit[i] = limit_list(modder_circuit(COUNTS[i]), world.scene[0], texture, stand);
    }
    (void)previous;  // the benchmarks build from here too
    return world.scene[2] > 0 && !stand.polys.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_modder_world needs a display (try xvfb-run -a)\n");
        return 1;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(korvex::WINDOW_X, korvex::WINDOW_Y);
    glutInitWindowSize(korvex::WINDOW_WIDTH, korvex::WINDOW_HEIGHT);
    if (glutCreateWindow("Korvex bench") <= 0) return 1;
    korvex::init_run_gl_state();
    korvex::init_texture_state();
    korvex::reshape_view(korvex::WINDOW_WIDTH, korvex::WINDOW_HEIGHT);
    // The loader says a line for every placed object: thousands, out of the figures' way.
    std::fflush(stdout);
    const int saved = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    const bool ready = set_up();
    // Flushed while descriptor 1 still points to /dev/null; otherwise the lines left in the buffer
    // would reach the console after the restore.
    std::fflush(stdout);
    dup2(saved, 1);
    close(null);
    close(saved);
    if (!ready) {
        std::fprintf(stderr, "the modder's world did not build\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_Korvex_ChaseInTurn", BM_Korvex_ChaseInTurn)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(5.0)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_Korvex_SceneBuildInTurn", BM_Korvex_SceneBuildInTurn)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(3.0)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // set_up() left the process inside world.dir, so it steps out before the directory is removed.
    // The links to the sample world go; their targets stay.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(world.dir);
    return 0;
}
