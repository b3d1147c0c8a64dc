// Circuit file checks: common's strict reading says what the readers do with each line; the
// object files placed and the shape of the track are checked here.
#include "ogltool/check_circuit.h"

#include "common/circuit_check.h"
#include "common/file_io.h"
#include "ogltool/check_object.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace ogltool {

namespace {

// Rounds to a whole number of units for a message, so 12.6 is written "13".
std::string distance_text(double d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", d);
    return text;
}

// Checks one circuit file for one call of run(). It keeps references to the text, the file name
// and the context, so all three must outlive it. Findings about the circuit itself and findings
// about the object files it places are held in two lists, because their line numbers belong to
// different files.
class CircuitChecker {
public:
    CircuitChecker(const std::string& text, const std::string& file, CheckContext& context)
        : text_(text), file_(file), context_(context)
    {
    }

    Findings run();

private:
    void add(int line, FindingKind kind, std::string message)
    {
        findings_.push_back({file_, line, kind, std::move(message)});
    }
    void check_placed_object(const CircuitObject& object, int line);
    void check_track();

    const std::string& text_;
    const std::string& file_;
    CheckContext& context_;
    CheckedCircuit checked_;
    Findings findings_;
    Findings object_findings_;  // of the object files placed, after the circuit's own
};

// A bad scale gives a warning and the lookup still goes on, so one line can get both a scale
// warning and a missing-file error.
void CircuitChecker::check_placed_object(const CircuitObject& object, int line)
{
    // The isfinite test is needed for NaN, which compares false with 0, and for positive infinity.
    if (object.scale <= 0.0f || !std::isfinite(object.scale)) {
        add(line, FindingKind::WARNING,
            "\351chelle nulle, n\351gative ou invalide : l'objet " +
                quoted_bytes(object.file_name) + " n'a pas de taille");
    }
    const auto path = find_named_file(object.file_name, file_);
    if (!path) {
        add(line, FindingKind::ERROR,
            "fichier objet introuvable : " + quoted_bytes(object.file_name) +
                " (ni depuis le dossier courant, ni depuis le dossier du monde " +
                quoted_bytes(world_folder_of(file_)) + ")");
        return;
    }
    // The set belongs to the context, so an object placed many times, or by several circuits
    // sharing that context, is read and checked once. A file that is not found returns earlier and
    // is reported at every line that places it.
    if (!context_.objects.insert(*path).second) return;  // its findings are given once
    const auto bytes = read_whole_file(*path);
    if (!bytes) {
        add(line, FindingKind::ERROR, "fichier objet illisible : " + quoted_bytes(*path));
        return;
    }
    const Findings own = check_object_text(*bytes, *path, context_);
    object_findings_.insert(object_findings_.end(), own.begin(), own.end());
}

// True when each segment has its two ends strictly on opposite sides of the other. For
// (0,0)-(10,10) and (0,10)-(10,0) the sides are -1, 1 and 1, -1, so both products are -1 and they
// cross. An end lying on the other line gives side 0 and no crossing, and a zero-width section
// can't cross anything.
bool segments_cross(const CircuitSection& a, const CircuitSection& b)
{
    using P = std::array<std::int64_t, 2>;
    const P p1{a.left.x, a.left.z}, p2{a.right.x, a.right.z};
    const P q1{b.left.x, b.left.z}, q2{b.right.x, b.right.z};
    // 64-bit products of differences of 32-bit values can overflow only past 2^62: in
    // double, whose sign is all that matters here.
    const auto side = [](const P& o, const P& u, const P& v) {
        const double c = static_cast<double>(u[0] - o[0]) * static_cast<double>(v[1] - o[1]) -
                         static_cast<double>(u[1] - o[1]) * static_cast<double>(v[0] - o[0]);
        return (c > 0) - (c < 0);
    };
    const int d1 = side(q1, q2, p1), d2 = side(q1, q2, p2);
    const int d3 = side(p1, p2, q1), d4 = side(p1, p2, q2);
    return d1 * d2 < 0 && d3 * d4 < 0;  // a proper crossing, not a shared end
}

double gap(const CircuitPoint& a, const CircuitPoint& b)
{
    // The first operand is made double before the subtraction, so far-apart coordinates can't
    // overflow an integer.
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.z) - b.z);
}

