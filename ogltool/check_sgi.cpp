// SGI image checks: the header, the run-length tables, and every stored row decoded.
#include "ogltool/check_sgi.h"

#include <cstdint>
#include <cstdio>

namespace ogltool {

namespace {

// Walks through the bytes of an SGI image and words each fault it meets as a finding. The header
// comes first, because the sizes it gives serve further on as divisors, table counts and bounds.
// Some faults only add a warning and let the walk go on, while an error ends it, at once or after
// the header tests. Run-length images then have their row tables held against the file size and
// their rows measured without storing a pixel; other images need only hold enough bytes. An image
// that gets to the end is marked readable.
constexpr std::size_t HEADER_BYTES = 512;
constexpr unsigned SGI_MAGIC = 474;
constexpr int TEXTURE_SIDE = 256;
// As the reader: no texture comes near it, and a hostile header cannot make it allocate more.
constexpr std::uint64_t MAX_PIXELS = std::uint64_t{1} << 26;

// Big-endian; the caller makes sure both bytes exist. 01 DA gives 256 + 218 = 474.
unsigned be16(const unsigned char* p) { return unsigned{p[0]} << 8 | p[1]; }
std::uint32_t be32(const unsigned char* p)
{
    // Each byte is widened before its shift: as a plain int, a first byte of 0x80 or more would
    // not fit once shifted by 24.
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The numbers arrive as long long whatever their type was, so a pattern must use %lld. There is
// room for three, which is why longer messages are joined from two calls. Text past 255 characters
// is cut.
std::string format(const char* pattern, long long a = 0, long long b = 0, long long c = 0)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// The length a stored row decodes to, or -1 when a packet reaches past the stored row.
long long decoded_length(const unsigned char* stored, std::size_t length)
{
    std::size_t in = 0;
    long long done = 0;
    while (in < length) {
        const unsigned char k = stored[in++];
        // The low seven bits count the pixels of the packet, and 0 ends the row whatever follows.
        // With the high bit set, that many bytes follow; without it, a single byte is repeated. So
        // 83 a b c 05 d 00 decodes to 3 + 5 = 8.
        const std::size_t n = k & 0x7F;
        if (n == 0) break;
        if (k & 0x80) {
            if (n > length - in) return -1;
            in += n;
        } else {
            if (in >= length) return -1;
            ++in;
        }
        done += static_cast<long long>(n);
    }
    // A row that runs out without a 0 packet counts as well. An empty row gives 0, which matches
    // no accepted width.
    return done;
}

}  // namespace

// Every error leads to a return before `readable`, `width` and `height` are set, so these keep
// false and 0; warnings alone leave the image readable.
SgiCheck check_sgi_bytes(std::string_view bytes, const std::string& file)
{
    SgiCheck check;
    const auto add = [&](FindingKind kind, std::string message) {
        check.findings.push_back({file, 1, kind, std::move(message)});
    };
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 12) {
        add(FindingKind::ERROR, format("fichier de %lld octets : trop court pour un en-t\352te SGI "
                                       "(12 octets au moins)",
                                       static_cast<long long>(size)));
        return check;
    }
    const unsigned magic = be16(data), storage = be16(data + 2);
    const unsigned width = be16(data + 6), height = be16(data + 8), channels = be16(data + 10);
    const bool rle = (storage >> 8) == 1;
    if (magic != SGI_MAGIC)
        add(FindingKind::WARNING,
            format("nombre magique %lld au lieu de 474 : l'image est lue quand m\352me", magic));
    if ((storage >> 8) > 1)
        add(FindingKind::WARNING, format("octet de stockage %lld inconnu : l'image est lue comme "
                                         "non compress\351e",
                                         storage >> 8));
    // Held back until the size tests have run, so that several header errors can be listed
    // together.
    bool fatal = false;
    if ((storage & 0xFF) != 1) {
        add(FindingKind::ERROR,
            format("%lld octets par canal : seul 1 octet par canal est lu", storage & 0xFF));
        fatal = true;
    }
    // A file under 108 bytes skips this test; the 512-byte header tests further down refuse it.
    if (size >= 108 && be32(data + 104) != 0) {
        add(FindingKind::ERROR,
            format("image \340 table de couleurs (type %lld) : non lue", be32(data + 104)));
        fatal = true;
    }
    if (width == 0 || height == 0 || channels == 0) {
        add(FindingKind::ERROR, format("image vide : largeur %lld, hauteur %lld, %lld canaux",
                                       width, height, channels));
        return check;
    }
    // 8192 x 8192 is exactly 2^26 and still passes.
    if (std::uint64_t{width} * height > MAX_PIXELS) {
        add(FindingKind::ERROR,
            format("image de %lld x %lld : trop grande pour le lecteur", width, height));
        return check;
    }
    if (fatal) return check;
    if (channels > 4)
        add(FindingKind::WARNING,
            format("%lld canaux : ceux au-del\340 du quatri\350me sont ignor\351s", channels));
    const std::size_t used = channels >= 4 ? 4 : channels;

