// The textures of an imported model: its images decoded (PNG, JPEG, TGA, BMP), fitted to the
// 256 x 256 RGBA layout every texture is defined with, and named for the object file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ogltool {

// The format of an image by its first bytes: "PNG", "JPEG", "TGA" or "BMP", or nullptr for
// anything else, which no decoder is given: some decoders of other formats never end on a
// crafted file.
const char* model_image_format(std::string_view bytes);

// The image at `path` as 256 x 256 RGBA pixels, the bottom row first as an SGI file stores
// it. Nothing when it cannot be read; `why` then says why, in French.
std::optional<std::vector<std::uint8_t>> read_model_image(const std::string& path,
                                                          std::string& why);

// The same from an image file's bytes, read from wherever they come: decode_image_pixels,
// then fit_model_image.
std::optional<std::vector<std::uint8_t>> decode_model_image(std::string_view bytes,
                                                            std::string& why);

// An image at its own size, RGBA, the top row first.
struct DecodedImage {
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, nullptr};
    int width = 0;
    int height = 0;
};
// The format known by its first bytes and the size its header claims within bounds (0 x 0 when
// the header does not say it); false with the reason otherwise. Nothing is decoded.
bool check_image_header(std::string_view bytes, int& width, int& height, std::string& why);
// The header checked, then decoded.
std::optional<DecodedImage> decode_image_pixels(std::string_view bytes, std::string& why);
// Fitted to 256 x 256, the bottom row first.
std::optional<std::vector<std::uint8_t>> fit_model_image(const DecodedImage& image,
                                                         std::string& why);

// The longest file name a polygon may carry: the readers keep words of 51 characters.
constexpr std::size_t TEXTURE_NAME_MAX = 51;

// How many numbered names a texture tries before it gives up.
constexpr int TEXTURE_NAME_TRIES = 1000;

// The name a texture made from `image_path` takes in `folder` (a folder name as the object
// file writes it, "" for none): the image's own name with ".rgb", blanks and other characters
// a word cannot hold replaced, shortened to fit TEXTURE_NAME_MAX, numbered (_2, _3, ...) until
// `usable` takes it. Empty when the folder leaves no room or no number is taken.
std::string texture_file_name(const std::string& folder, const std::string& image_path,
                              const std::function<bool(const std::string&)>& usable);

}  // namespace ogltool
