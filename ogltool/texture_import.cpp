// Decoding, fitting and naming the textures of an imported model.
#include "ogltool/texture_import.h"

#include "common/failure_reason.h"
#include "common/file_io.h"
#include "common/messages.h"
#include "common/sgi_image.h"

#include <stb_image.h>
#include <stb_image_resize.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>

namespace ogltool {

namespace {

// 8192 x 8192: far more than a 256 x 256 texture needs, and 256 MiB decoded.
constexpr std::int64_t MAX_IMAGE_PIXELS = std::int64_t{8192} * 8192;

std::string file_part(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool word_safe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

bool starts_with(std::string_view bytes, std::string_view magic)
{
    return bytes.substr(0, magic.size()) == magic;
}

// A TGA file has no magic number: its header's fields must hold values the format knows.
bool plausible_tga(std::string_view bytes)
{
    if (bytes.size() < 18) return false;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned colour_map = at(1), type = at(2), depth = at(16);
    const unsigned width = at(12) | at(13) << 8, height = at(14) | at(15) << 8;
    if (colour_map > 1 || width == 0 || height == 0) return false;
    if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) return false;
    if ((type == 1 || type == 9) != (colour_map == 1)) return false;
    return depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

}  // namespace

const char* model_image_format(std::string_view bytes)
{
    if (starts_with(bytes, "\211PNG\r\n\032\n")) return "PNG";
    if (starts_with(bytes, "\377\330\377")) return "JPEG";
    if (starts_with(bytes, "BM") && bytes.size() >= 26) return "BMP";
    if (plausible_tga(bytes)) return "TGA";
    return nullptr;
}

std::optional<std::vector<std::uint8_t>> read_model_image(const std::string& path, std::string& why)
{
    // A model names its images: a device or a pipe there is refused by the read, which never
    // waits on it.
    const std::optional<std::string> bytes = read_whole_file(path);
    if (!bytes) {
        why = failure_reason(errno);
        return std::nullopt;
    }
    if (bytes->size() > INT_MAX) {
        why = "fichier trop grand";
        return std::nullopt;
    }
    if (!model_image_format(*bytes)) {
        why = "format d'image non reconnu";
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes->data());
    const int size = static_cast<int>(bytes->size());
    // The header says how much decoding would allocate: a small file may claim a huge picture.
    if (stbi_info_from_memory(data, size, &width, &height, &channels) &&
        std::int64_t{width} * height > MAX_IMAGE_PIXELS) {
        why = "image trop grande";
        return std::nullopt;
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, size, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        why = "format d'image non reconnu";
        return std::nullopt;
    }
    std::vector<std::uint8_t> fitted(TEXTURE_BYTES);
    if (width == TEXTURE_SIZE && height == TEXTURE_SIZE) {
        std::memcpy(fitted.data(), pixels.get(), TEXTURE_BYTES);
    } else if (!stbir_resize_uint8(pixels.get(), width, height, 0, fitted.data(), TEXTURE_SIZE,
                                   TEXTURE_SIZE, 0, 4)) {
        why = "image impossible \340 redimensionner";
        return std::nullopt;
    }
    // Image files store the top row first; a texture's first row is its bottom.
    const std::size_t row = std::size_t{TEXTURE_SIZE} * 4;
    std::vector<std::uint8_t> bottom_first(TEXTURE_BYTES);
    for (std::size_t y = 0; y < TEXTURE_SIZE; ++y)
        std::memcpy(&bottom_first[y * row], &fitted[(TEXTURE_SIZE - 1 - y) * row], row);
    return bottom_first;
}

std::string texture_file_name(const std::string& folder, const std::string& image_path,
                              const std::function<bool(const std::string&)>& usable)
{
    std::string stem = file_part(image_path);
    const std::size_t dot = stem.rfind('.');
    if (dot != std::string::npos && dot > 0) stem.resize(dot);
    for (char& c : stem)
        if (!word_safe(c)) c = '_';
    if (stem.empty()) stem = "texture";

    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    const std::string extension = ".rgb";
    for (int number = 1; number <= TEXTURE_NAME_TRIES; ++number) {
        const std::string suffix = number == 1 ? "" : "_" + std::to_string(number);
        const std::size_t fixed = prefix.size() + suffix.size() + extension.size();
        if (fixed >= TEXTURE_NAME_MAX) return "";
        const std::string name =
            prefix + stem.substr(0, TEXTURE_NAME_MAX - fixed) + suffix + extension;
        if (usable(name)) return name;
    }
    return "";
}

}  // namespace ogltool
