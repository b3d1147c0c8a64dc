// Reducing a model's colours to a palette of at most N: the editor's palette holds 50 colours,
// and a colour that does not fit is lost, so models meant for it are brought within it first.
// Pure and deterministic: the same colours always give the same palette.
#pragma once

#include "common/object_file.h"

#include <array>
#include <vector>

using Rgba = std::array<float, 4>;

// One colour of a model and how many polygons use it (the weight it pulls the palette with).
struct WeightedColour {
    Rgba colour{0, 0, 0, 1};
    int uses = 1;
};

struct ColourReduction {
    // The reduced colours, at most the number asked for, in the order of the first input colour
    // each one stands for.
    std::vector<Rgba> colours;
    // For each input colour, in input order, the index of its colour in `colours`.
    std::vector<int> mapping;
};

// Maps `input` to at most `max_colours` distinct colours (at least 1). Colours equal in all four
// components are one colour. When the distinct colours already fit they come back unchanged;
// otherwise they are grouped by a median cut in RGBA (the box of the largest weighted error is
// split where the error on its widest axis is least), refined by k-means until no colour changes
// group, and each group becomes the weighted mean of its colours, so a colour used by many
// polygons moves least. Every input colour ends in the group of its nearest reduced colour.
// A use count below 1 weighs as 1.
ColourReduction reduce_colours(const std::vector<WeightedColour>& input, int max_colours);

// The distinct colours of `polygons` with their use counts, in order of first use.
std::vector<WeightedColour> count_polygon_colours(const std::vector<ObjectPolygon>& polygons);

// Brings `polygons` within `max_colours` distinct colours (each polygon takes the reduced colour
// of its own). Returns the number of polygons whose colour changed.
int reduce_polygon_colours(std::vector<ObjectPolygon>& polygons, int max_colours);
