// The strict reading of a circuit file: a visitor of CircuitReader that keeps each record's
// line and says every line the readers misread.
#include "common/circuit_check.h"

#include "common/text_lines.h"
#include "common/text_scanner.h"

#include <algorithm>

namespace {

// How the first line of an object record is miswritten when the degree sign went through
// UTF-8.
constexpr std::string_view OBJECT_LINE_UTF8 = "Objet n\302\260";

// Only the end of the line is stripped, so a leading tab still counts when lines are compared.
// "Point gauche :\r\n" and the pattern "Point gauche : " both come out as "Point gauche :", which
// is why line ends and trailing blanks raise no fault.
std::string_view trimmed(std::string_view line)
{
    while (!line.empty() && is_scan_space(static_cast<unsigned char>(line.back())))
        line.remove_suffix(1);
    return line;
}

// A pattern as a message names it: without the tab before it and the blank after it.
std::string_view label(std::string_view pattern)
{
    if (pattern.starts_with('\t')) pattern.remove_prefix(1);
    return trimmed(pattern);
}

// CircuitReader drives these callbacks in file order, and each turns what it is told into faults
// or records in `result`. The three flags carry state between callbacks so that one defect in the
// file is not reported again by the lines that follow it.
class StrictVisitor : public CircuitVisitor {
public:
    // Keeps views of the text, not a copy: the caller's bytes must outlive the visitor.
    explicit StrictVisitor(std::string_view text) : text_(text), lines_(text) {}

    CheckedCircuit result;

private:
    // `at` is a byte offset into the text, turned into a line number here. Faults are kept in the
    // order they arrive, which is not always line order: a record cut short is reported at its
    // first line after its later lines have been.
    void add(std::size_t at, bool error, std::string message)
    {
        result.faults.push_back({lines_.line_at(at), error, std::move(message)});
    }
    // The rest of the line that starts at `at`, for a message.
    std::string rest_of_line(std::size_t at) const
    {
        // The last line may have no '\n'; it then runs to the end of the text.
        const std::size_t end = text_.find('\n', at);
        return std::string(
            trimmed(text_.substr(at, end == std::string::npos ? std::string::npos : end - at)));
    }

    void line_read(CircuitLine line, std::size_t at, const std::string& text, bool read,
                   bool file_ended) override;
    void line_matched(CircuitLine line, std::size_t at, bool matched, bool file_ended) override;
    void name_cut(std::size_t at) override;
    void section_read(const CircuitSection& section, std::size_t at) override;
    void section_cut(std::size_t at) override;
    void objects_missing(std::size_t at) override;
    void object_read(const CircuitObject& object, std::size_t at) override;
    void object_cut(std::size_t at) override;

    void check_header(std::string_view header, std::size_t at, const std::string& text, bool read);
    // What a line that does not match its pattern is said to be.
    void unreadable(CircuitLine line, std::size_t at);

