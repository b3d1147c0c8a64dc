// The strict walk of a circuit file: CircuitReader's scanner calls, each line's number
// kept, and every line the readers misread said.
#include "common/circuit_check.h"

#include "common/text_lines.h"
#include "common/text_scanner.h"

#include <algorithm>

namespace {

constexpr std::string_view HEADER_1 = "DONNEES D'UN CIRCUIT";
constexpr std::string_view HEADER_2 = "Le Circuit";
constexpr std::string_view SECTION_LEFT = "Point gauche :";
constexpr std::string_view SECTION_RIGHT = "Point droite :";
constexpr std::string_view OBJECTS_HEADER = "Les objets de la scene.";
constexpr std::string_view OBJECT_LINE = "Objet n\260";
constexpr std::string_view OBJECT_LINE_UTF8 = "Objet n\302\260";

std::string_view trimmed(std::string_view line)
{
    while (!line.empty() && is_scan_space(static_cast<unsigned char>(line.back())))
        line.remove_suffix(1);
    return line;
}

class StrictWalk {
public:
    explicit StrictWalk(std::string_view text)
        : text_(text), scanner_(std::string(text)), lines_(text)
    {
    }

    CheckedCircuit run();

private:
    void add(int line, bool error, std::string message)
    {
        result_.faults.push_back({line, error, std::move(message)});
    }
    int line_here() { return lines_.line_at(scanner_.position()); }
    // The rest of the line from `from` (where the scanner stood), for a message.
    std::string rest_of_line(std::size_t from)
    {
        const std::size_t end = text_.find('\n', from);
        return std::string(
            trimmed(text_.substr(from, end == std::string::npos ? std::string::npos : end - from)));
    }
    // A value line matched as the readers match it; a line that does not match is a
    // fault, and the value keeps what it had.
    bool expect_int(std::string_view before, int& value, std::string_view after,
                    std::string_view what);
    bool read_line(std::string& line, int& number)
    {
        number = line_here();
        return scanner_.read_line(line);
    }

    void check_headers();
    void read_sections();
    void read_objects();

