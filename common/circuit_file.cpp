// The circuit file reader, by its line patterns, and the writer of the same text.
#include "common/circuit_file.h"

#include "common/file_io.h"
#include "common/text_format.h"

namespace {

constexpr std::string_view OBJECTS_HEADER = "Les objets de la scene.\n";

// A structure line compared for what it says: a CRLF file reads like its LF twin.
bool is_objects_header(std::string_view line)
{
    if (line == OBJECTS_HEADER) return true;
    return line.ends_with("\r\n") &&
           line.substr(0, line.size() - 2) == OBJECTS_HEADER.substr(0, OBJECTS_HEADER.size() - 1);
}

// "%d" after literal text: the value stays as it was when the line does not match.
bool scan_int(TextScanner& s, std::string_view before, int& value, std::string_view after = "")
{
    if (!s.match(before) || !s.read_int(value)) return false;
    s.match(after);
    return true;
}

bool scan_point(TextScanner& s, CircuitPoint& p)
{
    const bool x = scan_int(s, "\tx = ", p.x, "\n");
    const bool y = scan_int(s, "\ty = ", p.y, "\n");
    const bool z = scan_int(s, "\tz = ", p.z, "\n");
    return x && y && z;
}

}  // namespace

std::optional<CircuitReader> CircuitReader::open(const std::string& path)
{
    auto bytes = read_whole_file(path);
    if (!bytes) return std::nullopt;
    return CircuitReader(std::move(*bytes));
}

std::vector<CircuitSection> CircuitReader::read_sections()
{
    scanner_.rewind();
    std::string line;
    scanner_.read_line(line);
    scanner_.read_line(line);
    std::vector<CircuitSection> sections;
    CircuitSection section;  // values of a line that does not match stay as they were
    while (scanner_.read_line(line)) {
        if (is_objects_header(line)) break;
        scan_point(scanner_, section.left);
        scanner_.read_line(line);  // "Point droite : "
        scan_point(scanner_, section.right);
        // A record cut short by the end of the file is dropped.
        if (!scan_int(scanner_, "Direction : ", section.direction, "\n\n")) {
            if (scanner_.at_end()) break;
        }
        sections.push_back(section);
        if (scanner_.at_end()) break;
    }
    return sections;
}

std::vector<CircuitObject> CircuitReader::read_objects()
{
    std::vector<CircuitObject> objects;
    CircuitObject object;
    std::string line;
    while (!scanner_.at_end() && scanner_.read_line(line)) {  // "Objet n°..."
        bool truncated = false;
        std::string name;
        const bool named = scanner_.match("\tNom du fichier : ") &&
                           scanner_.read_word(name, CIRCUIT_NAME_MAX, &truncated);
        if (named) object.file_name = name;
        scanner_.match("\n");
        if (scanner_.match("\tPosition de depart : x=") && scanner_.read_int(object.position.x) &&
            scanner_.match(", y=") && scanner_.read_int(object.position.y) &&
            scanner_.match(", z=") && scanner_.read_int(object.position.z))
            scanner_.match("\n");
        if (scanner_.match("\tEchelle : ") && scanner_.read_float(object.scale))
            scanner_.match("\n");
        const bool complete = scan_int(scanner_, "\tDirection : ", object.direction, "\n\n");
        if (!complete && scanner_.at_end()) break;  // cut short inside the record
        // A name too long for the reader's buffer is no name: the record is left out.
        if (named && !truncated) objects.push_back(object);
    }
    return objects;
}

Circuit decode_circuit(std::string text)
{
    CircuitReader reader(std::move(text));
    Circuit circuit;
    circuit.sections = reader.read_sections();
    circuit.objects = reader.read_objects();
    return circuit;
}

std::optional<Circuit> read_circuit_file(const std::string& path)
{
    auto bytes = read_whole_file(path);
    if (!bytes) return std::nullopt;
    return decode_circuit(std::move(*bytes));
}

std::string format_circuit_file(const Circuit& circuit)
{
    std::string out = "DONNEES D'UN CIRCUIT\nLe Circuit\n";
    for (const auto& s : circuit.sections) {
        append_format(out,
                      "Point gauche : \n\tx = %d\n\ty = %d\n\tz = %d\n"
                      "Point droite : \n\tx = %d\n\ty = %d\n\tz = %d\n"
                      "Direction : %d\n\n",
                      s.left.x, s.left.y, s.left.z, s.right.x, s.right.y, s.right.z, s.direction);
    }
    out += OBJECTS_HEADER;
    for (const auto& o : circuit.objects) {
        append_format(out, "Objet n\260%d\n", o.number);
        out += "\tNom du fichier : " + o.file_name + "\n";
        append_format(out,
                      "\tPosition de depart : x=%d, y=%d, z=%d\n\tEchelle : %f\n"
                      "\tDirection : %d\n\n",
                      o.position.x, o.position.y, o.position.z, static_cast<double>(o.scale),
                      o.direction);
    }
    return out;
}

bool write_circuit_file(const std::string& path, const Circuit& circuit)
{
    return write_file_atomically(path, format_circuit_file(circuit));
}
