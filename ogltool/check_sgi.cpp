// SGI image checks: what the image decoder notes, in words.
#include "ogltool/check_sgi.h"

#include "common/sgi_image.h"

#include <cstdint>
#include <cstdio>

namespace ogltool {

namespace {

// Turns what the image decoder notes about an SGI image into findings with French sentences.
// check_sgi_bytes runs the decoder once over bytes already in memory, then passes each note
// through wording, which picks a sentence by fault and has format put the note's numbers in it. A
// last warning, on the image's size, comes from the check itself and not from a note. Nothing is
// kept between calls.
std::string format(const char* pattern, std::uint64_t a = 0, std::uint64_t b = 0,
                   std::uint64_t c = 0)
{
    // snprintf cuts a longer sentence at 255 characters and still ends it, so a new pattern must
    // fit with its numbers filled in.
    char text[256];
    std::snprintf(text, sizeof text, pattern, static_cast<long long>(a), static_cast<long long>(b),
                  static_cast<long long>(c));
    return text;
}

std::string wording(const SgiNote& note)
{
    // What each slot holds depends on the fault: v[0] is a file size for SHORT_HEADER but a row
    // number for ROW_OUTSIDE. The order here must follow the order in which the decoder fills
    // them.
    const std::uint64_t* v = note.values;
    switch (note.fault) {
    case SgiFault::SHORT_HEADER:
        return format("fichier de %lld octets : trop court pour un en-t\352te SGI (12 octets au "
                      "moins)",
                      v[0]);
    case SgiFault::MAGIC:
        return format("nombre magique %lld au lieu de 474 : l'image est lue quand m\352me", v[0]);
    case SgiFault::STORAGE_UNKNOWN:
        return format("octet de stockage %lld inconnu : l'image est lue comme non compress\351e",
                      v[0]);
    case SgiFault::BYTES_PER_CHANNEL:
        return format("%lld octets par canal : seul 1 octet par canal est lu", v[0]);
    case SgiFault::COLOUR_MAP:
        return format("image \340 table de couleurs (type %lld) : non lue", v[0]);
    case SgiFault::EMPTY:
        return format("image vide : largeur %lld, hauteur %lld, %lld canaux", v[0], v[1], v[2]);
    case SgiFault::TOO_LARGE:
        return format("image de %lld x %lld : trop grande pour le lecteur", v[0], v[1]);
    case SgiFault::EXTRA_CHANNELS:
        return format("%lld canaux : ceux au-del\340 du quatri\350me sont ignor\351s", v[0]);
    case SgiFault::TABLES_CUT:
        return format("tables des lignes coup\351es : %lld entr\351es de 8 octets attendues "
                      "apr\350s l'octet 512, le fichier n'a que %lld octets",
                      v[0], v[1]);
    // format takes three numbers at most, so a sentence with four or five is joined from two
    // calls.
    case SgiFault::ROW_OUTSIDE:
        return format("ligne %lld du canal %lld hors du fichier : elle commence \340 l'octet %lld",
                      v[0], v[1], v[2]) +
               format(" et occupe %lld octets, le fichier en a %lld", v[3], v[4]);
    case SgiFault::ROW_PACKET_PAST:
        return format("ligne %lld du canal %lld : un paquet d\351passe les %lld octets stock\351s "
                      "de la ligne",
                      v[0], v[1], v[2]);
    case SgiFault::ROW_LENGTH:
        return format("ligne %lld du canal %lld : elle se d\351compresse en %lld octets", v[0],
                      v[1], v[2]) +
               format(" au lieu des %lld de la largeur", v[3]);
    case SgiFault::DATA_CUT:
        return format("donn\351es coup\351es : %lld octets attendus pour %lld x %lld", v[0], v[1],
                      v[2]) +
               format(" et %lld canaux, le fichier en a %lld", v[3], v[4]);
    }
    // Reached only by a fault without a case above; its finding would carry an empty message.
    return {};
}

}  // namespace

SgiCheck check_sgi_bytes(std::string_view bytes, const std::string& file)
{
    SgiCheck check;
    std::vector<SgiNote> notes;
    std::string reason;
    int components = 0;
    const auto pixels =
        decode_rgb_image(bytes, check.width, check.height, components, reason, &notes);
    // The notes are copied before looking at the pixels, so a refused image still gets its
    // reasons. Notes and findings keep the same order.
    for (const SgiNote& note : notes) {
        check.findings.push_back(
            {file, 1, note.refused ? FindingKind::ERROR : FindingKind::WARNING, wording(note)});
    }
    check.readable = pixels != nullptr;
    // The size counts only once pixels came back. A readable 128 x 256 image gets this warning, a
    // 256 x 256 one does not. The sentence spells out 256 itself, so it has to follow any change
    // of TEXTURE_SIZE.
    if (check.readable && (check.width != TEXTURE_SIZE || check.height != TEXTURE_SIZE)) {
        check.findings.push_back({file, 1, FindingKind::WARNING,
                                  format("image de %lld x %lld : elle sera redimensionn\351e en "
                                         "256 x 256 pour servir de texture",
                                         static_cast<std::uint64_t>(check.width),
                                         static_cast<std::uint64_t>(check.height))});
    }
    return check;
}

}  // namespace ogltool
