// The palette sub-window: where each swatch and tile lands in the 60 x 480 viewport, which
// one spins, and its fixed state.
#include "facetor/editor_windows.h"
#include "facetor/palette.h"
#include "tests/facetor/ui_objects.h"
#include "tests/support/gl_context.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace facetor;
using namespace facetor_test;

namespace {

const unsigned char TEXEL[4] = {200, 100, 50, 255};

class PaletteGL : public testing::Test {
protected:
    void SetUp() override
    {
        reset_gl_state();
        reset_editor();
        on_reshape(PALETTE_WIDTH, PALETTE_HEIGHT);
    }
    void TearDown() override
    {
        reset_editor();
        reset_gl_state();
    }
};

struct Tile {
    float cx, cy;         // centre, window pixels from the bottom-left
    float width, height;  // extent, pixels
    bool axis_aligned;    // not turned
    std::vector<FeedbackVertex> corners;
};

// The palette draws one GL_POLYGON per swatch; feedback hands each over as two triangles.
std::vector<Tile> tiles(const std::vector<FeedbackPrimitive>& prims)
{
    std::vector<Tile> out;
    for (std::size_t i = 0; i + 1 < prims.size(); i += 2) {
        std::vector<FeedbackVertex> corners;
        for (const auto* prim : {&prims[i], &prims[i + 1]})
            for (const FeedbackVertex& v : prim->vertices) {
                const bool seen = std::any_of(corners.begin(), corners.end(), [&](const auto& o) {
                    return std::abs(o.x - v.x) < 1e-3 && std::abs(o.y - v.y) < 1e-3;
                });
                if (!seen) corners.push_back(v);
            }
        Tile t{};
        float lo_x = 1e9f, hi_x = -1e9f, lo_y = 1e9f, hi_y = -1e9f;
        for (const auto& v : corners) {
            lo_x = std::min(lo_x, v.x);
            hi_x = std::max(hi_x, v.x);
            lo_y = std::min(lo_y, v.y);
            hi_y = std::max(hi_y, v.y);
        }
        t.cx = (lo_x + hi_x) / 2;
        t.cy = (lo_y + hi_y) / 2;
        t.width = hi_x - lo_x;
        t.height = hi_y - lo_y;
        t.axis_aligned = std::all_of(corners.begin(), corners.end(), [&](const auto& v) {
            return (std::abs(v.x - lo_x) < 1e-2 || std::abs(v.x - hi_x) < 1e-2) &&
                   (std::abs(v.y - lo_y) < 1e-2 || std::abs(v.y - hi_y) < 1e-2);
        });
        t.corners = corners;
        out.push_back(t);
    }
    return out;
}

// Window position of a tile centred at (px, py) of the palette's frame: translate (-80, 150,
// -500), scale (13, 1.4, 1), then the frustum of near plane 3 and the 60 x 480 viewport.
float window_x(float px) { return 30 * (1 + 3 * (-80 + 13 * px) / 500); }
float window_y(float py) { return 240 * (1 + 3 * (150 + 1.4f * py) / 500); }

struct LayoutCase {
    const char* name;
    int colours, textures;
    std::vector<std::array<float, 2>> places;  // frame positions, colours then textures
};

class PaletteLayout : public PaletteGL, public testing::WithParamInterface<LayoutCase> {};

TEST_P(PaletteLayout, SwatchesFillRowsOfTwoAndTexturesFollow)
{
    const LayoutCase& c = GetParam();
    for (int i = 2; i < c.colours; ++i) find_or_add_colour(0.1f * static_cast<float>(i), 0, 0, 1);
    for (int j = 0; j < c.textures; ++j) add_plain_texture("t" + std::to_string(j), TEXEL);
    ASSERT_EQ(object_model.colour_count, c.colours);

    const auto found = tiles(capture_feedback([] { draw_palette_scene(); }));
    ASSERT_EQ(found.size(), c.places.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_NEAR(found[k].cx, window_x(c.places[k][0]), 0.01) << "tile " << k;
        EXPECT_NEAR(found[k].cy, window_y(c.places[k][1]), 0.01) << "tile " << k;
        // About 23 pixels wide and 20 high.
        EXPECT_NEAR(found[k].width, 23.4, 0.01) << "tile " << k;
        EXPECT_NEAR(found[k].height, 20.16, 0.01) << "tile " << k;
        EXPECT_TRUE(found[k].axis_aligned) << "tile " << k;
    }
}

const LayoutCase LAYOUTS[] = {
    {"StartPaletteOneRowOfTwo", 2, 0, {{0, 0}, {12, 0}}},
    // Three colours: the texture row is the one the third colour's row would be followed by
    // with no gap: directly under it.
    {"ThreeColoursTextureRightUnder", 3, 1, {{0, 0}, {12, 0}, {0, -16}, {0, -32}}},
    // Four colours: an empty row before the first texture.
    {"FourColoursOneEmptyRow", 4, 1, {{0, 0}, {12, 0}, {0, -16}, {12, -16}, {0, -48}}},
    // Texture rows are 14 apart.
    {"TextureRowsFourteenApart", 2, 3, {{0, 0}, {12, 0}, {0, -32}, {12, -32}, {0, -46}}},
};

INSTANTIATE_TEST_SUITE_P(Palette, PaletteLayout, testing::ValuesIn(LAYOUTS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaletteGL, FourteenRowsFitAndTheFifteenthIsCutByTheWindowEdge)
{
    for (int i = 2; i < 28; ++i) find_or_add_colour(0.01f * static_cast<float>(i), 0, 0, 1);
    const auto full = tiles(capture_feedback([] { draw_palette_scene(); }));
    ASSERT_EQ(full.size(), 28u);
    for (const Tile& t : full) {
        EXPECT_NEAR(t.height, 20.16, 0.01);
        EXPECT_GE(t.cy - t.height / 2, 0);
        EXPECT_LE(t.cy + t.height / 2, PALETTE_HEIGHT);
    }

    // Row 14 starts 4 pixels above the bottom: the view volume cuts it there.
    find_or_add_colour(0.9f, 0.9f, 0, 1);
    float lowest = 1e9f;
    for (const FeedbackVertex& v : all_vertices(capture_feedback([] { draw_palette_scene(); })))
        lowest = std::min(lowest, v.y);
    EXPECT_NEAR(lowest, 0, 1e-3);
}

struct SpinCase {
    const char* name;
    int colour, texture;  // of the selected polygon; colour -1: nothing selected
    int spinning;         // tile index (colours first, then textures), -1 for none
};

class PaletteSpin : public PaletteGL, public testing::WithParamInterface<SpinCase> {};

TEST_P(PaletteSpin, OnlyTheSelectedPolygonsSwatchOrTileSpins)
{
    const SpinCase& c = GetParam();
    find_or_add_colour(0.5f, 0.5f, 0.5f, 1);
    add_plain_texture("a.rgb", TEXEL);
    add_plain_texture("b.rgb", TEXEL);
    if (c.colour >= 0) {
        add_polygon_with({{0, 0, 0}, {1, 0, 0}}, c.colour, c.texture);
        select(0, -1);
    }
    view_state.motif_angle = 60;

    const auto found = tiles(capture_feedback([] { draw_palette_scene(); }));
    ASSERT_EQ(found.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(found[static_cast<std::size_t>(k)].axis_aligned, k != c.spinning) << "tile " << k;
    }
}

const SpinCase SPINS[] = {
    {"NothingSelectedNothingSpins", -1, -1, -1},
    {"WhitePolygonSpinsTheWhiteSwatch", 1, -1, 1},
    {"ThirdColour", 2, -1, 2},
    {"TexturedPolygonSpinsItsTileNotItsColour", 1, 0, 3},
    {"SecondTexture", 0, 1, 4},
};

INSTANTIATE_TEST_SUITE_P(Palette, PaletteSpin, testing::ValuesIn(SPINS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaletteGL, TextureTileRunsTheImagesFirstRowDownItsLeftEdge)
{
    add_plain_texture("a.rgb", TEXEL);
    const TextureEntry* texture = &object_model.texture_table[0];
    FeedbackView view(10);
    const auto prims = capture_feedback([&] { draw_swatch(texture, nullptr); });
    const auto found = tiles(prims);
    ASSERT_EQ(found.size(), 1u);
    // (s, t) expected at each corner of the 10 x 10 tile.
    const struct {
        float x, y, s, t;
    } expected[] = {{-5, 5, 0, 0}, {-5, -5, 1, 0}, {5, -5, 1, 1}, {5, 5, 0, 1}};
    for (const auto& e : expected) {
        bool matched = false;
        for (const FeedbackVertex& raw : found[0].corners) {
            const FeedbackVertex v = view.to_model(raw);
            if (std::abs(v.x - e.x) < 1e-3 && std::abs(v.y - e.y) < 1e-3) {
                matched = true;
                EXPECT_FLOAT_EQ(v.s, e.s) << e.x << "," << e.y;
                EXPECT_FLOAT_EQ(v.t, e.t) << e.x << "," << e.y;
            }
        }
        EXPECT_TRUE(matched) << e.x << "," << e.y;
    }
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(PaletteGL, SetupLightsFourWaysAndNeverBlends)
{
    glEnable(GL_BLEND);
    setup_palette_gl();
    for (GLenum cap :
         {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHTING, GL_DEPTH_TEST, GL_NORMALIZE}) {
        EXPECT_TRUE(glIsEnabled(cap)) << cap;
    }
    GLfloat light3[4];
    glGetLightfv(GL_LIGHT3, GL_POSITION, light3);
    EXPECT_FLOAT_EQ(light3[1], -1000);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_NEAR(clear[0], 0.223, 1e-6);
    EXPECT_NEAR(clear[2], 0.223, 1e-6);
    GLint env = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(env, GL_DECAL);
    glDisable(GL_BLEND);  // reset_gl_state leaves the others to the next test's setup
    for (int i = 1; i < 4; ++i) glDisable(GL_LIGHT0 + i);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace
