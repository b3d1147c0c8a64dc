// The textures of an imported model: its images decoded (PNG, JPEG, TGA, BMP), fitted to the
// 256 x 256 RGBA layout every texture is defined with, and named for the object file.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ogltool {

// The image at `path` as 256 x 256 RGBA pixels, the bottom row first as an SGI file stores
// it. Nothing when it cannot be read; `why` then says why, in French.
std::optional<std::vector<std::uint8_t>> read_model_image(const std::string& path,
                                                          std::string& why);

// The longest file name a polygon may carry: the readers keep words of 51 characters.
constexpr std::size_t TEXTURE_NAME_MAX = 51;

// The name a texture made from `image_path` takes in `folder` ("" for the working
// directory): the image's own name with ".rgb", blanks and other characters a word cannot
// hold replaced, shortened to fit TEXTURE_NAME_MAX, numbered when `taken` holds it already.
// Empty when the folder leaves no room.
std::string texture_file_name(const std::string& folder, const std::string& image_path,
                              const std::set<std::string>& taken);

// The folder textures go to by default: "Textures" beside `output_path`.
std::string default_texture_folder(const std::string& output_path);

}  // namespace ogltool
