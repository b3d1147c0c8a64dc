// The colour reducer: colours that fit come back as they are; colours that do not are brought
// within the limit, each to its nearest reduced colour, the same way every run.
#include "common/colour_reduce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Squared distance over all four components, alpha included. Leaving out the root keeps the order
// of distances, which is all a nearest-colour comparison needs; a caller that wants a real length
// takes the root itself. The subtraction is done in double so that close float colours still
// compare finely.
double distance(const Rgba& a, const Rgba& b)
{
    double d = 0;
    for (std::size_t k = 0; k < 4; ++k)
        d += (double(a[k]) - double(b[k])) * (double(a[k]) - double(b[k]));
    return d;
}

// What every reduction must be: within the limit, distinct, a mapping for every input, every
// reduced colour used, and each input on its nearest reduced colour.
void expect_sound(const std::vector<WeightedColour>& input, const ColourReduction& r, int limit)
{
    // The limit must be at least 1 here: a negative one would turn into a huge unsigned number and
    // the check would pass for anything. A failed ASSERT leaves only this helper, and the calling
    // test carries on.
    ASSERT_LE(r.colours.size(), std::size_t(limit));
    ASSERT_EQ(r.mapping.size(), input.size());
    EXPECT_EQ(std::set<Rgba>(r.colours.begin(), r.colours.end()).size(), r.colours.size());
    std::vector<bool> used(r.colours.size(), false);
    // Starting at -1 makes the first input map to 0. After that, an index seen for the first time
    // must be one more than the last new one: 0, 1, 0, 2, 3 passes, 0, 2, 1 does not.
    int previous_first = -1;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const int m = r.mapping[i];
        ASSERT_GE(m, 0);
        ASSERT_LT(std::size_t(m), r.colours.size());
        if (!used[std::size_t(m)]) {
            EXPECT_EQ(m, previous_first + 1) << "reduced colours follow the order of first use";
            previous_first = m;
        }
        used[std::size_t(m)] = true;
        const double own = distance(input[i].colour, r.colours[std::size_t(m)]);
        // The loop also meets the input's own reduced colour, where both sides are equal, so the
        // comparison has to allow equality; it also lets ties go either way.
        for (const Rgba& other : r.colours)
            EXPECT_LE(own, distance(input[i].colour, other)) << "input " << i;
    }
    EXPECT_TRUE(std::all_of(used.begin(), used.end(), [](bool u) { return u; }));
}

// A shaded model: `bases` base colours, each under `shades` shade factors from 0.38 to 1.
std::vector<WeightedColour> shaded_model(const std::vector<Rgba>& bases, int shades)
{
    std::vector<WeightedColour> colours;
    for (int s = 0; s < shades; ++s) {
        // The first shade gets 0.38 and the last exactly 1. At least two shades are needed, or the
        // divisor is zero.
        const float f = float(0.38 + 0.62 * s / (shades - 1));
        for (const Rgba& b : bases)
            colours.push_back({{b[0] * f, b[1] * f, b[2] * f, b[3]}, 1 + s % 3});
    }
    return colours;
}

}  // namespace

TEST(ColourReduce, ColoursThatFitComeBackUnchangedAndEqualOnesAreOne)
{
    const std::vector<WeightedColour> input = {
        {{0.5f, 0.25f, 0.125f, 1}, 3}, {{0, 0, 0, 1}, 1},          {{0.5f, 0.25f, 0.125f, 1}, 2},
        {{0.3f, 0.3f, 0.3f, 0.5f}, 1}, {{0.3f, 0.3f, 0.3f, 1}, 0},
    };
    // Five entries hold four different colours, so a limit of 4 fits only if equal colours are
    // merged before counting. The two greys differ in alpha alone and stay apart, and the colour
    // with 0 uses keeps its entry.
    for (int limit : {4, 5, 50}) {
        const ColourReduction r = reduce_colours(input, limit);
        const std::vector<Rgba> expected = {{0.5f, 0.25f, 0.125f, 1},
                                            {0, 0, 0, 1},
                                            {0.3f, 0.3f, 0.3f, 0.5f},
                                            {0.3f, 0.3f, 0.3f, 1}};
        EXPECT_EQ(r.colours, expected) << limit;
        EXPECT_EQ(r.mapping, (std::vector<int>{0, 1, 0, 2, 3})) << limit;
    }
    EXPECT_TRUE(reduce_colours({}, 48).colours.empty());
}

TEST(ColourReduce, SeparateGroupsBecomeTheirWeightedMeans)
{
    // Three tight groups far apart, the second one weighted toward its first colour.
    const std::vector<WeightedColour> input = {
        {{0.10f, 0.10f, 0.10f, 1}, 1}, {{0.90f, 0.10f, 0.10f, 1}, 9}, {{0.12f, 0.10f, 0.10f, 1}, 1},
        {{0.94f, 0.10f, 0.10f, 1}, 1}, {{0.10f, 0.10f, 0.90f, 1}, 4}, {{0.10f, 0.10f, 0.92f, 1}, 4},
    };
    const ColourReduction r = reduce_colours(input, 3);
    expect_sound(input, r, 3);
    // Checked again because a fatal failure inside the helper does not stop this test, and the
    // lines below index up to colour 2.
    ASSERT_EQ(r.colours.size(), 3u);
    EXPECT_EQ(r.mapping, (std::vector<int>{0, 1, 0, 1, 2, 2}));
    EXPECT_NEAR(r.colours[0][0], 0.11f, 1e-6);
    // (9 * 0.90 + 1 * 0.94) / 10 = 0.904; without the weights it would be 0.92.
    EXPECT_NEAR(r.colours[1][0], 0.904f, 1e-6) << "the colour of 9 polygons pulls the mean to it";
    EXPECT_NEAR(r.colours[2][2], 0.91f, 1e-6);
    EXPECT_FLOAT_EQ(r.colours[1][3], 1.0f) << "alpha shared by a group stays exact";
}

