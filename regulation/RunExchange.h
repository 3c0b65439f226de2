#pragma once
// The one constraint test every automatic move of the arrangement and the optimisers goes
// through: the exchange of two equally long runs of one class (an empty stretch is a run too,
// so moving a lesson to free periods is an exchange with empty slots), the exchange itself,
// and its repairing variant. The test works on the records in place and allocates nothing.
#include "timetable/TimetableRecords.h"

namespace horalis {

// Callers branch on ExchangeTeacherBusy and ExchangeRoomsFail; every other non-zero code is a
// plain refusal.
enum ExchangeResult : int {
    ExchangeOk = 0,
    ExchangeOutOfRange = 1,   // a run outside the week or the day, or the runs overlap
    ExchangeStructure = 2,    // a run cut, a fixed or blocked slot, combined groups mixed
    ExchangeSubjectTwice = 3, // a subject would meet itself on another day
    ExchangeTeacherBusy = 4,
    ExchangeRoomsFail = 5,
    ExchangeIncompatible = 6, // incompatible subjects would share a day
};

// May run A at (dayA, periodA) and run B at (dayB, periodB), length periods each, change places?
// With includeMembers a combined group's lesson is tested in every member class too.
ExchangeResult TestExchange(const ClassTimetable& record, int dayA, int periodA, int dayB,
                            int periodB, int length, bool includeMembers);

// Exchanges the runs with the rooms they get at their new places; a combined group's lesson
// moves in every member class. Nothing happens (false) when the rooms cannot be computed for
// the class itself or the runs hold different combined groups. The record must be the store's.
bool ExchangeRuns(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB, int length);

// ExchangeRuns right after a TestExchange of the same runs passed, with nothing changed in
// between: the rooms that test left in the scratch images are used instead of being searched
// again.
bool ExchangeTestedRuns(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                        int length);

// A count of the exchanges made so far (it wraps): a caller holding facts about a class's days
// reads them again when it changes.
unsigned ExchangesMade();

// TestExchange and, when it passes, ExchangeRuns. With repair, a busy teacher is freed by
// moving the lesson that holds him (FreeTeacherAt) and a missing room by giving the
// specialised run another room; such repairs stay even when the exchange is finally refused.
// True when the exchange was made.
bool TryExchange(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB, int length,
                 bool repair);

} // namespace horalis
