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
// The fitting's work grows with the product of a side and the texture's: a side of millions
// of pixels (a file of a few hundred bytes may claim one) would take seconds.
constexpr int MAX_IMAGE_SIDE = 16384;

// Splits at either slash, since a model may hold backslash paths: "tex\wood.png" gives "wood.png".
// A path ending in a slash gives an empty name.
std::string file_part(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Spelled out rather than left to isalnum, which depends on the locale. Bytes outside ASCII fail,
// so a two-byte UTF-8 letter becomes two underscores.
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

// Whether the system's stb_image can be trusted with a JPEG's Huffman tables: each holds at
// most 256 codes (it writes the codes of a table into arrays of 257 without a bound, and a
// crafted file writes far past them), and each scan decodes with tables defined before it (it
// would decode with whatever memory an undefined table holds). The markers are walked as the
// decoder finds them: segment by segment up to the first scan, then any table or scan marker
// in what follows.
bool jpeg_tables_sound(std::string_view bytes)
{
    const std::size_t size = bytes.size();
    std::size_t at = 2;  // after the start marker
    // The decoder reads zeros past the end.
    const auto get8 = [&]() -> unsigned {
        return at < size ? static_cast<unsigned char>(bytes[at++]) : (++at, 0u);
    };
    const auto get16 = [&]() {
        const unsigned high = get8();
        return high << 8 | get8();
    };
    bool progressive = false;
    unsigned defined = 0;  // bit 4 x class + table: DC tables 0 to 3, then AC tables 0 to 3
    // A table segment read from `at`, as the decoder reads it.
    const auto tables_fit = [&]() {
        long left = static_cast<long>(get16()) - 2;
        while (left > 0 && at < size) {
            const unsigned q = get8();
            if (q >> 4 > 1 || (q & 15) > 3) return true;  // refused by the decoder itself
            unsigned codes = 0;
            for (int i = 0; i < 16; ++i) codes += get8();
            if (codes > 256) return false;
            defined |= 1u << ((q >> 4) * 4 + (q & 15));
            at += codes;
            left -= 17 + static_cast<long>(codes);
        }
        return true;
    };
    // A scan header read from `at`: the tables its data is decoded with.
    const auto scan_fits = [&]() {
        get16();
        const unsigned count = get8();
        if (count < 1 || count > 4) return true;  // refused by the decoder itself
        unsigned dc = 0, ac = 0;
        for (unsigned i = 0; i < count; ++i) {
            get8();
            const unsigned q = get8();
            if (q >> 4 > 3 || (q & 15) > 3) return true;  // refused by the decoder itself
            dc |= 1u << (q >> 4);
            ac |= 1u << (4 + (q & 15));
        }
        const unsigned spectrum_start = get8();
        get8();
        const unsigned approximation = get8();
        // A progressive scan decodes its first DC bits, or AC bits; a DC refinement needs none.
        unsigned needed = dc | ac;
        if (progressive) needed = spectrum_start > 0 ? ac : approximation >> 4 == 0 ? dc : 0;
        return (needed & ~defined) == 0;
    };
    while (at < size) {
        if (get8() != 0xFF) continue;
        unsigned marker = get8();
        while (marker == 0xFF && at < size) marker = get8();
        if (marker == 0xD9) return true;
        if (marker == 0xDA) {
            if (!scan_fits()) return false;
            break;
        }
        if (marker == 0xC4) {
            if (!tables_fit()) return false;
        } else if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xDB ||
                   marker == 0xDC || marker == 0xDD || marker == 0xFE ||
                   (marker >= 0xE0 && marker <= 0xEF)) {
            if (marker == 0xC2) progressive = true;
            const std::size_t length = get16();
            at += length >= 2 ? length - 2 : 0;
        } else {
            return true;  // a marker the decoder stops at
        }
    }
    // The scans' data is decoded, and where the decoder then resumes depends on it: every
    // table and scan marker that follows is taken for one.
    for (std::size_t i = at; i + 1 < size; ++i) {
        const auto marker = static_cast<unsigned char>(bytes[i + 1]);
        if (static_cast<unsigned char>(bytes[i]) != 0xFF || (marker != 0xC4 && marker != 0xDA))
            continue;
        at = i + 2;
        if (!(marker == 0xC4 ? tables_fit() : scan_fits())) return false;
    }
    return true;
}