TEST(ColourReduce, ShadedModelsKeepTheirShadesAndTheirLoneColours)
{
    // Grey, red and blue bodies under 40 shades, a translucent visor and one small lamp: 122
    // colours into 48.
    std::vector<WeightedColour> input =
        shaded_model({{0.6f, 0.6f, 0.62f, 1}, {0.8f, 0.1f, 0.1f, 1}, {0.1f, 0.2f, 0.7f, 1}}, 40);
    input.push_back({{0.2f, 0.2f, 0.25f, 0.5f}, 2});
    input.push_back({{1.0f, 0.85f, 0.0f, 1}, 1});
    const ColourReduction r = reduce_colours(input, 48);
    expect_sound(input, r, 48);
    EXPECT_EQ(r.colours.size(), 48u) << "a model with more colours uses the whole palette";

    double worst = 0;
    for (std::size_t i = 0; i < input.size(); ++i)
        worst = std::max(
            worst, std::sqrt(distance(input[i].colour, r.colours[std::size_t(r.mapping[i])])));
    // Neighbouring grey shades lie about 0.017 apart, so the bound is less than two steps of
    // shading.
    EXPECT_LT(worst, 0.03) << "the shading survives: no face moves far from its shade";

    // The visor and the lamp were pushed last, in that order, so they are found from the end of
    // the mapping. Exact equality shows that neither was averaged with another colour.
    const Rgba visor = r.colours[std::size_t(r.mapping[input.size() - 2])];
    EXPECT_EQ(visor, (Rgba{0.2f, 0.2f, 0.25f, 0.5f})) << "the translucent colour stays apart";
    const Rgba lamp = r.colours[std::size_t(r.mapping.back())];
    EXPECT_EQ(lamp, (Rgba{1.0f, 0.85f, 0.0f, 1}))
        << "a lone colour far from the rest keeps its entry";

    // The same colours give the same palette, every run.
    const ColourReduction again = reduce_colours(input, 48);
    EXPECT_EQ(again.colours, r.colours);
    EXPECT_EQ(again.mapping, r.mapping);
}

TEST(ColourReduce, LimitsDownToOneColour)
{
    const std::vector<WeightedColour> input =
        shaded_model({{0.9f, 0.5f, 0.2f, 1}, {0.2f, 0.9f, 0.4f, 1}}, 10);
    // The input has 20 different colours, so 19 forces the smallest possible reduction. Limits
    // below 1 act as 1, and every input then shares one colour.
    for (int limit : {-3, 0, 1, 2, 7, 19}) {
        const ColourReduction r = reduce_colours(input, limit);
        expect_sound(input, r, std::max(limit, 1));
        EXPECT_EQ(r.colours.size(), std::size_t(std::max(limit, 1))) << limit;
    }
}

TEST(ColourReduce, PolygonsTakeTheirReducedColours)
{
    std::vector<ObjectPolygon> polygons;
    for (const WeightedColour& c : shaded_model({{0.6f, 0.6f, 0.6f, 1}}, 60)) {
        ObjectPolygon p;
        p.colour = c.colour;
        p.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        // One polygon per use, so the weights 1, 2, 3, 1... become repeated polygons: 120 in all
        // for 60 colours.
        for (int u = 0; u < c.uses; ++u) polygons.push_back(p);
    }
    // Set before the copy is taken, so the loop below can tell whether a texture name survives
    // recolouring.
    polygons[3].texture = "Textures/a.rgb";
    const std::vector<ObjectPolygon> before = polygons;

    const int changed = reduce_polygon_colours(polygons, 48);
    EXPECT_EQ(count_polygon_colours(polygons).size(), 48u);
    int moved = 0;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        moved += polygons[i].colour != before[i].colour;
        EXPECT_EQ(polygons[i].points, before[i].points);
        EXPECT_EQ(polygons[i].texture, before[i].texture);
    }
    // The return value counts polygons whose colour changed, not colours that were merged.
    EXPECT_EQ(changed, moved);
    EXPECT_GT(changed, 0);

    std::vector<ObjectPolygon> fitted = polygons;
    EXPECT_EQ(reduce_polygon_colours(fitted, 48), 0) << "a model within the limit is left alone";

    const std::vector<WeightedColour> counted = count_polygon_colours(before);
    EXPECT_EQ(counted.size(), 60u);
    // Colours are counted in order of first appearance, so the first two entries carry the first
    // two shades' uses.
    EXPECT_EQ(counted[0].uses, 1);
    EXPECT_EQ(counted[1].uses, 2);
}
