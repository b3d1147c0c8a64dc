// OBJ text of any content through ogltool's conversion (the line pass, tinyobjloader, the
// faces): it finishes, and every polygon it makes has three points or more. The model stands
// in a folder that does not exist, so that its materials and images are never found.
#include "ogltool/obj_import.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ogltool::ImportOptions options;
    options.model_path = "/nonexistent-ogltool-fuzz/model.obj";
    options.output_path = "/nonexistent-ogltool-fuzz/model.ogl";
    if (size % 2 == 1) {  // both sizings
        options.fixed_scale = true;
        options.scale = 1;
    }
    ogltool::ImportResult result;
    const auto model = ogltool::convert_model(text, options, result);
    if (model)
        for (const ObjectPolygon& p : model->polygons)
            if (p.points.size() < 3) std::abort();
    return 0;
}