    if (rle) {
        // The tables cover all channels, even those past the fourth: first every offset, then
        // every length. With 256 rows and 3 channels, 768 entries put the lengths at 512 + 3072 =
        // 3584.
        const std::size_t entries = std::size_t{height} * channels;
        if (size < HEADER_BYTES || (size - HEADER_BYTES) / 8 < entries) {
            add(FindingKind::ERROR,
                format("tables des lignes coup\351es : %lld entr\351es de 8 octets attendues "
                       "apr\350s l'octet 512, le fichier n'a que %lld octets",
                       static_cast<long long>(entries), static_cast<long long>(size)));
            return check;
        }
        for (std::size_t i = 0; i < entries; ++i) {
            const std::uint32_t offset = be32(data + HEADER_BYTES + 4 * i);
            const std::uint32_t length = be32(data + HEADER_BYTES + 4 * (entries + i));
            const long long row = static_cast<long long>(i % height);
            const long long channel = static_cast<long long>(i / height);
            // The offset is compared first so that size - offset cannot wrap. The whole table must
            // pass before any row is decoded, as decoded_length does not know where the file ends.
            if (offset > size || length > size - offset) {
                add(FindingKind::ERROR,
                    format("ligne %lld du canal %lld hors du fichier : elle commence \340 "
                           "l'octet %lld",
                           row, channel, offset) +
                        format(" et occupe %lld octets, le fichier en a %lld", length,
                               static_cast<long long>(size)));
                return check;
            }
        }
        // The reader decodes only the channels it uses, row by row.
        for (std::size_t y = 0; y < height; ++y) {
            for (std::size_t z = 0; z < used; ++z) {
                // Entries are grouped by channel: with 256 rows, row 3 of channel 1 is entry 259.
                const std::size_t entry = y + z * height;
                const std::uint32_t offset = be32(data + HEADER_BYTES + 4 * entry);
                const std::uint32_t length = be32(data + HEADER_BYTES + 4 * (entries + entry));
                const long long decoded = decoded_length(data + offset, length);
                if (decoded == static_cast<long long>(width)) continue;
                if (decoded < 0) {
                    add(FindingKind::ERROR,
                        format("ligne %lld du canal %lld : un paquet d\351passe les %lld octets "
                               "stock\351s de la ligne",
                               static_cast<long long>(y), static_cast<long long>(z), length));
                } else {
                    add(FindingKind::ERROR,
                        format("ligne %lld du canal %lld : elle se d\351compresse en %lld "
                               "octets",
                               static_cast<long long>(y), static_cast<long long>(z), decoded) +
                            format(" au lieu des %lld de la largeur", width));
                }
                return check;
            }
        }
    } else if (size < HEADER_BYTES || (size - HEADER_BYTES) / width / height < used) {
        // 256 x 256 with 3 channels needs 512 + 196608 = 197120 bytes. One byte less gives 196607
        // / 256 / 256 = 2 whole channels, fewer than 3.
        add(FindingKind::ERROR,
            format("donn\351es coup\351es : %lld octets attendus pour %lld x %lld",
                   static_cast<long long>(HEADER_BYTES + std::size_t{width} * height * used), width,
                   height) +
                format(" et %lld canaux, le fichier en a %lld", static_cast<long long>(used),
                       static_cast<long long>(size)));
        return check;
    }
    check.readable = true;
    check.width = static_cast<int>(width);
    check.height = static_cast<int>(height);
    if (check.width != TEXTURE_SIDE || check.height != TEXTURE_SIDE)
        add(FindingKind::WARNING, format("image de %lld x %lld : elle sera redimensionn\351e en "
                                         "256 x 256 pour servir de texture",
                                         width, height));
    return check;
}

}  // namespace ogltool
