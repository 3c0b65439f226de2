#pragma once
// The room-subject and room-teacher links indexed for the length of one arrangement attempt,
// improvement step or room distribution. The room rules ask for a room's links for every room
// of the table and every candidate lesson, and a walk over the whole link table each time made
// the searches quadratic in the size of the school. The school data do not change while such a
// run holds the store, so the index is taken when the outermost scope begins and dropped when it
// ends; outside a scope (and on other threads) the tables are read directly.
#include "data/Records.h"

#include <cstdint>

namespace horalis {

class RoomLinkScope {
public:
    RoomLinkScope();
    ~RoomLinkScope();
    RoomLinkScope(const RoomLinkScope&) = delete;
    RoomLinkScope& operator=(const RoomLinkScope&) = delete;
};

// The answer of LinksAccept for the subject (or teacher) links, through the index when a scope
// is active on this thread and the links fitted into it.
bool IndexedSubjectLinksAccept(EntityId room, EntityId subject);
bool IndexedTeacherLinksAccept(EntityId room, EntityId teacher);

// The positions in the store's room timetables of the rows of the room table (-1: no
// timetable), taken when the scope began; nullptr outside a scope. The store may be reloaded
// within a scope, so a position counts only while the record there still holds the row's id.
// rows is the number of rows covered.
const int* RoomViewPositions(int& rows);

// The rows of the room table, in table order, that may take a lesson of the subject and teacher
// (teacher 0: any): within a scope only the rows whose links accept both, otherwise every row.
// Callers still apply their whole test to each row; the walk only leaves out rows that the
// links refuse anyway.
class RoomCandidates {
public:
    static constexpr int kWords = 8; // rooms the index covers: 64 per word

    // The walk starts after row `after` (-1: at the first row).
    RoomCandidates(EntityId subject, EntityId teacher, int after = -1);
    // The next row, or -1 at the end of the table.
    int Next();
    // Every row the walk gives passes the links already (only the owner test is left).
    bool LinksChecked() const { return indexed_; }

private:
    uint64_t rows_[kWords] = {};
    bool indexed_ = false;
    int row_ = -1;
    int count_ = 0;
};

} // namespace horalis
