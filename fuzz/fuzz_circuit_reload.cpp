// The driven circuit's live reload while its file is written in pieces: korvex's watch (the
// looks, the settling, the stamp after the read) and the strict decode, composed as the
// simulator composes them, fed a file that passes through prefixes of a whole circuit. A
// prefix is only ever taken once it held still for the settle time (a writer that never pauses
// that long has only its whole file taken), and then only with whole records; the bytes taken
// are the file's at the look; each change is taken once; once the writer is done, its whole
// file is taken. The input holds the whole circuit (refused unless it reads whole), then after
// a line "@@" the writer's and the simulator's steps, one byte each.
#include "common/circuit_check.h"
#include "korvex/circuit_watch.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace {

using namespace korvex;

constexpr std::string_view PART_END = "\n@@\n";
// Every look may decode the file: longer circuits and schedules only slow the search.
constexpr std::size_t MAX_CIRCUIT_BYTES = 4096;
constexpr std::size_t MAX_STEPS = 128;
// Driving time after the writer is done: a look, the settling and a frame to spare.
constexpr int TAIL_MS = 3 * static_cast<int>(CIRCUIT_CHECK_MS + CIRCUIT_SETTLE_MS);

void check(bool condition)
{
    if (!condition) std::abort();
}

bool same_object(const CircuitObject& a, const CircuitObject& b, bool direction_too)
{
    const bool same_scale = a.scale == b.scale || (a.scale != a.scale && b.scale != b.scale);
    return a.file_name == b.file_name && a.position == b.position && same_scale &&
           (!direction_too || a.direction == b.direction);
}

// The circuit file on disk, a prefix of the whole one; every write gives it a new stamp.
class DiskFile {
public:
    explicit DiskFile(std::string_view whole) : whole_(whole) { write(whole.size()); }

    void write(std::size_t length)
    {
        if (!present_) ++inode_;
        present_ = true;
        length_ = length < whole_.size() ? length : whole_.size();
        ++writes_;
        stamp_ = FileStamp{0, 1, inode_, static_cast<long long>(length_), writes_, writes_};
    }
    void grow(std::size_t by) { write(present_ ? length_ + by : by); }
    void remove()
    {
        present_ = false;
        ++writes_;
        stamp_ = FileStamp{ENOENT};
    }

    const FileStamp& stamp() const { return stamp_; }
    bool present() const { return present_; }
    bool whole() const { return present_ && length_ == whole_.size(); }
    std::string_view bytes() const { return whole_.substr(0, length_); }
    std::size_t length() const { return length_; }

private:
    std::string_view whole_;
    bool present_ = false;
    std::size_t length_ = 0;
    unsigned long long inode_ = 0;
    long long writes_ = 0;
    FileStamp stamp_;
};

struct Run {
    explicit Run(std::string_view whole_text) : whole(whole_text), file(whole_text) {}

    std::string_view whole;
    Circuit whole_circuit;
    DiskFile file;
    CircuitWatch watch;
    long long now_ms = 0;
    long long written_ms = 0;      // when the file last changed
    std::size_t armed_growth = 0;  // a write that lands while the next read is under way
    bool taken = false;
    FileStamp taken_at;
    std::map<std::size_t, bool> whole_by_length;  // the strict decode of each prefix, once

    void change() { written_ms = now_ms; }

    // The records of a prefix that reads whole are the whole file's, up to where it ends; the
    // last object's direction may be cut within its digits (a writer that stops there).
    void check_records(const Circuit& part, bool shorter)
    {
        check(part.sections.size() <= whole_circuit.sections.size());
        for (std::size_t i = 0; i < part.sections.size(); ++i)
            check(part.sections[i] == whole_circuit.sections[i]);
        check(part.objects.size() <= whole_circuit.objects.size());
        for (std::size_t i = 0; i < part.objects.size(); ++i) {
            const bool last = i + 1 == part.objects.size();
            check(same_object(part.objects[i], whole_circuit.objects[i], !(last && shorter)));
        }
        if (!shorter) {
            check(part.sections.size() == whole_circuit.sections.size());
            check(part.objects.size() == whole_circuit.objects.size());
        }
    }

