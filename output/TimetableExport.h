#pragma once
// The export of the timetables of all classes, teachers or rooms: "Horalis.csv" for a
// spreadsheet and "Horalis.rtf" for a word processor. Each entity of the chosen kind that has a
// timetable, in table order, gets a heading, the day names and one block of lines per written
// period (from the first to the last period holding a lesson on any school day).
#include "output/TimetableCellText.h"
#include "platform/WriteResult.h"

#include <string>
#include <vector>

namespace horalis {

inline constexpr const char* kTimetableCsvFile = "Horalis.csv";
inline constexpr const char* kTimetableRtfFile = "Horalis.rtf";

struct TimetableExportOptions {
    int view = ClassesView;
    int contentMask = kContentFirst; // the three content boxes; none ticked shows the first item
    bool fullSubjectNames = false;   // the word-processor export of class timetables only
};

// The heading of an entity's timetable: a class's symbol with ", сутрин" or ", следобед" by its
// shift; a teacher's number and name; a room's number and name, with ", следобед" when its first
// used period is in the afternoon (teachers too when markTeacherAfternoon is set).
std::string TimetableHeading(int view, EntityId id, bool markTeacherAfternoon);

// One written period: its label and its content lines, each with one item text per school day.
struct PeriodLines {
    int label = 0;
    std::vector<std::vector<std::string>> lines; // [line][day]
};

// The timetable of one entity as the writers and the print lay it out.
struct EntityLines {
    EntityId id = 0;
    PeriodRange range;
    std::vector<PeriodLines> periods;
    std::string heading; // set by TimetableTexts and OneTimetableText
};

// The laid-out timetables of every entity of the view that has one, in table order (the
// print's text: the CSV's content with a heading each).
std::vector<EntityLines> TimetableTexts(const TimetableExportOptions& options);
// One entity's timetable; a class shows part 0 alone unless groups is set.
EntityLines OneTimetableText(int view, EntityId id, int contentMask, bool groups);

// The bytes of the files from the timetable store as it is.
std::string TimetableCsvBytes(const TimetableExportOptions& options);
std::string TimetableRtfBytes(const TimetableExportOptions& options);

// Write the file anew (atomically) from the store as it is; false when it could not be written.
[[nodiscard]] WriteResult WriteTimetableCsv(const std::string& path, const TimetableExportOptions& options);
[[nodiscard]] WriteResult WriteTimetableRtf(const std::string& path, const TimetableExportOptions& options);

// The export commands: the working (final) timetable is made the loaded one, then written.
[[nodiscard]] WriteResult ExportTimetableCsv(const std::string& path, const TimetableExportOptions& options);
[[nodiscard]] WriteResult ExportTimetableRtf(const std::string& path, const TimetableExportOptions& options);

} // namespace horalis
