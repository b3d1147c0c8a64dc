// The circuit file reader, by its line patterns, and the writer of the same text.
#include "common/circuit_file.h"

#include "common/file_io.h"
#include "common/text_format.h"

namespace {

// A structure line compared for what it says: a CRLF file reads like its LF twin.
bool is_objects_header(std::string_view line)
{
    // The line end is required: the same words closing the file without one, or followed by a
    // blank, are not the header and get read as a section's first line.
    if (!line.starts_with(CIRCUIT_OBJECTS)) return false;
    const std::string_view end = line.substr(CIRCUIT_OBJECTS.size());
    return end == "\n" || end == "\r\n";
}

// Blank lines are passed over too, so the offset given to a visitor is that of the first visible
// character.
std::size_t skip_to_line(TextScanner& s)
{
    s.skip_space();
    return s.position();
}

// "%d" after literal text: the value stays as it was when the line does not match.
bool scan_int(TextScanner& s, CircuitVisitor& visitor, CircuitLine which, std::string_view before,
              int& value, std::string_view after)
{
    // Every pattern but a section's direction begins with white space, and the direction
    // follows a match that stopped on a word: skipping white space first matches the same.
    const std::size_t at = skip_to_line(s);
    const bool matched = s.match(before) && s.read_int(value);
    // Whether the trailing pattern matches does not count: "x = 5" at the very end of the file is
    // still a value read. at_end is asked afterwards, once the white space behind the value has
    // been consumed.
    if (matched) s.match(after);
    visitor.line_matched(which, at, matched, s.at_end());
    return matched;
}

// All three lines are tried even when one fails, so each gets its own line_matched.
void scan_point(TextScanner& s, CircuitVisitor& visitor, CircuitPoint& p)
{
    scan_int(s, visitor, CircuitLine::X, CIRCUIT_X, p.x, "\n");
    scan_int(s, visitor, CircuitLine::Y, CIRCUIT_Y, p.y, "\n");
    scan_int(s, visitor, CircuitLine::Z, CIRCUIT_Z, p.z, "\n");
}

bool read_line(TextScanner& s, CircuitVisitor& visitor, CircuitLine which, std::string& line)
{
    // Taken before reading and without skipping white space, unlike skip_to_line: a line read
    // whole may be blank, and it starts where it stands.
    const std::size_t at = s.position();
    const bool read = s.read_line(line);
    visitor.line_read(which, at, line, read, s.at_end());
    return read;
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
    // The default callbacks do nothing, so reading with or without a checker runs the same code
    // and gives the same records.
    CircuitVisitor none;
    return read_sections(none);
}

std::vector<CircuitObject> CircuitReader::read_objects()
{
    CircuitVisitor none;
    return read_objects(none);
}

std::vector<CircuitSection> CircuitReader::read_sections(CircuitVisitor& visitor)
{
    // Makes the call repeatable, and moves the scanner back even if objects had already been read.
    scanner_.rewind();
    std::string line;
    read_line(scanner_, visitor, CircuitLine::HEADER, line);
    read_line(scanner_, visitor, CircuitLine::TITLE, line);
    std::vector<CircuitSection> sections;
    // Declared outside the loop, so a value that does not match keeps that of the section before.
    // If the second section's left y is unreadable and the first had 12, it gets 12; in the first
    // section it would be 0.
    CircuitSection section;  // values of a line that does not match stay as they were
    for (;;) {
        const std::size_t first = scanner_.position();
        // Read straight from the scanner, not through the helper, because the line must be tested
        // as the objects header before a visitor is told it opens a section.
        if (!scanner_.read_line(line)) break;
        // The scanner now stands just after the objects line, where read_objects starts.
        if (is_objects_header(line)) return sections;
        visitor.line_read(CircuitLine::SECTION_LEFT, first, line, true, scanner_.at_end());
        scan_point(scanner_, visitor, section.left);
        read_line(scanner_, visitor, CircuitLine::SECTION_RIGHT, line);
        scan_point(scanner_, visitor, section.right);
        // A record cut short by the end of the file is dropped.
        if (!scan_int(scanner_, visitor, CircuitLine::DIRECTION, CIRCUIT_DIRECTION,
                      section.direction, "\n\n")) {
            // An unreadable direction with text still to come does not drop the record: it is kept
            // with the previous direction. Only the end of the file drops it.
            if (scanner_.at_end()) {
                visitor.section_cut(first);
                break;
            }
        }
        sections.push_back(section);
        visitor.section_read(section, first);
        if (scanner_.at_end()) break;
    }
    // Every break above happens at the end of the text, so a read_objects call after this finds
    // nothing.
    visitor.objects_missing(scanner_.position());
    return sections;
}

// Needs read_sections to have run, since it starts wherever the scanner stands. Each record is one
// line read whole, then four matched lines.
std::vector<CircuitObject> CircuitReader::read_objects(CircuitVisitor& visitor)
{
    std::vector<CircuitObject> objects;
    // Shared by all records, as in read_sections: if the scale line does not match after an object
    // scaled 2.5, this one gets 2.5 too. `number` is never set and stays 0.
    CircuitObject object;
    std::string line;
    while (!scanner_.at_end()) {
        const std::size_t first = scanner_.position();
        if (!read_line(scanner_, visitor, CircuitLine::OBJECT, line)) break;  // "Objet n°..."
        const std::size_t name_at = skip_to_line(scanner_);
        bool truncated = false;
        std::string name;
        const bool named =
            scanner_.match(CIRCUIT_NAME) && scanner_.read_word(name, CIRCUIT_NAME_MAX, &truncated);
        visitor.line_matched(CircuitLine::NAME, name_at, named, scanner_.at_end());
        if (truncated) visitor.name_cut(name_at);
        if (named) object.file_name = name;
        scanner_.match("\n");
        const std::size_t position_at = skip_to_line(scanner_);
        // True only when all three coordinates are read; the chain stops at the first piece that
        // does not match.
        const bool placed =
            scanner_.match(CIRCUIT_POSITION_X) && scanner_.read_int(object.position.x) &&
            scanner_.match(CIRCUIT_POSITION_Y) && scanner_.read_int(object.position.y) &&
            scanner_.match(CIRCUIT_POSITION_Z) && scanner_.read_int(object.position.z);
        if (placed) scanner_.match("\n");
        visitor.line_matched(CircuitLine::POSITION, position_at, placed, scanner_.at_end());
        const std::size_t scale_at = skip_to_line(scanner_);
        const bool scaled = scanner_.match(CIRCUIT_SCALE) && scanner_.read_float(object.scale);
        if (scaled) scanner_.match("\n");
        visitor.line_matched(CircuitLine::SCALE, scale_at, scaled, scanner_.at_end());
        const bool complete = scan_int(scanner_, visitor, CircuitLine::OBJECT_DIRECTION,
                                       CIRCUIT_OBJECT_DIRECTION, object.direction, "\n\n");
        // A bad direction in the middle of the file keeps the object with the direction already
        // held; at the end of the file the record is dropped, even if its name was read.
        if (!complete && scanner_.at_end()) {  // cut short inside the record
            visitor.object_cut(first);
            break;
        }
        // A name too long for the reader's buffer is no name: the record is left out.
        if (named && !truncated) {
            objects.push_back(object);
            visitor.object_read(object, name_at);
        }
    }
    return objects;
}

Circuit decode_circuit(std::string text)
{
    CircuitReader reader(std::move(text));
    Circuit circuit;
    // The order matters: objects are read from where the sections stopped.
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

// The layout mirrors the patterns the reader matches, through the same constants, so a change to
// one is a change to both. An object's number is written but comes back as 0.
std::string format_circuit_file(const Circuit& circuit)
{
    std::string out;
    const auto line = [&out](std::string_view text) {
        out += text;
        out += '\n';
    };
    const auto value = [&out](std::string_view label, int v) {
        out += label;
        append_format(out, "%d\n", v);
    };
    line(CIRCUIT_HEADER);
    line(CIRCUIT_TITLE);
    for (const auto& s : circuit.sections) {
        // Left before right, the order in which read_sections fills them.
        for (const auto& [side, p] :
             {std::pair{CIRCUIT_LEFT, s.left}, std::pair{CIRCUIT_RIGHT, s.right}}) {
            line(side);
            value(CIRCUIT_X, p.x);
            value(CIRCUIT_Y, p.y);
            value(CIRCUIT_Z, p.z);
        }
        value(CIRCUIT_DIRECTION, s.direction);
        out += '\n';
    }
    // Written even when there are no objects: without this line the reader would report them
    // missing.
    line(CIRCUIT_OBJECTS);
    for (const auto& o : circuit.objects) {
        value(CIRCUIT_OBJECT, o.number);
        out += CIRCUIT_NAME;
        // The length is not checked here; a record whose name exceeds CIRCUIT_NAME_MAX is left out
        // when read back.
        line(o.file_name);
        out += CIRCUIT_POSITION_X;
        append_format(out, "%d", o.position.x);
        out += CIRCUIT_POSITION_Y;
        append_format(out, "%d", o.position.y);
        // Closes the line begun above, as in "Position de depart : x=10, y=0, z=-4".
        value(CIRCUIT_POSITION_Z, o.position.z);
        out += CIRCUIT_SCALE;
        // Six decimals: 1.5 is written 1.500000, and 0.1234567 comes back as 0.123457.
        append_format(out, "%f\n", static_cast<double>(o.scale));
        value(CIRCUIT_OBJECT_DIRECTION, o.direction);
        out += '\n';
    }
    return out;
}

bool write_circuit_file(const std::string& path, const Circuit& circuit)
{
    return write_file_atomically(path, format_circuit_file(circuit));
}