    std::string_view text_;
    LineCounter lines_;
    bool headers_cut_ = false;       // the file ended in the header lines
    bool ended_on_objects_ = false;  // the objects line ends the file, without its line end
    bool record_faulty_ = false;     // a line of the current record did not match
};

// The reader skips the two header lines without comparing them, so a different wording is only a
// warning. It is an error when the line is really a section's first line, the objects line or an x
// value: the reader has then swallowed data as a header. With the title left out, for example, the
// first "Point gauche :" is taken for it.
void StrictVisitor::check_header(std::string_view header, std::size_t at, const std::string& text,
                                 bool read)
{
    if (headers_cut_) return;
    if (!read) {
        add(at, true,
            "ligne d'en-t\352te " + quoted_bytes(header) + " manquante : fichier trop court");
        // With the first header line missing the second is missing too; the flag keeps that to one
        // fault.
        headers_cut_ = true;
        return;
    }
    const std::string_view seen = trimmed(text);
    if (seen == header) return;
    if (seen == trimmed(CIRCUIT_LEFT) || seen == CIRCUIT_OBJECTS ||
        seen.starts_with(trimmed(CIRCUIT_X))) {
        add(at, true,
            "ligne d'en-t\352te " + quoted_bytes(header) + " manquante : les lecteurs sautent " +
                quoted_bytes(seen) + " sans la lire");
    } else {
        add(at, false, "en-t\352te " + quoted_bytes(seen) + " au lieu de " + quoted_bytes(header));
    }
}

void StrictVisitor::line_read(CircuitLine line, std::size_t at, const std::string& text, bool read,
                              bool file_ended)
{
    // After an objects line without its line end, the reader still goes through the motions of a
    // section; nothing it meets there is a fault.
    if (ended_on_objects_) return;
    const std::string_view seen = trimmed(text);
    switch (line) {
    case CircuitLine::HEADER: check_header(CIRCUIT_HEADER, at, text, read); break;
    case CircuitLine::TITLE: check_header(CIRCUIT_TITLE, at, text, read); break;
    case CircuitLine::SECTION_LEFT:
        // A new record starts in step again, so its first mismatch is reported afresh.
        record_faulty_ = false;
        // Without its line end it is read as a section cut short: nothing is lost, since no
        // object follows it.
        if (seen == CIRCUIT_OBJECTS && file_ended) {
            // Silences line_matched, section_cut and objects_missing, which the reader calls next
            // for the section it believes it has begun.
            ended_on_objects_ = true;
        } else if (seen.starts_with("Les objets")) {
            // An error, not a warning: only the exact line makes the reader leave the sections, so
            // every object after it would be lost.
            add(at, true,
                "en-t\352te des objets modifi\351 " + quoted_bytes(seen) + " au lieu de " +
                    quoted_bytes(CIRCUIT_OBJECTS) +
                    " : il est lu comme une section, et les objets avec");
        } else if (seen != trimmed(CIRCUIT_LEFT)) {
            add(at, false,
                quoted_bytes(seen) + " au lieu de " + quoted_bytes(trimmed(CIRCUIT_LEFT)));
        }
        break;
    case CircuitLine::SECTION_RIGHT:
        // Stays quiet when an earlier line of the record did not match, since the reader may then
        // be standing on another line, and when the file ends here, which section_cut reports.
        if (seen != trimmed(CIRCUIT_RIGHT) && !file_ended && !record_faulty_) {
            add(at, false,
                quoted_bytes(seen) + " au lieu de " + quoted_bytes(trimmed(CIRCUIT_RIGHT)));
        }
        break;
    case CircuitLine::OBJECT:
        record_faulty_ = false;
        if (!read) break;
        // Tested before the general case because the UTF-8 spelling also fails the Windows-1252
        // prefix; here the message can name the cause.
        if (seen.starts_with(OBJECT_LINE_UTF8)) {
            add(at, true,
                quoted_bytes(CIRCUIT_OBJECT) + " \351crit en UTF-8 (octets C2 B0) : le signe "
                                               "degr\351 doit \352tre l'octet B0 de Windows-1252");
        } else if (!seen.starts_with(CIRCUIT_OBJECT)) {
            add(at, true,
                quoted_bytes(seen) + " au lieu de " +
                    quoted_bytes(std::string(CIRCUIT_OBJECT) + "...") +
                    " (avec l'octet B0 de Windows-1252)");
        }
        break;
    default: break;
    }
}

// The name, position and scale lines are reported each time they fail. The other value lines are
// reported once per record: if a section's left x fails, its y, z, right point and direction stay
// silent until the next record begins.
void StrictVisitor::unreadable(CircuitLine line, std::size_t at)
{
    const std::string seen = rest_of_line(at);
    switch (line) {
    case CircuitLine::NAME:
        // substr(1) drops the tab that opens the pattern, here and in the two cases below.
        add(at, true,
            "ligne illisible, " + quoted_bytes(CIRCUIT_NAME.substr(1)) + " attendu, lu " +
                quoted_bytes(seen) + " : l'objet est ignor\351");
        return;
    case CircuitLine::POSITION:
        add(at, true,
            "ligne illisible, " +
                quoted_bytes(std::string(CIRCUIT_POSITION_X.substr(1)) + "..." +
                             std::string(CIRCUIT_POSITION_Y) + "..." +
                             std::string(CIRCUIT_POSITION_Z) + "...") +
                " attendu, lu " + quoted_bytes(seen));
        return;
    case CircuitLine::SCALE:
        add(at, true,
            "ligne illisible, " + quoted_bytes(CIRCUIT_SCALE.substr(1)) + " attendu, lu " +
                quoted_bytes(seen));
        return;
    default: break;
    }
    // The lines after a mismatch are read out of step with their patterns: the first one of
    // a record says it all.
    if (record_faulty_) return;
    std::string_view pattern;
    switch (line) {
    case CircuitLine::X: pattern = CIRCUIT_X; break;
    case CircuitLine::Y: pattern = CIRCUIT_Y; break;
    case CircuitLine::Z: pattern = CIRCUIT_Z; break;
    case CircuitLine::DIRECTION: pattern = CIRCUIT_DIRECTION; break;
    // What is left is the object's direction, as the reader reports no other matched line.
    default: pattern = CIRCUIT_OBJECT_DIRECTION; break;
    }
    add(at, true,
        "ligne illisible, " + quoted_bytes(label(pattern)) + " attendu, lu " + quoted_bytes(seen) +
            " : la valeur n'est pas lue");
}

void StrictVisitor::line_matched(CircuitLine line, std::size_t at, bool matched, bool file_ended)
{
    if (ended_on_objects_ || matched) return;
    // A mismatch at the end of the file is left to section_cut or object_cut, which reports the
    // whole record once.
    if (!file_ended) unreadable(line, at);
    // A failed name, position or scale does not mark the record, so a bad direction after it still
    // gets its own fault.
    const bool value_line =
        line != CircuitLine::NAME && line != CircuitLine::POSITION && line != CircuitLine::SCALE;
    if (value_line) record_faulty_ = true;
}

void StrictVisitor::name_cut(std::size_t at)
{
    add(at, true, "nom de fichier de plus de 99 caract\350res : l'objet est ignor\351");
}

void StrictVisitor::section_read(const CircuitSection& section, std::size_t at)
{
    // Sections and section_lines grow together: index i in one is index i in the other. A record
    // with unreadable values arrives here too, so the circuit can hold sections even when faults
    // has errors.
    result.circuit.sections.push_back(section);
    result.section_lines.push_back(lines_.line_at(at));
}

void StrictVisitor::section_cut(std::size_t at)
{
    if (ended_on_objects_) return;
    add(at, true, "section coup\351e par la fin du fichier : elle est ignor\351e");
}

// The reader calls this after section_cut as well, so a file ending inside a section gets two
// errors: one at the section's first line, one at the end.
void StrictVisitor::objects_missing(std::size_t at)
{
    if (ended_on_objects_) return;
    add(at, true,
        "ligne " + quoted_bytes(CIRCUIT_OBJECTS) + " manquante : aucun objet n'est plac\351");
}

void StrictVisitor::object_read(const CircuitObject& object, std::size_t at)
{
    // Paired by index with object_lines. Objects without a usable name never get here, so an index
    // can be lower than the object's rank in the file.
    result.circuit.objects.push_back(object);
    result.object_lines.push_back(lines_.line_at(at));
}

void StrictVisitor::object_cut(std::size_t at)
{
    add(at, true, "objet coup\351 par la fin du fichier : il est ignor\351");
}

}  // namespace

