// Every model of the world is written within the object editor's palette, and bringing its
// shades together moves no face far from the shade it was lit with.
#include "common/colour_reduce.h"
#include "tools/models.h"
#include "tools/textures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Holding the builder as std::function lets plain functions and the lambda that supplies
// advert_board's texture share one table.
struct Model {
    const char* name;
    std::function<world::Polygons()> build;
};

TEST(ModelPalette, EveryModelFitsTheEditorsPaletteAndKeepsItsShading)
{
    const std::vector<Model> models = {
        {"formula1", world::formula1_body},
        {"piloteF1", world::formula1_driver},
        {"moto", world::motorbike_body},
        {"pilote", world::motorbike_rider},
        {"arbre", world::tree},
        {"sapin", world::fir},
        {"tribune", world::grandstand},
        {"portique", world::start_gantry},
        {"ligne", world::start_line},
        {"pneus", world::tyre_wall},
        {"panneau", [] { return world::advert_board(world::TEX_AD_VELMO); }},
        {"stands", world::pit_building},
        {"maison", world::example_house},
        {"cube", world::example_cube},
        {"panneau exemple", world::example_signpost},
    };
    int reduced_models = 0;
    for (const Model& m : models) {
        SCOPED_TRACE(m.name);
        const world::Polygons shaded = m.build();
        const world::Polygons written = world::within_palette(shaded);
        // The loop below indexes both lists with the same i, so a differing count must end the
        // test here.
        ASSERT_EQ(written.size(), shaded.size());
        EXPECT_LE(count_polygon_colours(written).size(), std::size_t(world::MODEL_COLOURS_MAX));
        // Counts models over the limit before reduction; the comparison adds 0 or 1.
        reduced_models += count_polygon_colours(shaded).size() > world::MODEL_COLOURS_MAX;
        for (std::size_t i = 0; i < shaded.size(); ++i) {
            // Straight-line distance over all four channels, opacity included: a shift of 0.01 in
            // each of three gives about 0.017 and passes, while 0.02 in each gives about 0.035 and
            // fails.
            double d = 0;
            for (std::size_t k = 0; k < 4; ++k)
                d += std::pow(written[i].colour[k] - shaded[i].colour[k], 2);
            EXPECT_LT(std::sqrt(d), 0.03) << "polygon " << i;
            EXPECT_EQ(written[i].points, shaded[i].points);
            EXPECT_EQ(written[i].texture, shaded[i].texture);
        }
    }
    // An exact count, so a new model or changed shading that crosses the limit must be reflected
    // here; it also proves the reduction had real work to do.
    EXPECT_EQ(reduced_models, 4) << "the vehicles and drivers are the models of many shades";
}

}  // namespace
