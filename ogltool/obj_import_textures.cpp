// The textures of an import: each material's image read and fitted once, named in the
// output's world, and checked against the file already there (the same image is reused, a
// different one gets a numbered name unless --force).
#include "common/file_io.h"
#include "common/messages.h"
#include "common/sgi_image.h"
#include "ogltool/obj_import_steps.h"
#include "ogltool/texture_import.h"

#include <cstring>
#include <filesystem>
#include <optional>

namespace ogltool::import_steps {

namespace {

// An image's file as one key, however the model spells it.
std::string image_key(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

// What a texture file of that name would become: nothing when the name cannot be used (a
// different image is there, and no --force; or something else than a file).
std::optional<TextureAction> action_for(const Import& im, const std::string& path,
                                        const std::vector<std::uint8_t>& pixels)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return TextureAction::WRITE;
    if (!std::filesystem::is_regular_file(std::filesystem::status(path, error)))
        return std::nullopt;
    if (const std::optional<std::string> bytes = read_whole_file(path)) {
        int width = 0, height = 0, components = 0;
        std::string reason;
        const auto old = decode_rgb_image(*bytes, width, height, components, reason);
        if (old && width == TEXTURE_SIZE && height == TEXTURE_SIZE &&
            std::memcmp(old.get(), pixels.data(), TEXTURE_BYTES) == 0)
            return TextureAction::REUSE;
    }
    if (im.options.force) return TextureAction::REPLACE;
    return std::nullopt;
}

}  // namespace

std::string texture_path(const Import& im, const std::string& name)
{
    return (std::filesystem::path(im.world) / name).lexically_normal().string();
}

std::string texture_of(Import& im, const ObjMaterial& m)
{
    std::string mtl_path;
    const std::uint32_t line = im.material_files.image_line(m.name, mtl_path);
    const std::string image = resolve(folder_of(mtl_path), m.diffuse_image);
    const std::string key = image_key(image);
    const auto known = im.texture_of_image.find(key);
    if (known != im.texture_of_image.end()) return known->second;

    std::string name, why;
    std::optional<std::vector<std::uint8_t>> pixels;
    if (!im.options.read_file) {
        pixels = read_model_image(image, why);
    } else if (const std::optional<std::string> bytes = im.options.read_file(image)) {
        pixels = decode_model_image(*bytes, why);
    } else {
        why = REASON_UNREADABLE;
    }
    TextureAction action = TextureAction::WRITE;
    if (pixels) {
        name = texture_file_name(im.name_folder, image, [&](const std::string& candidate) {
            if (im.texture_names.contains(candidate)) return false;
            const auto chosen = action_for(im, texture_path(im, candidate), *pixels);
            if (chosen) action = *chosen;
            return chosen.has_value();
        });
        const bool room = !texture_file_name(im.name_folder, image, [](const std::string&) {
                               return true;
                           }).empty();
        if (name.empty())
            why = room ? "aucun nom libre dans le dossier des textures, essayer --force"
                       : "dossier de textures trop long pour un nom de 51 caract\350res";
    }
    if (name.empty()) {
        im.message(where(mtl_path, line) + "image '" + image + "' illisible (" + why +
                   ") : texture abandonn\351e, les faces gardent leur couleur");
    } else {
        im.texture_names.insert(name);
        im.textures.push_back({name, texture_path(im, name), std::move(*pixels), action});
    }
    im.texture_of_image[key] = name;
    return name;
}

}  // namespace ogltool::import_steps