// Faults are sorted by line, so the first match is the lowest one. The pointer aims into `faults`
// and dies with it; null when there are only warnings.
const CircuitFault* CheckedCircuit::first_error() const
{
    const auto at =
        std::find_if(faults.begin(), faults.end(), [](const CircuitFault& f) { return f.error; });
    return at == faults.end() ? nullptr : &*at;
}

CheckedCircuit decode_checked_circuit(std::string_view text)
{
    StrictVisitor visitor(text);
    // Handled apart so that an empty file gives one fault rather than a missing header and a
    // missing objects line.
    if (text.empty()) {
        visitor.result.faults.push_back(
            {1, true, "fichier vide : ni en-t\352te, ni section, ni objet"});
        return std::move(visitor.result);
    }
    // The reader scans its own copy while the visitor looks at `text`; the bytes are the same, so
    // offsets from one are valid in the other.
    CircuitReader reader{std::string(text)};
    // Sections first: this leaves the reader just after the objects line, where read_objects
    // carries on. The returned vectors are dropped because the visitor has collected the records.
    reader.read_sections(visitor);
    reader.read_objects(visitor);
    CheckedCircuit& result = visitor.result;
    // Stable, so that faults on one line keep the order in which they were read.
    std::stable_sort(result.faults.begin(), result.faults.end(),
                     [](const CircuitFault& a, const CircuitFault& b) { return a.line < b.line; });
    // `result` is a reference, so without the move the whole circuit would be copied.
    return std::move(result);
}