// Whether every image data chunk of a PNG holds the bytes its length claims. The decoder
// reserves room for a chunk's claimed length before reading it, and then fails for want of
// data: a file of 60 bytes claiming a gigabyte made it reserve two.
bool png_chunks_fit(std::string_view bytes)
{
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    std::size_t at = 8;  // after the signature
    while (at + 8 <= bytes.size()) {
        const std::uint64_t length = be32(at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IEND") return true;
        if (type == "IDAT" && length > bytes.size() - (at + 8)) return false;
        if (length + 12 > bytes.size() - at) return true;  // the decoder's reads end there
        at += 12 + static_cast<std::size_t>(length);
    }
    return true;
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
    return decode_model_image(*bytes, why);
}

bool check_image_header(std::string_view bytes, int& width, int& height, std::string& why)
{
    width = height = 0;
    if (bytes.size() > INT_MAX) {
        why = "fichier trop grand";
        return false;
    }
    const char* format = model_image_format(bytes);
    if (!format) {
        why = "format d'image non reconnu";
        return false;
    }
    if (std::string_view(format) == "JPEG" && !jpeg_tables_sound(bytes)) {
        why = "image JPEG corrompue";
        return false;
    }
    if (std::string_view(format) == "PNG" && !png_chunks_fit(bytes)) {
        why = "image PNG tronqu\351e";
        return false;
    }
    int channels = 0;
    // The header says how much decoding would allocate: a small file may claim a huge picture.
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                               static_cast<int>(bytes.size()), &width, &height, &channels)) {
        width = height = 0;
        return true;
    }
    // The decoder gives a picture of no column for a BMP that says so, which its resizer
    // cannot fit (it stops the program).
    if (width <= 0 || height <= 0) {
        why = "image vide";
        return false;
    }
    if (std::int64_t{width} * height > MAX_IMAGE_PIXELS || width > MAX_IMAGE_SIDE ||
        height > MAX_IMAGE_SIDE) {
        why = "image trop grande";
        return false;
    }
    return true;
}

std::optional<DecodedImage> decode_image_pixels(std::string_view bytes, std::string& why)
{
    int width = 0, height = 0, channels = 0;
    if (!check_image_header(bytes, width, height, why)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    DecodedImage image;
    image.pixels = {stbi_load_from_memory(data, size, &width, &height, &channels, 4),
                    stbi_image_free};
    if (!image.pixels) {
        why = "format d'image non reconnu";
        return std::nullopt;
    }
    if (width <= 0 || height <= 0) {
        why = "image vide";
        return std::nullopt;
    }
    image.width = width;
    image.height = height;
    return image;
}

std::optional<std::vector<std::uint8_t>> fit_model_image(const DecodedImage& image,
                                                         std::string& why)
{
    std::vector<std::uint8_t> fitted(TEXTURE_BYTES);
    if (image.width == TEXTURE_SIZE && image.height == TEXTURE_SIZE) {
        std::memcpy(fitted.data(), image.pixels.get(), TEXTURE_BYTES);
    } else if (!stbir_resize_uint8(image.pixels.get(), image.width, image.height, 0, fitted.data(),
                                   TEXTURE_SIZE, TEXTURE_SIZE, 0, 4)) {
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

std::optional<std::vector<std::uint8_t>> decode_model_image(std::string_view bytes,
                                                            std::string& why)
{
    const std::optional<DecodedImage> image = decode_image_pixels(bytes, why);
    if (!image) return std::nullopt;
    return fit_model_image(*image, why);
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
