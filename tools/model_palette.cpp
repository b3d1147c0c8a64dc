// Bringing every model of the world within the object editor's palette.
#include "common/colour_reduce.h"
#include "tools/models.h"

namespace world {

Polygons within_palette(Polygons polygons)
{
    reduce_polygon_colours(polygons, MODEL_COLOURS_MAX);
    return polygons;
}

}  // namespace world
