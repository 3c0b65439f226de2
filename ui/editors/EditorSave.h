#pragma once
// Saving the timetable the editors changed, with the user told when it did not happen.
class QWidget;

namespace horalis {

// SaveCurrentTimetable; when the store is inconsistent or the write fails, an error box says
// which, and false is returned so that the caller keeps its changed state.
bool SaveEditedTimetable(QWidget* owner);

} // namespace horalis
