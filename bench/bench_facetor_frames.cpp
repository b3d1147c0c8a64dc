// Frame time of the editor's display callbacks against an empty frame (clear and swap) in the
// same context: the edit window with coloured and with textured polygons, and the palette.
// Every frame ends with glFinish, so the rasteriser's work is inside the measured time.
#include "bench/ratio_reporter.h"
#include "facetor/edit_window.h"
#include "facetor/editor_windows.h"
#include "facetor/object_model.h"
#include "facetor/palette.h"
#include "facetor/view_state.h"

#include "common/sgi_image.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace facetor;

// An object of `polygons` small quads spread over the view; every `texture_every`-th one
// textured (0: none).
void build_object(int polygons, int texture_every)
{
    // Start from a fresh model, since the library may call a benchmark several times and polygons
    // left from an earlier call would add to the count under test.
    object_model = ObjectModel{};
    if (texture_every > 0) {
        TextureEntry& entry = object_model.texture_table[0];
        entry.name = "bench.rgb";
        entry.pixels = std::make_unique<unsigned char[]>(TEXTURE_BYTES);
        // The cast keeps the low eight bits, so the bytes climb in steps of 7 and wrap: index 36
        // gives 252 and index 37 gives 259 - 256 = 3.
        for (std::size_t i = 0; i < TEXTURE_BYTES; ++i)
            entry.pixels[i] = static_cast<unsigned char>(i * 7);
        object_model.texture_count = 1;
    }
    for (int i = 0; i < polygons; ++i) {
        // The first test also guards the remainder against a zero divisor. With 10, polygons 0,
        // 10, 20 and so on take texture 0, and the others pass -1.
        const bool textured = texture_every > 0 && i % texture_every == 0;
        add_polygon(i % 2, textured ? 0 : -1, false);
        // Quads fill a grid of 40 by 30 cells, x from -20 to 19 and z from -15 to 14, and a new
        // layer starts every 1200. Polygon 1245 has x = 5 - 20 = -15, z = 1 - 15 = -14 and y = 1.
        const int x = i % 40 - 20;
        const int z = (i / 40) % 30 - 15;
        const int y = i / 1200;
        add_point(x, y, z);
        add_point(x + 1, y, z);
        add_point(x + 1, y, z + 1);
        add_point(x, y, z + 1);
    }
}

void edit_view()
{
    view_state = ViewState{};
    glViewport(0, 0, EDIT_WINDOW_WIDTH, EDIT_WINDOW_HEIGHT);
    setup_edit_gl();
    on_reshape(EDIT_WINDOW_WIDTH, EDIT_WINDOW_HEIGHT);
}

void BM_Floor_EmptyFrame(benchmark::State& state)
{
    // The same viewport and GL set-up as the edit window frames, so the floor clears and swaps a
    // picture of equal size.
    edit_view();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glutSwapBuffers();
        glFinish();
    }
}

void BM_EditWindow_Coloured(benchmark::State& state)
{
    build_object(static_cast<int>(state.range(0)), 0);
    edit_view();
    // The selection is part of object_model, so it has to be set after build_object, which
    // replaces the whole model.
    object_model.selected_polygon = first_polygon();
    object_model.selected_point = 0;
    for (auto _ : state) {
        display_edit_window();
        glFinish();
    }
}

void BM_EditWindow_Textured(benchmark::State& state)
{
    // One polygon in ten textured, all with the same 256 x 256 image.
    build_object(static_cast<int>(state.range(0)), 10);
    edit_view();
    for (auto _ : state) {
        display_edit_window();
        glFinish();
    }
}

void BM_Palette(benchmark::State& state)
{
    object_model = ObjectModel{};
    // Red differs for each i, so no two calls ask for the same colour.
    for (int i = 2; i < MAX_COLOURS; ++i)
        find_or_add_colour(0.02f * static_cast<float>(i), 0.5f, 0, 1);
    const int textures = static_cast<int>(state.range(0));
    for (int j = 0; j < textures; ++j) {
        TextureEntry& entry = object_model.texture_table[static_cast<std::size_t>(j)];
        entry.pixels = std::make_unique<unsigned char[]>(TEXTURE_BYTES);
        // memset keeps the low byte of the value: texture 6 is filled with 240, and texture 7 with
        // 280 - 256 = 24.
        std::memset(entry.pixels.get(), 40 * j, TEXTURE_BYTES);
    }
    object_model.texture_count = textures;
    view_state = ViewState{};
    setup_palette_gl();
    on_reshape(PALETTE_WIDTH, PALETTE_HEIGHT);
    for (auto _ : state) {
        // The angle moves on before each frame, so successive frames are drawn at different motif
        // angles.
        view_state.motif_angle += MOTIF_STEP_DEGREES;
        display_palette();
        glFinish();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Tested before glutInit, because freeglut ends the process itself when it cannot open a
    // display.
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_facetor_frames needs an X display (xvfb-run -a ...)\n");
        return 1;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(EDIT_WINDOW_WIDTH, EDIT_WINDOW_HEIGHT);
    if (glutCreateWindow("bench") <= 0) return 1;
    init_colour_table();

    benchmark::RegisterBenchmark("BM_Floor_EmptyFrame", BM_Floor_EmptyFrame)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_EditWindow_Coloured", BM_EditWindow_Coloured)
        ->Arg(100)
        ->Arg(1000)
        ->Arg(10000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_EditWindow_Textured", BM_EditWindow_Textured)
        ->Arg(100)
        ->Arg(1000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Palette", BM_Palette)
        ->Arg(0)
        ->Arg(10)
        ->Unit(benchmark::kMicrosecond);
    return run_with_ratios(argc, argv, "BM_Floor");
}
