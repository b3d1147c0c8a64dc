// OBJ text of any content through ogltool's conversion (its line reading, tinyobjloader for its
// MTL files, their images): it finishes, and every polygon it makes has three points or more.
// The input holds the model, then after a line "@@" what every MTL file it names holds, then
// after another such line the bytes of every image: all read from memory. Decoding and fitting
// an image takes milliseconds, and what they read depends on its size alone (the image target
// decodes them all): an image is given only for the first sizes a run meets, and only when
// small; otherwise it is unreadable, as a missing file is.
#include "ogltool/obj_import.h"
#include "ogltool/texture_import.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view PART_END = "\n@@\n";

// The next part of `rest`, which loses it and its end line.
std::string next_part(std::string_view& rest)
{
    const std::size_t end = rest.find(PART_END);
    const std::string part(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + PART_END.size());
    return part;
}

constexpr std::int64_t DECODED_PIXELS_MAX = 64 * 64;
constexpr std::size_t FITTED_SIZES_MAX = 50;
std::set<std::pair<int, int>> fitted_sizes;

bool ends_with_mtl(const std::string& path)
{
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(c | 0x20);
    return tail == ".mtl";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string text = next_part(rest);
    const std::string mtl = next_part(rest);
    const std::string image(rest);

    ogltool::ImportOptions options;
    // A world that does not exist: no texture file is ever there to compare with.
    options.model_path = "/nonexistent-ogltool-fuzz/model.obj";
    options.output_path = "/nonexistent-ogltool-fuzz/Objets/model.ogl";
    options.read_file = [&](const std::string& path) -> std::optional<std::string> {
        if (ends_with_mtl(path)) return mtl;
        std::string why;
        int width = 0, height = 0;
        // What the import refuses by its header it refuses anyway.
        if (!ogltool::check_image_header(image, width, height, why)) return image;
        if (std::int64_t{width} * height > DECODED_PIXELS_MAX ||
            fitted_sizes.size() >= FITTED_SIZES_MAX || !fitted_sizes.insert({width, height}).second)
            return std::nullopt;
        return image;
    };
    // The budget bounds the work of clipping; its size is not what is checked.
    options.clip_budget = 2e6;
    if (size % 2 == 1) {  // both sizings
        options.fixed_scale = true;
        options.scale = 1;
    }
    ogltool::ImportResult result;
    const auto model = ogltool::convert_model(text, options, result);
    if (model) {
        for (const ObjectPolygon& p : model->polygons)
            if (p.points.size() < 3) std::abort();
        for (const ogltool::TextureFile& t : model->textures)
            if (t.pixels.size() != std::size_t{256} * 256 * 4) std::abort();
    }
    return 0;
}