    std::string_view text_;
    TextScanner scanner_;
    LineCounter lines_;
    CheckedCircuit result_;
    bool record_faulty_ = false;  // a line of the current record did not match
};

bool StrictWalk::expect_int(std::string_view before, int& value, std::string_view after,
                            std::string_view what)
{
    scanner_.skip_space();
    const std::size_t from = scanner_.position();
    if (scanner_.match(before) && scanner_.read_int(value)) {
        scanner_.match(after);
        return true;
    }
    // The lines after a mismatch are read out of step with their patterns: the first one
    // of a record says it all.
    if (!scanner_.at_end() && !record_faulty_) {
        add(lines_.line_at(from), true,
            "ligne illisible, " + quoted_bytes(trimmed(what)) + " attendu, lu " +
                quoted_bytes(rest_of_line(from)) + " : la valeur n'est pas lue");
    }
    record_faulty_ = true;
    return false;
}

void StrictWalk::check_headers()
{
    const std::string_view expected[2] = {HEADER_1, HEADER_2};
    for (const std::string_view header : expected) {
        std::string line;
        int number = 0;
        if (!read_line(line, number)) {
            add(number, true,
                "ligne d'en-t\352te " + quoted_bytes(header) + " manquante : fichier trop court");
            return;
        }
        const std::string_view seen = trimmed(line);
        if (seen == header) continue;
        if (seen == SECTION_LEFT || seen == OBJECTS_HEADER || seen.starts_with("\tx =")) {
            add(number, true,
                "ligne d'en-t\352te " + quoted_bytes(header) +
                    " manquante : les lecteurs "
                    "sautent " +
                    quoted_bytes(seen) + " sans la lire");
        } else {
            add(number, false,
                "en-t\352te " + quoted_bytes(seen) + " au lieu de " + quoted_bytes(header));
        }
    }
}

void StrictWalk::read_sections()
{
    std::string line;
    CircuitSection section;  // as the reader: values of a line that does not match stay
    int number = 0;
    while (read_line(line, number)) {
        const std::string_view seen = trimmed(line);
        if (line == "Les objets de la scene.\n" || line == "Les objets de la scene.\r\n") return;
        // Without its line end it is read as a section cut short: nothing is lost, since no
        // object follows it.
        if (seen == OBJECTS_HEADER && scanner_.at_end()) return;
        if (seen.starts_with("Les objets")) {
            add(number, true,
                "en-t\352te des objets modifi\351 " + quoted_bytes(seen) + " au lieu de " +
                    quoted_bytes(OBJECTS_HEADER) +
                    " : il est lu comme une section, et les objets avec");
        } else if (seen != SECTION_LEFT) {
            add(number, false, quoted_bytes(seen) + " au lieu de " + quoted_bytes(SECTION_LEFT));
        }
        const int first_line = number;
        record_faulty_ = false;
        expect_int("\tx = ", section.left.x, "\n", "x = ");
        expect_int("\ty = ", section.left.y, "\n", "y = ");
        expect_int("\tz = ", section.left.z, "\n", "z = ");
        int right_line = 0;
        read_line(line, right_line);
        if (trimmed(line) != SECTION_RIGHT && !scanner_.at_end() && !record_faulty_) {
            add(right_line, false,
                quoted_bytes(trimmed(line)) + " au lieu de " + quoted_bytes(SECTION_RIGHT));
        }
        expect_int("\tx = ", section.right.x, "\n", "x = ");
        expect_int("\ty = ", section.right.y, "\n", "y = ");
        expect_int("\tz = ", section.right.z, "\n", "z = ");
        if (!expect_int("Direction : ", section.direction, "\n\n", "Direction : ")) {
            if (scanner_.at_end()) {
                add(first_line, true,
                    "section coup\351e par la fin du fichier : elle est ignor\351e");
                break;
            }
        }
        result_.circuit.sections.push_back(section);
        result_.section_lines.push_back(first_line);
        if (scanner_.at_end()) break;
    }
    add(line_here(), true,
        "ligne " + quoted_bytes(OBJECTS_HEADER) + " manquante : aucun objet n'est plac\351");
}

void StrictWalk::read_objects()
{
    CircuitObject object;
    std::string line;
    int number = 0;
    while (!scanner_.at_end() && read_line(line, number)) {
        record_faulty_ = false;
        const std::string_view seen = trimmed(line);
        if (seen.starts_with(OBJECT_LINE_UTF8)) {
            add(number, true,
                quoted_bytes("Objet n\260") + " \351crit en UTF-8 (octets C2 B0) : le signe "
                                              "degr\351 doit \352tre l'octet B0 de Windows-1252");
        } else if (!seen.starts_with(OBJECT_LINE)) {
            add(number, true,
                quoted_bytes(seen) + " au lieu de " + quoted_bytes("Objet n\260...") +
                    " (avec l'octet B0 de Windows-1252)");
        }
        scanner_.skip_space();
        const std::size_t name_from = scanner_.position();
        const int name_line = lines_.line_at(name_from);
        bool truncated = false;
        std::string name;
        const bool named = scanner_.match("\tNom du fichier : ") &&
                           scanner_.read_word(name, CIRCUIT_NAME_MAX, &truncated);
        if (named) object.file_name = name;
        if (!named && !scanner_.at_end()) {
            add(name_line, true,
                "ligne illisible, " + quoted_bytes("Nom du fichier : ") + " attendu, lu " +
                    quoted_bytes(rest_of_line(name_from)) + " : l'objet est ignor\351");
        }
        if (truncated) {
            add(name_line, true,
                "nom de fichier de plus de 99 caract\350res : l'objet est ignor\351");
        }
        scanner_.match("\n");
        scanner_.skip_space();
        const std::size_t position_from = scanner_.position();
        if (scanner_.match("\tPosition de depart : x=") && scanner_.read_int(object.position.x) &&
            scanner_.match(", y=") && scanner_.read_int(object.position.y) &&
            scanner_.match(", z=") && scanner_.read_int(object.position.z)) {
            scanner_.match("\n");
        } else if (!scanner_.at_end()) {
            add(lines_.line_at(position_from), true,
                "ligne illisible, " + quoted_bytes("Position de depart : x=..., y=..., z=...") +
                    " attendu, lu " + quoted_bytes(rest_of_line(position_from)));
        }
        scanner_.skip_space();
        const std::size_t scale_from = scanner_.position();
        if (scanner_.match("\tEchelle : ") && scanner_.read_float(object.scale)) {
            scanner_.match("\n");
        } else if (!scanner_.at_end()) {
            add(lines_.line_at(scale_from), true,
                "ligne illisible, " + quoted_bytes("Echelle : ") + " attendu, lu " +
                    quoted_bytes(rest_of_line(scale_from)));
        }
        const bool complete =
            expect_int("\tDirection : ", object.direction, "\n\n", "Direction : ");
        if (!complete && scanner_.at_end()) {
            add(number, true, "objet coup\351 par la fin du fichier : il est ignor\351");
            break;
        }
        if (named && !truncated) {
            result_.circuit.objects.push_back(object);
            result_.object_lines.push_back(name_line);
        }
    }
}

CheckedCircuit StrictWalk::run()
{
    if (text_.empty()) {
        add(1, true, "fichier vide : ni en-t\352te, ni section, ni objet");
        return std::move(result_);
    }
    check_headers();
    read_sections();
    read_objects();
    std::stable_sort(result_.faults.begin(), result_.faults.end(),
                     [](const CircuitFault& a, const CircuitFault& b) { return a.line < b.line; });
    return std::move(result_);
}

}  // namespace

const CircuitFault* CheckedCircuit::first_error() const
{
    const auto at =
        std::find_if(faults.begin(), faults.end(), [](const CircuitFault& f) { return f.error; });
    return at == faults.end() ? nullptr : &*at;
}

CheckedCircuit decode_checked_circuit(std::string_view text) { return StrictWalk(text).run(); }
