#pragma once
// Saving the timetable the editors changed, with the user told when it did not happen, and the
// question an editor with unsaved changes asks before it closes.
class QWidget;

namespace horalis {

// SaveCurrentTimetable; when the store is inconsistent or the write fails, an error box says
// which (a failed write with its file and the system's reason), and false is returned so that
// the caller keeps its changed state.
bool SaveEditedTimetable(QWidget* owner);

enum class CloseChoice {
    Stay,    // Cancel, or Yes with a save that did not happen
    Saved,   // Yes: the changes are in the file
    Dropped, // No: the timetable of the kind was loaded again from its file
};
// "Направени са промени в разписанието." / "Искате ли да ги запишете?" with Yes, No and Cancel.
CloseChoice AskBeforeClose(QWidget* owner, int timetableKind);

} // namespace horalis
