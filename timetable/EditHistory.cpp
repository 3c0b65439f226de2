/*
 * Implements the checkpoint and the undo history: Begin copies the store's class, teacher and room
 * arrays, and Commit compares that copy position by position with the store, keeping only the
 * records that differ, before and after, as one step. Undo and Redo move position_ over the steps
 * and write a step's records back, backward or forward. Commit without a Begin records nothing.
 */
#include "timetable/EditHistory.h"

#include "timetable/TimetableModel.h"

#include <cstring>

namespace horalis {

namespace {

template <class Record> bool SameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// The records that differ between the checkpoint's copy and the store's array, by position.
template <class Record, class ChangeList>
void CollectChanges(const std::vector<Record>& before, const std::vector<Record>& now,
                    ChangeList& changes) {
    // Only positions present in both arrays are compared, so records added or removed at the end
    // yield no change.
    const size_t count = before.size() < now.size() ? before.size() : now.size();
    for (size_t i = 0; i < count; ++i) {
        if (!SameBytes(before[i], now[i])) {
            changes.push_back({static_cast<int>(i), before[i], now[i]});
        }
    }
}

template <class Record, class ChangeList>
void WriteChanges(std::vector<Record>& store, const ChangeList& changes, bool forward) {
    for (const auto& change : changes) {
        // A change whose index no longer lies inside the array is skipped.
        if (change.index < 0 || change.index >= static_cast<int>(store.size())) continue;
        store[static_cast<size_t>(change.index)] = forward ? change.after : change.before;
    }
}

} // namespace

void StoreCheckpoint::Take() {
    const TimetableModel& store = Timetable();
    classes_ = store.classes;
    teachers_ = store.teachers;
    rooms_ = store.rooms;
    taken_ = true;
}

void StoreCheckpoint::Restore() const {
    if (!taken_) return;
    TimetableModel& store = Timetable();
    store.classes = classes_;
    store.teachers = teachers_;
    store.rooms = rooms_;
}

void EditHistory::Begin() {
    pending_.Take();
}

bool EditHistory::Commit() {
    if (!pending_.taken_) return false;
    const TimetableModel& store = Timetable();
    Step step;
    CollectChanges(pending_.classes_, store.classes, step.classes);
    CollectChanges(pending_.teachers_, store.teachers, step.teachers);
    CollectChanges(pending_.rooms_, store.rooms, step.rooms);
    // The checkpoint is dropped before the empty test, so a commit that changed nothing still ends
    // the pending step.
    Cancel();
    if (step.classes.empty() && step.teachers.empty() && step.rooms.empty()) return false;
    // Example: five steps with position_ 3 after two undos; the resize to 3 drops both redo steps,
    // and a savedPosition_ of 4 becomes -1.
    steps_.resize(static_cast<size_t>(position_));
    if (savedPosition_ > position_) savedPosition_ = -1;
    steps_.push_back(std::move(step));
    ++position_;
    return true;
}

void EditHistory::Cancel() {
    pending_ = StoreCheckpoint{};
}

void EditHistory::Apply(const Step& step, bool forward) {
    TimetableModel& store = Timetable();
    WriteChanges(store.classes, step.classes, forward);
    WriteChanges(store.teachers, step.teachers, forward);
    WriteChanges(store.rooms, step.rooms, forward);
}

bool EditHistory::Undo() {
    if (!CanUndo()) return false;
    // Decremented first so it indexes the last done step; Redo applies the step at position_ and
    // then increments.
    --position_;
    Apply(steps_[static_cast<size_t>(position_)], false);
    return true;
}

bool EditHistory::Redo() {
    if (!CanRedo()) return false;
    Apply(steps_[static_cast<size_t>(position_)], true);
    ++position_;
    return true;
}

void EditHistory::Clear() {
    Cancel();
    steps_.clear();
    position_ = 0;
    savedPosition_ = 0;
}

} // namespace horalis
