#pragma once
// The undo history of the hand editors. Each step keeps only the class, teacher and room
// records it changed, as they were before and after, so undo and redo write back exact bytes
// and the views stay in step with the class records without being rebuilt.
#include "timetable/TimetableRecords.h"

#include <vector>

namespace horalis {

// A copy of the whole store's three arrays, taken before a change: restored whole when an
// all-or-nothing operation fails halfway, or compared with the store after a step to find the
// records the step changed.
class StoreCheckpoint {
public:
    void Take();
    // Writes the copied records back (records are matched by position: a checkpoint is only
    // used while no record is inserted, which only loading and resetting do).
    void Restore() const;
    bool Taken() const { return taken_; }

private:
    friend class EditHistory;
    std::vector<ClassTimetable> classes_;
    std::vector<TeacherTimetable> teachers_;
    std::vector<RoomTimetable> rooms_;
    bool taken_ = false;
};

class EditHistory {
public:
    // Starts a step: the store as it is now is the state undo goes back to.
    void Begin();
    // Ends the step begun: the records that differ from the state at Begin become one step.
    // A step that changed nothing is dropped. Redo steps are dropped by any new step.
    // Returns true when a step was recorded.
    bool Commit();
    // Forgets the step begun (nothing was changed, or it was rolled back).
    void Cancel();

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < static_cast<int>(steps_.size()); }
    // Writes the records of the last step back as they were before it; false when none.
    bool Undo();
    bool Redo();
    // The store is as it was when the history was cleared (or saved): nothing to save.
    bool AtSavedState() const { return position_ == savedPosition_; }
    // The present state is the one on disk.
    void MarkSaved() { savedPosition_ = position_; }
    void Clear();
    int StepCount() const { return static_cast<int>(steps_.size()); }

private:
    template <class Record> struct Change {
        int index;
        Record before;
        Record after;
    };
    struct Step {
        std::vector<Change<ClassTimetable>> classes;
        std::vector<Change<TeacherTimetable>> teachers;
        std::vector<Change<RoomTimetable>> rooms;
    };
    void Apply(const Step& step, bool forward);

    StoreCheckpoint pending_;
    std::vector<Step> steps_;
    int position_ = 0;      // steps before it are done, steps from it on can be redone
    int savedPosition_ = 0; // -1 when the saved state cannot be reached any more
};

} // namespace horalis