    void take(std::string_view bytes, const FileStamp& looked)
    {
        check(bytes == file.bytes() && looked == file.stamp());
        // Each change is answered once.
        check(!taken || looked != taken_at);
        if (!file.whole()) check(now_ms - written_ms >= static_cast<long long>(CIRCUIT_SETTLE_MS));
        taken = true;
        taken_at = looked;
    }

    // One idle step of the simulator after `elapsed` ms of driving: the watch, then the read,
    // the strict decode, and the circuit taken or refused, as driven_circuit.cpp does.
    void step(int elapsed)
    {
        now_ms += elapsed;
        if (!look_due(watch, elapsed)) return;
        const FileStamp looked = file.stamp();
        if (judge_look(watch, looked) != WatchVerdict::READ) return;
        check(file.present());  // a missing file is GONE, never read
        const std::string bytes(file.bytes());
        if (armed_growth > 0) {
            if (file.whole()) {
                file.write(0);
            } else {
                file.grow(armed_growth);
            }
            change();
            armed_growth = 0;
        }
        if (!read_held_still(watch, looked, file.stamp())) {
            check(looked != file.stamp());
            return;
        }
        const auto known = whole_by_length.find(bytes.size());
        bool reads_whole = false;
        if (known != whole_by_length.end()) {
            reads_whole = known->second;
        } else {
            const CheckedCircuit checked = decode_checked_circuit(bytes);
            reads_whole = !checked.first_error();
            if (reads_whole) check_records(checked.circuit, bytes.size() < whole.size());
            whole_by_length.emplace(bytes.size(), reads_whole);
        }
        check(reads_whole || bytes.size() < whole.size());
        if (reads_whole) take(bytes, looked);
    }

    void play(unsigned char code)
    {
        const std::size_t value = code & 0x3F;
        switch (code >> 6) {
        case 0: step(static_cast<int>(1 + value * 4)); break;
        case 1:  // the writer goes on
            file.grow(1 + value * (whole.size() / 128 + 1));
            change();
            break;
        case 2:  // written again in place, cut at some point
            file.write(value * whole.size() / 63);
            change();
            break;
        default:
            if (code & 0x20) {
                file.remove();
                change();
            } else {
                armed_growth = 1 + (value & 0x1F) * (whole.size() / 32 + 1);
            }
            break;
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find(PART_END);
    if (end == std::string_view::npos || end == 0 || end > MAX_CIRCUIT_BYTES) return -1;
    std::string_view steps = input.substr(end + PART_END.size());
    if (steps.size() > MAX_STEPS) steps = steps.substr(0, MAX_STEPS);

    Run run(input.substr(0, end));
    CheckedCircuit whole = decode_checked_circuit(run.whole);
    if (whole.first_error()) return -1;  // only a circuit that reads whole is written
    run.whole_circuit = std::move(whole.circuit);
    run.whole_by_length.emplace(run.whole.size(), true);

    // Driving started on the whole file.
    start_watch(run.watch, "circuit.cir", run.file.stamp());
    for (const char code : steps) run.play(static_cast<unsigned char>(code));

    // The writer finishes; the simulator drives on.
    run.armed_growth = 0;
    if (!run.file.whole()) {
        run.file.write(run.whole.size());
        run.change();
    }
    for (int t = 0; t < TAIL_MS; t += 20) run.step(20);
    // Its last change was answered by taking the whole file, unless it never changed.
    check(run.watch.answered == run.file.stamp());
    const bool changed = run.file.stamp().mtime_ns != 1;  // the first write is the start's
    if (changed) check(run.taken && run.taken_at == run.file.stamp());
    return 0;
}