void CircuitChecker::check_track()
{
    const std::vector<CircuitSection>& sections = checked_.circuit.sections;
    const std::vector<int>& lines = checked_.section_lines;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].left.x == sections[i].right.x &&
            sections[i].left.z == sections[i].right.z) {
            add(lines[i], FindingKind::WARNING,
                "section de largeur nulle : ses deux points sont confondus");
        }
    }
    const std::size_t n = sections.size();
    // Closure and crossings need at least three sections. This return also keeps front() and
    // back() from being called on an empty list.
    if (n < 3) return;
    const CircuitSection& first = sections.front();
    const CircuitSection& last = sections.back();
    const double apart = std::max(gap(first.left, last.left), gap(first.right, last.right));
    // Half the width of the first section, and at least 1 so that a zero-width one still leaves
    // some room. With a width of 400, ends 150 apart pass and ends 250 apart are reported.
    const double tolerance = std::max(1.0, gap(first.left, first.right) / 2);
    if (apart > tolerance) {
        add(lines.back(), FindingKind::WARNING,
            "circuit non ferm\351 : la derni\350re section est \340 " + distance_text(apart) +
                " unit\351s de la premi\350re (ligne " + std::to_string(lines.front()) + ")");
    }
    // Sweep along x: only sections whose x ranges overlap can cross.
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    const auto min_x = [&](std::size_t i) {
        return std::min(sections[i].left.x, sections[i].right.x);
    };
    const auto max_x = [&](std::size_t i) {
        return std::max(sections[i].left.x, sections[i].right.x);
    };
    // Once sorted by lowest x, the inner loop below can stop at the first section that starts
    // beyond the end of the current one, since all later ones start at least as far. With ranges
    // 0..10, 5..20 and 12..15, the first is compared with the second only.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return min_x(a) < min_x(b); });
    std::vector<std::pair<std::size_t, std::size_t>> crossings;
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n && min_x(order[b]) <= max_x(order[a]); ++b) {
            // Back from sweep order to file order, so that the warning falls on the later section
            // and names the line of the earlier one.
            const std::size_t i = std::min(order[a], order[b]);
            const std::size_t j = std::max(order[a], order[b]);
            if (segments_cross(sections[i], sections[j])) crossings.emplace_back(i, j);
        }
    }
    std::sort(crossings.begin(), crossings.end());
    for (const auto& [i, j] : crossings) {
        add(lines[j], FindingKind::WARNING,
            "cette section croise celle de la ligne " + std::to_string(lines[i]) +
                " : la route se replie sur elle-m\352me");
    }
}

// Decoding comes first because the other checks read checked_, whose line lists run parallel to
// the objects and the sections.
Findings CircuitChecker::run()
{
    checked_ = decode_checked_circuit(text_);
    for (const CircuitFault& f : checked_.faults)
        add(f.line, f.error ? FindingKind::ERROR : FindingKind::WARNING, f.message);
    for (std::size_t i = 0; i < checked_.circuit.objects.size(); ++i)
        check_placed_object(checked_.circuit.objects[i], checked_.object_lines[i]);
    check_track();
    // Stable, so findings on the same line keep the order they were added in: reading faults, then
    // objects, then track.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    // Added after the sort, as their line numbers refer to the object files and would otherwise be
    // mixed with the circuit's.
    findings_.insert(findings_.end(), object_findings_.begin(), object_findings_.end());
    // A member is not moved by a plain return; this avoids a copy and leaves findings_ spent, so
    // run() is called once.
    return std::move(findings_);
}

}  // namespace

Findings check_circuit_text(const std::string& text, const std::string& file, CheckContext& context)
{
    CircuitChecker checker(text, file, context);
    return checker.run();
}

}  // namespace ogltool
