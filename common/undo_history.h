// Undo and redo by whole snapshots of an editor's state: a history bounded in bytes, where a
// run of one key held on one selection makes a single step, and which knows whether the state
// differs from the one last saved.
//
// The editor owns the state; the history only keeps copies. The editor takes a snapshot
// before a change, makes the change, and pushes the snapshot when the change altered
// anything. A snapshot type gives its size with `snapshot_bytes(const Snapshot&)`, found by
// argument-dependent lookup. No GL and no GLUT here.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// Under 64 MB with what the copies cost beyond their own bytes.
constexpr std::size_t UNDO_MAX_BYTES = std::size_t{48} << 20;
// A pause this long between two presses of one key ends its run.
constexpr std::int64_t UNDO_RUN_PAUSE_MS = 1000;

// Milliseconds of a clock that never goes back; tests put a clock of their own in its place.
using UndoClock = std::function<std::int64_t()>;

inline std::int64_t steady_milliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// No key: a step no other press continues (a menu command).
constexpr int UNDO_NO_KEY = -1;

template <class Snapshot>
class UndoHistory {
public:
    struct Entry {
        Snapshot state;
        std::string label;  // what the step did, as the console tells it
        std::uint64_t state_id = 0;
        std::size_t bytes = 0;
    };

    UndoClock clock = steady_milliseconds;
    std::size_t max_bytes = UNDO_MAX_BYTES;
    // Called with each snapshot the history forgets (the oldest, or redo steps a new change
    // drops), so that what only it still names can be released.
    std::function<void(const Snapshot&)> on_forget;

    // Whether a press of `key` on `selection` continues the last step: same key, same
    // selection, no other key in between and no pause of UNDO_RUN_PAUSE_MS since the last one.
    bool continues_run(int key, std::int64_t selection) const
    {
        return key != UNDO_NO_KEY && run_open_ && key == run_key_ && selection == run_selection_ &&
               clock() - run_time_ < UNDO_RUN_PAUSE_MS;
    }
    // Any other key, or a menu command: the next change is a step of its own.
    void end_run() { run_open_ = false; }

    // A change was made from `before`: a new step. The redo steps go.
    void push(Snapshot before, std::string label, int key = UNDO_NO_KEY, std::int64_t selection = 0)
    {
        drop_redo();
        Entry entry{std::move(before), std::move(label), current_id_, 0};
        entry.bytes = entry_bytes(entry);
        total_bytes_ += entry.bytes;
        undo_.push_back(std::move(entry));
        current_id_ = ++last_id_;
        ++generation_;
        run_open_ = key != UNDO_NO_KEY;
        run_key_ = key;
        run_selection_ = selection;
        run_time_ = clock();
        trim();
    }

    // A press that continued the run changed the state further.
    void extend_run()
    {
        current_id_ = ++last_id_;
        ++generation_;
        run_time_ = clock();
    }

    // The snapshot to restore with the label of the step undone, or nothing when there is no
    // step; `current` is kept for redo.
    std::optional<std::pair<Snapshot, std::string>> undo(Snapshot current)
    {
        return move_step(undo_, redo_, std::move(current));
    }
    std::optional<std::pair<Snapshot, std::string>> redo(Snapshot current)
    {
        return move_step(redo_, undo_, std::move(current));
    }

    // The state as it stands is the one on disk (just saved, or just read).
    void mark_saved() { saved_id_ = current_id_; }
    // Whether the state differs from the one last saved (or the start state).
    bool unsaved() const { return current_id_ != saved_id_; }

    // Grows by one at every change, undo and redo: a watcher of the state compares it.
    std::uint64_t generation() const { return generation_; }

    std::size_t undo_count() const { return undo_.size(); }
    std::size_t redo_count() const { return redo_.size(); }
    std::size_t bytes() const { return total_bytes_; }
    // Every snapshot held, for whoever must know what they name.
    template <class F>
    void for_each_snapshot(F f) const
    {
        for (const Entry& e : undo_) f(e.state);
        for (const Entry& e : redo_) f(e.state);
    }

private:
    static std::size_t entry_bytes(const Entry& e)
    {
        return sizeof(Entry) + e.label.capacity() + snapshot_bytes(e.state);
    }

    std::optional<std::pair<Snapshot, std::string>>
    move_step(std::deque<Entry>& from, std::deque<Entry>& to, Snapshot current)
    {
        run_open_ = false;
        if (from.empty()) return std::nullopt;
        Entry taken = std::move(from.back());
        from.pop_back();
        total_bytes_ -= taken.bytes;
        Entry kept{std::move(current), taken.label, current_id_, 0};
        kept.bytes = entry_bytes(kept);
        total_bytes_ += kept.bytes;
        to.push_back(std::move(kept));
        current_id_ = taken.state_id;
        ++generation_;
        auto result = std::make_optional(std::make_pair(std::move(taken.state), taken.label));
        trim();
        return result;
    }

    void drop_redo()
    {
        while (!redo_.empty()) forget(redo_, false);
    }

    // The oldest steps go first; redo steps only when no undo step is left.
    void trim()
    {
        while (total_bytes_ > max_bytes && !undo_.empty()) forget(undo_, true);
        while (total_bytes_ > max_bytes && !redo_.empty()) forget(redo_, true);
    }

    // Undo steps are forgotten from their oldest; redo steps from the farthest.
    void forget(std::deque<Entry>& entries, bool oldest)
    {
        Entry gone = std::move(oldest ? entries.front() : entries.back());
        if (oldest) entries.pop_front();
        else entries.pop_back();
        total_bytes_ -= gone.bytes;
        if (on_forget) on_forget(gone.state);
    }

    std::deque<Entry> undo_;  // oldest first
    std::deque<Entry> redo_;  // the next redo last
    std::size_t total_bytes_ = 0;
    std::uint64_t current_id_ = 0;
    std::uint64_t last_id_ = 0;
    std::uint64_t saved_id_ = 0;
    std::uint64_t generation_ = 0;
    bool run_open_ = false;
    int run_key_ = UNDO_NO_KEY;
    std::int64_t run_selection_ = 0;
    std::int64_t run_time_ = 0;
};
