// Small objects for the editor's window and key tests, built through the model's operations.
#pragma once

#include "common/sgi_image.h"
#include "facetor/colour_editor.h"
#include "facetor/edit_history.h"
#include "facetor/object_model.h"
#include "facetor/view_state.h"

#include <cstring>
#include <iterator>
#include <vector>

namespace facetor_test {

using facetor::Polygon;
using facetor::PolygonPoint;

// Fresh model, view and colour editor.
inline void reset_editor()
{
    facetor::object_model = facetor::ObjectModel{};
    facetor::view_state = facetor::ViewState{};
    facetor::colour_editor = facetor::ColourEditor{};
    facetor::edit_history = facetor::ObjectHistory{};
}

// Appends a polygon with these points and returns it.
inline Polygon* add_polygon_with(const std::vector<PolygonPoint>& points, int colour = 0,
                                 int texture = -1)
{
    Polygon* polygon = facetor::add_polygon(colour, texture, false);
    for (const PolygonPoint& p : points) facetor::add_point(p.x, p.y, p.z);
    return polygon;
}

// Polygon k (0-based) has `counts[k]` points; point i of polygon k is (100 k + i, 0, 0), so
// every point says where it came from.
inline void build_object(const std::vector<int>& counts)
{
    for (std::size_t k = 0; k < counts.size(); ++k) {
        std::vector<PolygonPoint> points;
        for (int i = 0; i < counts[k]; ++i) points.push_back({static_cast<int>(100 * k) + i, 0, 0});
        add_polygon_with(points);
    }
}

inline Polygon* polygon_at(int index)
{
    if (index < 0 || index >= static_cast<int>(facetor::object_model.polygon_list.size()))
        return nullptr;
    return &*std::next(facetor::object_model.polygon_list.begin(), index);
}

// Position of the polygon in the list, -1 for none or not found.
inline int index_of(const Polygon* polygon)
{
    int i = 0;
    for (const Polygon& p : facetor::object_model.polygon_list) {
        if (&p == polygon) return i;
        ++i;
    }
    return -1;
}

// Appends a texture entry whose 256 x 256 RGBA pixels are all `rgba`, without a file.
inline int add_plain_texture(const std::string& name, const unsigned char (&rgba)[4])
{
    facetor::TextureEntry& entry =
        facetor::object_model
            .texture_table[static_cast<std::size_t>(facetor::object_model.texture_count)];
    entry.name = name;
    entry.width = entry.height = TEXTURE_SIZE;
    entry.components = 4;
    entry.pixels = std::make_unique<unsigned char[]>(TEXTURE_BYTES);
    for (std::size_t i = 0; i < TEXTURE_BYTES; i += 4) std::memcpy(&entry.pixels[i], rgba, 4);
    return facetor::object_model.texture_count++;
}

inline void select(int polygon_index, int point)
{
    facetor::object_model.selected_polygon = polygon_at(polygon_index);
    facetor::object_model.selected_point = point;
}

}  // namespace facetor_test
